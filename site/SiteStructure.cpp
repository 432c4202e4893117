// The host's tag text read into a tree of CSiteNode. The reader is deliberately lenient: it never
// fails, checks no nesting and decodes no references, so whatever the host writes gives a tree.
// It reads the text in place, one tag at a time as a range of the source, and copies only the
// names and values it stores; the nodes below the root come from the structure's arena.
#include "site/SiteStructure.h"

#include "site/BlockPool.h"

#include <algorithm>
#include <cstdint>
#include <new>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

enum class TagKind { ignored, start, end, empty };

using Text = std::u16string_view;

bool IsBlank(TCHAR ch) {
    return ch == u' ' || (ch >= 0x09 && ch <= 0x0D); // what CString::Trim removes
}

Text Trimmed(Text text) {
    size_t nFrom = 0;
    while (nFrom < text.size() && IsBlank(text[nFrom])) {
        ++nFrom;
    }
    size_t nTo = text.size();
    while (nTo > nFrom && IsBlank(text[nTo - 1])) {
        --nTo;
    }
    return text.substr(nFrom, nTo - nFrom);
}

// The index of the next '<' or '>' at or after nFrom, or the text's size when there is none.
// Most of a site text lies between those two, so they are looked for eight at a time.
size_t FindAngle(Text text, size_t nFrom) {
    const TCHAR* p = text.data();
    const size_t n = text.size();
    size_t i = nFrom;
#if defined(__SSE2__)
    const __m128i open = _mm_set1_epi16(static_cast<short>(u'<'));
    const __m128i close = _mm_set1_epi16(static_cast<short>(u'>'));
    for (; i + 8 <= n; i += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i hits =
            _mm_or_si128(_mm_cmpeq_epi16(chunk, open), _mm_cmpeq_epi16(chunk, close));
        if (const int mask = _mm_movemask_epi8(hits); mask != 0) {
            return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask))) / 2;
        }
    }
#endif
    for (; i < n; ++i) {
        if (p[i] == u'<' || p[i] == u'>') {
            return i;
        }
    }
    return n;
}

// The length of a zero-terminated text, eight code units at a time: a site text runs to
// megabytes, where a loop over single units costs as much as copying it.
__attribute__((no_sanitize("address"))) size_t LengthOf(LPCTSTR psz) {
    if (psz == nullptr) {
        return 0;
    }
    size_t i = 0;
#if defined(__SSE2__)
    // Aligned loads never cross into a page the text does not reach (they may read past its
    // end within the last sixteen bytes, which the address sanitizer is told to allow).
    while ((reinterpret_cast<std::uintptr_t>(psz + i) & 15) != 0) {
        if (psz[i] == 0) {
            return i;
        }
        ++i;
    }
    const __m128i zero = _mm_setzero_si128();
    for (;; i += 8) {
        const __m128i chunk = _mm_load_si128(reinterpret_cast<const __m128i*>(psz + i));
        if (const int mask = _mm_movemask_epi8(_mm_cmpeq_epi16(chunk, zero)); mask != 0) {
            return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask))) / 2;
        }
    }
#else
    while (psz[i] != 0) {
        ++i;
    }
    return i;
#endif
}

// A tag that holds a second '<' is read character by character into scratch: each '<' and
// '>' is dropped, a '/' after a '<' makes an end tag, and "!" or "?" after one ignores it all.
TagKind ReadTagSlowly(Text tag, std::u16string& scratch, Text& text) {
    scratch.clear();
    TagKind kind = TagKind::start;
    TCHAR chPrev = 0;
    for (size_t i = 0; i < tag.size(); chPrev = tag[i], ++i) {
        const TCHAR ch = tag[i];
        if (chPrev == u'<') {
            if (ch == u'!' || ch == u'?') {
                return TagKind::ignored;
            }
            if (ch == u'/') {
                kind = TagKind::end;
                continue;
            }
        } else if (chPrev == u'/' && ch == u'>') {
            if (!scratch.empty()) {
                scratch.pop_back();
            }
            kind = TagKind::empty;
            continue;
        }
        if (ch != u'<' && ch != u'>') {
            scratch += ch;
        }
    }
    text = scratch;
    return kind;
}

