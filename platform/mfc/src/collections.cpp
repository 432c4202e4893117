// CStringArray, CMapStringToString and CObList.
#include "afxcoll.h"

#include "afxarch.h"

// The last argument is the schema number stored with objects of the class.
IMPLEMENT_SERIAL(CStringArray, CObject, 0)
IMPLEMENT_SERIAL(CMapStringToString, CObject, 0)
IMPLEMENT_SERIAL(CObList, CObject, 0)

// CStringArray

void CStringArray::SetSize(INT_PTR nNewSize, INT_PTR) {
    // A negative size empties the array. Elements added by growing are empty strings, and the
    // growth hint is ignored.
    m_data.resize(static_cast<size_t>(nNewSize < 0 ? 0 : nNewSize));
}

INT_PTR CStringArray::Add(const CString& s) {
    m_data.push_back(s);
    return GetSize() - 1;
}

// Writing past the end grows the array first: with 2 elements and i at 5 the size becomes 6, and
// elements 2 to 4 are empty. A negative i is not caught.
void CStringArray::SetAtGrow(INT_PTR i, LPCTSTR s) {
    if (i >= GetSize()) {
        SetSize(i + 1);
    }
    m_data[static_cast<size_t>(i)] = s;
}

// An index past the end pads with empty strings first: one string inserted at 4 into an array of 2
// gives size 5, with 2 and 3 empty.
void CStringArray::InsertAt(INT_PTR i, LPCTSTR s, INT_PTR nCount) {
    if (i > GetSize()) {
        SetSize(i);
    }
    m_data.insert(m_data.begin() + i, static_cast<size_t>(nCount), CString(s));
}

// The whole range from i to i + nCount must lie inside the array; nothing is clamped.
void CStringArray::RemoveAt(INT_PTR i, INT_PTR nCount) {
    m_data.erase(m_data.begin() + i, m_data.begin() + i + nCount);
}

// Returns the old size, which is the index of the first appended element.
INT_PTR CStringArray::Append(const CStringArray& src) {
    INT_PTR old = GetSize();
    m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
    return old;
}

void CStringArray::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(GetSize()));
        for (const CString& s : m_data) {
            ar << s;
        }
    } else {
        // Read element by element, so a damaged count cannot reserve more than the data holds.
        DWORD_PTR n = ar.ReadCount();
        std::vector<CString> loaded;
        for (DWORD_PTR i = 0; i < n; ++i) {
            CString s;
            ar >> s;
            loaded.push_back(std::move(s));
        }
        // The old contents are replaced only after every string has been read, so an exception
        // halfway leaves the array as it was.
        m_data = std::move(loaded);
    }
}

// CMapStringToString

namespace {
// The view borrows the string's characters and must not outlive them.
std::u16string_view ViewOf(const CString& s) {
    return {s.GetString(), static_cast<size_t>(s.GetLength())};
}
} // namespace

// Maps of a few entries (a node's attributes, a menu's breakpoints) are searched in order; the
// hash index is built only once a map grows past kLinearLimit, which keeps small maps to one
// allocation for their pairs.
CMapStringToString::CMapStringToString(const CMapStringToString& src)
    : CObject(), m_nBlockSize(src.m_nBlockSize), m_pairs(src.m_pairs) {
    // The index is built anew from this map's own pairs, since RebuildIndex keys it by views into
    // their strings.
    RebuildIndex();
}

CMapStringToString& CMapStringToString::operator=(const CMapStringToString& src) {
    // Self-assignment is skipped. Otherwise only the pairs are taken over; m_nBlockSize keeps its
    // value.
    if (this != &src) {
        m_pairs = src.m_pairs;
        RebuildIndex();
    }
    return *this;
}

CMapStringToString::~CMapStringToString() {
    DropIndex();
}

// Returns the position of the pair in m_pairs, or npos. Both ways compare length and characters
// exactly, so case matters.
size_t CMapStringToString::IndexOf(std::u16string_view key) const {
    if (m_index == nullptr) {
        for (size_t i = 0; i < m_pairs.size(); ++i) {
            if (ViewOf(m_pairs[i].first) == key) {
                return i;
            }
        }
        return npos;
    }
    auto it = m_index->find(key);
    return it == m_index->end() ? npos : it->second;
}

