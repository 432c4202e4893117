// The host's tag text read into a tree of CSiteNode. The reader is deliberately lenient: it never
// fails, checks no nesting and decodes no references, so whatever the host writes gives a tree.
#include "site/SiteStructure.h"

#include <algorithm>
#include <vector>

namespace {

enum class TagKind { ignored, start, end, empty };

constexpr int kTagBufferReserve = 4096;

// Reads one buffered tag (from its '<', or a lone '>', through its '>') into its kind and text.
// The text drops the angle brackets, the '/' of an end tag and the final '/' of an empty tag.
TagKind ReadTag(const TCHAR* pTag, int nLength, CString& strText) {
    if (nLength == 0) {
        return TagKind::ignored;
    }
    TagKind kind = TagKind::start;
    LPTSTR pOut = strText.GetBuffer(nLength);
    int nOut = 0;
    TCHAR chPrev = 0;
    for (int i = 0; i < nLength; chPrev = pTag[i], ++i) {
        const TCHAR ch = pTag[i];
        if (chPrev == u'<') {
            if (ch == u'!' || ch == u'?') {
                strText.ReleaseBuffer(0);
                return TagKind::ignored;
            }
            if (ch == u'/') {
                kind = TagKind::end;
                continue;
            }
        } else if (chPrev == u'/' && ch == u'>') {
            if (nOut > 0) {
                --nOut;
            }
            kind = TagKind::empty;
            continue;
        }
        if (ch != u'<' && ch != u'>') {
            pOut[nOut++] = ch;
        }
    }
    strText.ReleaseBuffer(nOut);
    return kind;
}

int FindChar(const TCHAR* p, int nFrom, int nEnd, TCHAR ch) {
    for (int i = nFrom; i < nEnd; ++i) {
        if (p[i] == ch) {
            return i;
        }
    }
    return -1;
}

// Reads name="value" pairs. Only double quotes delimit values; a value runs to the end of the
// text when its closing quote is missing. strName is scratch storage kept from tag to tag.
void ReadAttributes(const CString& strAttributes, CMapStringToString& map, CString& strName) {
    const TCHAR* p = strAttributes;
    const int nEnd = strAttributes.GetLength();
    int nPos = 0;
    while (nPos < nEnd) {
        const int nEquals = FindChar(p, nPos, nEnd, u'=');
        if (nEquals < 0) {
            return;
        }
        std::copy_n(p + nPos, nEquals - nPos, strName.GetBufferSetLength(nEquals - nPos));
        strName.Trim();
        const int nOpen = FindChar(p, nEquals + 1, nEnd, u'"');
        if (nOpen < 0) {
            map[strName].Empty();
            return;
        }
        const int nClose = FindChar(p, nOpen + 1, nEnd, u'"');
        const int nValueEnd = nClose < 0 ? nEnd : nClose;
        // Written straight into the map's string: no temporary copy per value.
        const int nValue = nValueEnd - nOpen - 1;
        std::copy_n(p + nOpen + 1, nValue, map[strName].GetBufferSetLength(nValue));
        if (nClose < 0) {
            return;
        }
        nPos = nClose + 1;
    }
}

} // namespace

CSiteNode::~CSiteNode() {
    DeleteChildren();
}

CString CSiteNode::GetAttribute(LPCTSTR lpszName) const {
    CString strValue;
    m_mapAttributes.Lookup(lpszName, strValue);
    return strValue;
}

void CSiteNode::DeleteChildren() {
    // Children are detached before they are deleted, so no destructor below recurses.
    std::vector<CSiteNode*> pending;
    while (!m_listChildren.IsEmpty()) {
        pending.push_back(static_cast<CSiteNode*>(m_listChildren.RemoveTail()));
    }
    while (!pending.empty()) {
        CSiteNode* pNode = pending.back();
        pending.pop_back();
        while (!pNode->m_listChildren.IsEmpty()) {
            pending.push_back(static_cast<CSiteNode*>(pNode->m_listChildren.RemoveTail()));
        }
        delete pNode;
    }
    m_posChild = nullptr;
}

CSiteStructure::CSiteStructure() : m_pCurrent(&m_root) {}

CSiteStructure::~CSiteStructure() = default;

BOOL CSiteStructure::Parse(LPCTSTR lpszText) {
    // The text is copied before the old tree goes, since it may lie inside that tree.
    m_strSource = lpszText;
    // A tag's characters are contiguous in the source (from its '<', or a lone '>', through the
    // '>'), so the buffer is filled a whole tag at a time rather than a character at a time.
    CString strBuffer;
    int nReserved = kTagBufferReserve;
    strBuffer.Preallocate(nReserved);
    CString strText;
    strText.Preallocate(nReserved);
    CString strName;

    m_root.DeleteChildren();
    m_root.m_strTag.Empty();
    // The root's attributes go too, or a second text would inherit the first one's.
    m_root.m_mapAttributes.RemoveAll();
    m_root.m_pParent = nullptr;
    m_root.m_posChild = nullptr;
    m_pCurrent = &m_root;
    if (m_strSource.IsEmpty()) {
        return TRUE;
    }

    const TCHAR* pSource = m_strSource;
    const int nSource = m_strSource.GetLength();
    int nTagStart = -1; // index of the '<' that opened the current tag; -1 outside a tag
    for (int i = 0; i < nSource; ++i) {
        const TCHAR ch = pSource[i];
        if (ch == u'<') {
            if (nTagStart < 0) {
                nTagStart = i;
            }
            continue;
        }
        if (ch != u'>') {
            continue;
        }
        const int nFrom = nTagStart < 0 ? i : nTagStart;
        const int nLength = i + 1 - nFrom;
        nTagStart = -1;
        while (nLength > nReserved) {
            nReserved *= 2;
        }
        strBuffer.Preallocate(nReserved);
        LPTSTR pBuffer = strBuffer.GetBuffer(nLength);
        std::copy(pSource + nFrom, pSource + i + 1, pBuffer);
        strBuffer.ReleaseBuffer(nLength);

        const TagKind kind = ReadTag(strBuffer, nLength, strText);
        strBuffer.Empty();
        if (kind == TagKind::ignored) {
            continue;
        }
        if (kind == TagKind::start || kind == TagKind::empty) {
            CSiteNode* pNode = &m_root;
            if (!m_root.m_strTag.IsEmpty()) {
                pNode = new CSiteNode;
                pNode->m_pParent = m_pCurrent;
                m_pCurrent->m_listChildren.AddTail(pNode);
                m_pCurrent = pNode;
            }
            const int nSpace = strText.Find(u' ');
            if (nSpace < 0) {
                pNode->m_strTag = strText;
            } else {
                pNode->m_strTag = strText.Left(nSpace);
                strText.Delete(0, nSpace + 1);
                ReadAttributes(strText.Trim(), pNode->m_mapAttributes, strName);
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