// One tag, from its '<' (or a lone '>') through its '>', read into its kind and text. The text
// drops the angle brackets, the '/' of an end tag and the final '/' of an empty tag; when the
// tag holds no second '<' it is a range of the tag itself.
TagKind ReadTag(Text tag, bool bInnerOpen, std::u16string& scratch, Text& text) {
    if (bInnerOpen) {
        return ReadTagSlowly(tag, scratch, text);
    }
    text = {};
    if (tag.size() < 3) {
        return TagKind::start; // ">" or "<>"
    }
    if (tag[1] == u'!' || tag[1] == u'?') {
        return TagKind::ignored;
    }
    TagKind kind = TagKind::start;
    size_t nFrom = 1;
    if (tag[1] == u'/') {
        kind = TagKind::end;
        nFrom = 2;
    }
    size_t nTo = tag.size() - 1; // the '>'
    if (tag[nTo - 1] == u'/') {
        kind = TagKind::empty;
        nTo = std::max(nFrom, nTo - 1); // in "</>" that '/' was the end tag's and is gone
    }
    text = tag.substr(nFrom, nTo - nFrom);
    return kind;
}

// Reads name="value" pairs. Only double quotes delimit values; a value runs to the end of the
// text when its closing quote is missing.
void ReadAttributes(Text text, CSiteAttributes& map) {
    // No count of the pairs first: that would read the text twice. The pairs' list starts with
    // room for a few and doubles from there.
    size_t nPos = 0;
    while (nPos < text.size()) {
        const size_t nEquals = text.find(u'=', nPos);
        if (nEquals == Text::npos) {
            return;
        }
        Text name = Trimmed(text.substr(nPos, nEquals - nPos));
        name = name.substr(0, name.find(u'\0')); // a key is a zero-terminated string
        const size_t nOpen = text.find(u'"', nEquals + 1);
        if (nOpen == Text::npos) {
            map.ValueOf(name).Empty();
            return;
        }
        const size_t nClose = text.find(u'"', nOpen + 1);
        const size_t nValueEnd = nClose == Text::npos ? text.size() : nClose;
        map.ValueOf(name).Assign(text.substr(nOpen + 1, nValueEnd - nOpen - 1));
        if (nClose == Text::npos) {
            return;
        }
        nPos = nClose + 1;
    }
}

// Most elements of a site have a few children (bookmarks of a page); folders with many take
// more blocks of this size.
constexpr INT_PTR kChildBlock = 4;

} // namespace

CSiteText& CSiteText::operator=(LPCTSTR psz) {
    m_str.assign(CSiteText::ViewOf(psz)); // reuses the storage; the source may lie inside it
    return *this;
}

CSiteAttributes::~CSiteAttributes() {
    DropIndex();
}

void CSiteAttributes::DropIndex() {
    if (m_index != nullptr) {
        std::pmr::polymorphic_allocator<Index>(m_pairs.get_allocator()).delete_object(m_index);
        m_index = nullptr;
    }
}

void CSiteAttributes::RebuildIndex() {
    DropIndex();
    if (m_pairs.size() > kLinearLimit) {
        m_index =
            std::pmr::polymorphic_allocator<Index>(m_pairs.get_allocator()).new_object<Index>();
        for (size_t i = 0; i < m_pairs.size(); ++i) {
            m_index->emplace(m_pairs[i].first.View(), i);
        }
    }
}

CSiteText& CSiteAttributes::operator[](LPCTSTR key) {
    return ValueOf(CSiteText::ViewOf(key));
}

CSiteText& CSiteAttributes::ValueOf(Text key) {
    const size_t i = IndexOf(key);
    if (i != npos) {
        return m_pairs[i].second;
    }
    if (m_pairs.capacity() == 0) {
        m_pairs.reserve(4);
    }
    m_pairs.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                         std::forward_as_tuple());
    if (m_index != nullptr) {
        m_index->emplace(key, m_pairs.size() - 1);
    } else if (m_pairs.size() > kLinearLimit) {
        RebuildIndex();
    }
    return m_pairs.back().second;
}

void CSiteAttributes::Reserve(size_t nCount) {
    m_pairs.reserve(std::min<size_t>(nCount, 1024));
}

void CSiteAttributes::RemoveAll() {
    m_pairs.clear();
    DropIndex();
}

CSiteNode::CSiteNode(std::pmr::memory_resource* pArena)
    : m_strTag(CSiteText::allocator_type(pArena)), m_mapAttributes(pArena),
      m_listChildren(kChildBlock, pArena), m_bInArena(true) {}

CSiteNode::~CSiteNode() {
    DeleteChildren();
}

CString CSiteNode::GetAttribute(LPCTSTR lpszName) const {
    CString strValue;
    m_mapAttributes.Lookup(lpszName, strValue);
    return strValue;
}