void CMapStringToString::DropIndex() {
    m_index.reset();
}

// Afterwards an index exists only if there are more than kLinearLimit pairs. Call it after changes
// that shift pairs, because the index stores their positions.
void CMapStringToString::RebuildIndex() {
    DropIndex();
    if (m_pairs.size() > kLinearLimit) {
        m_index = std::make_unique<Index>();
        for (size_t i = 0; i < m_pairs.size(); ++i) {
            m_index->emplace(ViewOf(m_pairs[i].first), i);
        }
    }
}

// A null key is looked up as the empty string. On a miss rValue is left untouched.
BOOL CMapStringToString::Lookup(LPCTSTR key, CString& rValue) const {
    size_t i = IndexOf(key ? std::u16string_view(key) : std::u16string_view());
    if (i == npos) {
        return FALSE;
    }
    rValue = m_pairs[i].second;
    return TRUE;
}

void CMapStringToString::SetAt(LPCTSTR key, LPCTSTR newValue) {
    (*this)[key] = newValue;
}

// A missing key is added with an empty value. The returned reference points into m_pairs, so use
// it before the next insertion or removal, which can move the pairs.
CString& CMapStringToString::operator[](LPCTSTR key) {
    return ValueOf(key ? std::u16string_view(key) : std::u16string_view());
}

CString& CMapStringToString::ValueOf(std::u16string_view key) {
    size_t i = IndexOf(key);
    if (i != npos) {
        return m_pairs[i].second;
    }
    // The first insertion reserves four pairs, so a small map does not reallocate at each of its
    // first steps.
    if (m_pairs.capacity() == 0) {
        m_pairs.reserve(4);
    }
    // Builds the pair in place: the key from pointer and length, the value as an empty string.
    m_pairs.emplace_back(std::piecewise_construct,
                         std::forward_as_tuple(key.data(), static_cast<int>(key.size())),
                         std::forward_as_tuple());
    if (m_index != nullptr) {
        m_index->emplace(key, m_pairs.size() - 1);
    } else if (m_pairs.size() > kLinearLimit) {
        // The pair that crosses kLinearLimit is already in m_pairs, so the rebuild covers it too.
        RebuildIndex();
    }
    return m_pairs.back().second;
}

// Only reserves room for pairs, at most 1024 however large the request; it neither removes pairs
// nor builds the index.
void CMapStringToString::InitHashTable(UINT hashSize, BOOL) {
    m_pairs.reserve(std::min<size_t>(hashSize, 1024));
}

BOOL CMapStringToString::RemoveKey(LPCTSTR key) {
    size_t i = IndexOf(key ? std::u16string_view(key) : std::u16string_view());
    if (i == npos) {
        return FALSE;
    }
    m_pairs.erase(m_pairs.begin() + static_cast<std::ptrdiff_t>(i));
    // Every pair behind the erased one has moved down by one, so stored positions would be wrong.
    // A map that has shrunk to kLinearLimit goes back to linear search here.
    RebuildIndex();
    return TRUE;
}

void CMapStringToString::RemoveAll() {
    m_pairs.clear();
    DropIndex();
}

// A position is the index of the next pair plus one; null ends the iteration.
POSITION CMapStringToString::GetStartPosition() const {
    return m_pairs.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<UINT_PTR>(1));
}

void CMapStringToString::GetNextAssoc(POSITION& rNextPosition, CString& rKey,
                                      CString& rValue) const {
    // The position must not be null. Three pairs are visited with positions 1, 2 and 3, then null.
    // As a position is a count and not an address, it holds only while no pair is removed.
    size_t i = reinterpret_cast<UINT_PTR>(rNextPosition) - 1;
    rKey = m_pairs[i].first;
    rValue = m_pairs[i].second;
    rNextPosition =
        i + 1 < m_pairs.size() ? reinterpret_cast<POSITION>(static_cast<UINT_PTR>(i + 2)) : nullptr;
}

void CMapStringToString::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(m_pairs.size()));
        for (const auto& [key, value] : m_pairs) {
            ar << key;
            ar << value;
        }
    } else {
        // Loading adds to what the map already holds and does not clear it. A key that is present,
        // or comes twice, ends with the value read last.
        DWORD_PTR n = ar.ReadCount();
        while (n-- > 0) {
            CString key;
            CString value;
            ar >> key;
            ar >> value;
            SetAt(key, value);
        }
    }
}

// CObList

struct CObList::CNode {
    // Also links the unused nodes of the free chain.
    CNode* pNext;
    CNode* pPrev;
    // Not owned: removing a node or destroying the list leaves the object alone.
    CObject* data;
};

namespace {
// A position is the node's address, so it survives changes to other nodes; a null node becomes the
// null position that ends a walk.
template <class Node> POSITION ToPos(Node* p) {
    return reinterpret_cast<POSITION>(p);
}
} // namespace

// Nodes come from blocks of m_nBlockSize, as MFC's lists take them, and go back to a free chain;
// the blocks are released when the list becomes empty.
struct CObList::CBlock {
    CBlock* pNext;
    // The nodes follow the header directly in the same allocation.
    CNode* Nodes() { return reinterpret_cast<CNode*>(this + 1); }
};

CObList::CObList(INT_PTR nBlockSize) : CObList(nBlockSize, std::pmr::new_delete_resource()) {}

// A block size of zero or less becomes 10. The memory resource is only borrowed and must outlive
// the list.
CObList::CObList(INT_PTR nBlockSize, std::pmr::memory_resource* pResource)
    : m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10), m_pResource(pResource) {}

namespace {
// Allocation and release both compute the size here, because a memory resource must get back the
// size it was asked for. With 8-byte pointers, 10 nodes take 8 + 10 * 24 = 248 bytes.
size_t BlockBytes(INT_PTR nBlockSize, size_t nHeader, size_t nNode) {
    return nHeader + static_cast<size_t>(nBlockSize) * nNode;
}
} // namespace

CObList::~CObList() {
    RemoveAll();
}

// Fills in the node's own links; the caller must still point the neighbours, or head and tail, at
// it. If the allocation throws, the list is unchanged.
CObList::CNode* CObList::NewNode(CNode* pPrev, CNode* pNext, CObject* data) {
    if (m_pNodeFree == nullptr) {
        void* raw = m_pResource->allocate(BlockBytes(m_nBlockSize, sizeof(CBlock), sizeof(CNode)),
                                          alignof(CNode));
        CBlock* block = static_cast<CBlock*>(raw);
        block->pNext = m_pBlocks;
        m_pBlocks = block;
        CNode* nodes = block->Nodes();
        // Running backwards leaves nodes[0] at the front of the free chain, so a new block is
        // handed out in address order.
        for (INT_PTR i = m_nBlockSize - 1; i >= 0; --i) {
            nodes[i].pNext = m_pNodeFree;
            m_pNodeFree = &nodes[i];
        }
    }
    CNode* node = m_pNodeFree;
    m_pNodeFree = node->pNext;
    node->pPrev = pPrev;
    node->pNext = pNext;
    node->data = data;
    ++m_nCount;
    return node;
}

// The node must be unlinked already. Freeing the last one releases all blocks, including the
// memory of this node.
void CObList::FreeNode(CNode* node) {
    node->pNext = m_pNodeFree;
    m_pNodeFree = node;
    if (--m_nCount == 0) {
        RemoveAll();
    }
}

// The list must not be empty here, nor in GetTail, RemoveHead and RemoveTail; none of them checks.
CObject*& CObList::GetHead() {
    return m_pNodeHead->data;
}
CObject*& CObList::GetTail() {
    return m_pNodeTail->data;
}

CObject* CObList::RemoveHead() {
    // Fetched before RemoveAt, which may release the block that holds the node.
    CObject* p = m_pNodeHead->data;
    RemoveAt(ToPos(m_pNodeHead));
    return p;
}

CObject* CObList::RemoveTail() {
    CObject* p = m_pNodeTail->data;
    RemoveAt(ToPos(m_pNodeTail));
    return p;
}

POSITION CObList::AddHead(CObject* newElement) {
    CNode* node = NewNode(nullptr, m_pNodeHead, newElement);
    if (m_pNodeHead != nullptr) {
        m_pNodeHead->pPrev = node;
    } else {
        m_pNodeTail = node;
    }
    m_pNodeHead = node;
    return ToPos(node);
}