void CSiteNode::DeleteChildren() {
    // Children are detached before they are deleted, so no destructor below recurses. A child
    // in an arena takes its whole subtree with it when the arena rewinds.
    std::vector<CSiteNode*> pending;
    auto detachChildren = [&pending](CSiteNode* pNode) {
        for (POSITION pos = pNode->m_listChildren.GetHeadPosition(); pos != nullptr;) {
            auto* pChild = static_cast<CSiteNode*>(pNode->m_listChildren.GetNext(pos));
            if (!pChild->m_bInArena) {
                pending.push_back(pChild);
            }
        }
        pNode->m_listChildren.RemoveAll();
    };
    detachChildren(this);
    while (!pending.empty()) {
        CSiteNode* pNode = pending.back();
        pending.pop_back();
        detachChildren(pNode);
        delete pNode;
    }
    m_posChild = nullptr;
}

// The source is the structure's largest block: it too comes from the pool, as the arena's do.
CSiteStructure::CSiteStructure()
    : m_strSource(CSiteText::allocator_type(&BlockPool::Shared())), m_pCurrent(&m_root) {}

CSiteStructure::~CSiteStructure() {
    // The root's children live in the arena, which goes before the root does.
    m_root.DeleteChildren();
}

CSiteNode* CSiteStructure::NewNode() {
    return new (m_arena.allocate(sizeof(CSiteNode), alignof(CSiteNode))) CSiteNode(&m_arena);
}

BOOL CSiteStructure::Parse(LPCTSTR lpszText) {
    // The text is copied before the old tree goes, since it may lie inside that tree.
    m_strSource.Assign(Text(lpszText != nullptr ? lpszText : u"", LengthOf(lpszText)));
    m_root.DeleteChildren();
    m_root.m_strTag.Empty();
    // The root's attributes go too, or a second text would inherit the first one's.
    m_root.m_mapAttributes.RemoveAll();
    m_root.m_pParent = nullptr;
    m_root.m_posChild = nullptr;
    m_arena.Rewind();
    m_pCurrent = &m_root;
    if (m_strSource.IsEmpty()) {
        return TRUE;
    }

    const Text source = m_strSource.View();
    std::u16string scratch;
    size_t nTagStart = Text::npos; // the '<' that opened the current tag
    bool bInnerOpen = false;       // whether the current tag holds a second '<'
    for (size_t i = FindAngle(source, 0); i < source.size(); i = FindAngle(source, i + 1)) {
        const TCHAR ch = source[i];
        if (ch == u'<') {
            if (nTagStart == Text::npos) {
                nTagStart = i;
            } else {
                bInnerOpen = true;
            }
            continue;
        }
        const size_t nFrom = nTagStart == Text::npos ? i : nTagStart;
        Text text;
        const TagKind kind =
            ReadTag(source.substr(nFrom, i + 1 - nFrom), bInnerOpen, scratch, text);
        nTagStart = Text::npos;
        bInnerOpen = false;
        if (kind == TagKind::ignored) {
            continue;
        }
        if (kind == TagKind::start || kind == TagKind::empty) {
            CSiteNode* pNode = &m_root;
            if (!m_root.m_strTag.IsEmpty()) {
                pNode = NewNode();
                pNode->m_pParent = m_pCurrent;
                m_pCurrent->m_listChildren.AddTail(pNode);
                m_pCurrent = pNode;
            }
            const size_t nSpace = text.find(u' ');
            pNode->m_strTag.Assign(text.substr(0, nSpace));
            if (nSpace != Text::npos) {
                ReadAttributes(Trimmed(text.substr(nSpace + 1)), pNode->m_mapAttributes);
            }
        }
        if ((kind == TagKind::end || kind == TagKind::empty) && m_pCurrent->m_pParent != nullptr) {
            m_pCurrent = m_pCurrent->m_pParent;
        }
    }
    return TRUE;
}

CSiteNode* CSiteStructure::GetFirstChild(CSiteNode* pNode) {
    POSITION pos = pNode->m_listChildren.GetHeadPosition();
    if (pos == nullptr) {
        pNode->m_posChild = nullptr;
        return nullptr;
    }
    CSiteNode* pChild = static_cast<CSiteNode*>(pNode->m_listChildren.GetNext(pos));
    pNode->m_posChild = pos;
    return pChild;
}

CSiteNode* CSiteStructure::GetNextChild(CSiteNode* pNode) {
    if (pNode->m_posChild == nullptr) {
        return nullptr;
    }
    return static_cast<CSiteNode*>(pNode->m_listChildren.GetNext(pNode->m_posChild));
}