POSITION CObList::AddTail(CObject* newElement) {
    CNode* node = NewNode(m_pNodeTail, nullptr, newElement);
    if (m_pNodeTail != nullptr) {
        m_pNodeTail->pNext = node;
    } else {
        m_pNodeHead = node;
    }
    m_pNodeTail = node;
    return ToPos(node);
}

// Frees whole blocks without visiting the nodes, whose links and free chain all lie inside them.
// Every position handed out before becomes invalid.
void CObList::RemoveAll() {
    while (m_pBlocks != nullptr) {
        // Read before the block that holds it is released.
        CBlock* next = m_pBlocks->pNext;
        m_pResource->deallocate(m_pBlocks, BlockBytes(m_nBlockSize, sizeof(CBlock), sizeof(CNode)),
                                alignof(CNode));
        m_pBlocks = next;
    }
    m_pNodeHead = m_pNodeTail = m_pNodeFree = nullptr;
    m_nCount = 0;
}

POSITION CObList::GetHeadPosition() const {
    return ToPos(m_pNodeHead);
}
POSITION CObList::GetTailPosition() const {
    return ToPos(m_pNodeTail);
}

// Returns the current element and moves the position on first, so the caller may remove the
// element just returned and continue.
CObject*& CObList::GetNext(POSITION& rPosition) {
    CNode* node = reinterpret_cast<CNode*>(rPosition);
    rPosition = ToPos(node->pNext);
    return node->data;
}

CObject* CObList::GetNext(POSITION& rPosition) const {
    CNode* node = reinterpret_cast<CNode*>(rPosition);
    rPosition = ToPos(node->pNext);
    return node->data;
}

CObject*& CObList::GetPrev(POSITION& rPosition) {
    CNode* node = reinterpret_cast<CNode*>(rPosition);
    rPosition = ToPos(node->pPrev);
    return node->data;
}

CObject*& CObList::GetAt(POSITION position) {
    return reinterpret_cast<CNode*>(position)->data;
}

void CObList::SetAt(POSITION pos, CObject* newElement) {
    reinterpret_cast<CNode*>(pos)->data = newElement;
}

void CObList::RemoveAt(POSITION position) {
    // Each conditional below picks the link to change: the neighbour's, or the list's head or tail
    // when there is no neighbour on that side.
    CNode* node = reinterpret_cast<CNode*>(position);
    (node->pPrev ? node->pPrev->pNext : m_pNodeHead) = node->pNext;
    (node->pNext ? node->pNext->pPrev : m_pNodeTail) = node->pPrev;
    FreeNode(node);
}

// A null position means the front of the list; in InsertAfter it means the back.
POSITION CObList::InsertBefore(POSITION position, CObject* newElement) {
    if (position == nullptr) {
        return AddHead(newElement);
    }
    CNode* old = reinterpret_cast<CNode*>(position);
    CNode* node = NewNode(old->pPrev, old, newElement);
    (old->pPrev ? old->pPrev->pNext : m_pNodeHead) = node;
    old->pPrev = node;
    return ToPos(node);
}

POSITION CObList::InsertAfter(POSITION position, CObject* newElement) {
    if (position == nullptr) {
        return AddTail(newElement);
    }
    CNode* old = reinterpret_cast<CNode*>(position);
    CNode* node = NewNode(old, old->pNext, newElement);
    (old->pNext ? old->pNext->pPrev : m_pNodeTail) = node;
    old->pNext = node;
    return ToPos(node);
}

// Compares pointers, not object contents. The search begins behind startAfter, so passing the last
// hit back finds the next duplicate.
POSITION CObList::Find(CObject* searchValue, POSITION startAfter) const {
    CNode* node = startAfter ? reinterpret_cast<CNode*>(startAfter)->pNext : m_pNodeHead;
    for (; node != nullptr; node = node->pNext) {
        if (node->data == searchValue) {
            return ToPos(node);
        }
    }
    return nullptr;
}

// Walks from the head, so the cost grows with the index; an index out of range gives null.
POSITION CObList::FindIndex(INT_PTR nIndex) const {
    if (nIndex < 0 || nIndex >= m_nCount) {
        return nullptr;
    }
    CNode* node = m_pNodeHead;
    while (nIndex-- > 0) {
        node = node->pNext;
    }
    return ToPos(node);
}
