// MFC collections used by the module: CStringArray, CMapStringToString, CObList.
#pragma once

#include <functional>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "afxobj.h"

// An opaque place in a list.
struct __POSITION {};
using POSITION = __POSITION*;

class CStringArray : public CObject {
    DECLARE_SERIAL(CStringArray)
public:
    CStringArray() = default;
    CStringArray(const CStringArray&) = default;
    CStringArray& operator=(const CStringArray&) = default;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    BOOL IsEmpty() const { return m_data.empty(); }
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1);

    const CString& GetAt(INT_PTR i) const { return m_data[static_cast<size_t>(i)]; }
    void SetAt(INT_PTR i, LPCTSTR s) { m_data[static_cast<size_t>(i)] = s; }
    CString& ElementAt(INT_PTR i) { return m_data[static_cast<size_t>(i)]; }
    const CString& operator[](INT_PTR i) const { return GetAt(i); }
    CString& operator[](INT_PTR i) { return ElementAt(i); }

    INT_PTR Add(const CString& s);
    void SetAtGrow(INT_PTR i, LPCTSTR s);
    void InsertAt(INT_PTR i, LPCTSTR s, INT_PTR nCount = 1);
    void RemoveAt(INT_PTR i, INT_PTR nCount = 1);
    void RemoveAll() { m_data.clear(); }
    void Copy(const CStringArray& src) { m_data = src.m_data; }
    INT_PTR Append(const CStringArray& src);

    void Serialize(CArchive& ar) override;

private:
    std::vector<CString> m_data;
};

// String-to-string map. Its iteration order (the order in which Serialize writes pairs) is the
// order in which keys were first added, so a stored map loads back and stores the same bytes.
class CMapStringToString : public CObject {
    DECLARE_SERIAL(CMapStringToString)
public:
    explicit CMapStringToString(INT_PTR nBlockSize = 10) : m_nBlockSize(nBlockSize) {}
    CMapStringToString(const CMapStringToString& src);
    CMapStringToString& operator=(const CMapStringToString& src);
    ~CMapStringToString() override;

    INT_PTR GetCount() const { return static_cast<INT_PTR>(m_pairs.size()); }
    INT_PTR GetSize() const { return GetCount(); }
    BOOL IsEmpty() const { return m_pairs.empty(); }

    BOOL Lookup(LPCTSTR key, CString& rValue) const;
    void SetAt(LPCTSTR key, LPCTSTR newValue);
    CString& operator[](LPCTSTR key);
    BOOL RemoveKey(LPCTSTR key);
    void RemoveAll();
    // Makes room for about hashSize pairs.
    void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE);

    POSITION GetStartPosition() const;
    void GetNextAssoc(POSITION& rNextPosition, CString& rKey, CString& rValue) const;

    void Serialize(CArchive& ar) override;

private:
    // The value slot of a key given by its code units (added empty when missing).
    CString& ValueOf(std::u16string_view key);
    // Looked up by view, so a lookup allocates nothing.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::u16string_view key) const {
            return std::hash<std::u16string_view>{}(key);
        }
    };
    using Index = std::unordered_map<std::u16string, size_t, KeyHash, std::equal_to<>>;
    static constexpr size_t kLinearLimit = 16;
    static constexpr size_t npos = static_cast<size_t>(-1);
    size_t IndexOf(std::u16string_view key) const;
    void RebuildIndex();
    void DropIndex();

    INT_PTR m_nBlockSize;
    std::vector<std::pair<CString, CString>> m_pairs;
    // Only maps past kLinearLimit have one; small maps stay small inside their owners.
    std::unique_ptr<Index> m_index;
};

// Doubly linked list of CObject pointers; POSITION is a node. The list never deletes the objects.
class CObList : public CObject {
    DECLARE_SERIAL(CObList)
public:
    explicit CObList(INT_PTR nBlockSize = 10);
    // Not MFC: the list's blocks come from pResource.
    CObList(INT_PTR nBlockSize, std::pmr::memory_resource* pResource);
    ~CObList() override;
    CObList(const CObList&) = delete;
    CObList& operator=(const CObList&) = delete;

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    CObject*& GetHead();
    CObject*& GetTail();
    CObject* RemoveHead();
    CObject* RemoveTail();
    POSITION AddHead(CObject* newElement);
    POSITION AddTail(CObject* newElement);
    void RemoveAll();

    POSITION GetHeadPosition() const;
    POSITION GetTailPosition() const;
    CObject*& GetNext(POSITION& rPosition);
    CObject* GetNext(POSITION& rPosition) const;
    CObject*& GetPrev(POSITION& rPosition);
    CObject*& GetAt(POSITION position);
    void SetAt(POSITION pos, CObject* newElement);
    void RemoveAt(POSITION position);
    POSITION InsertBefore(POSITION position, CObject* newElement);
    POSITION InsertAfter(POSITION position, CObject* newElement);
    POSITION Find(CObject* searchValue, POSITION startAfter = nullptr) const;
    POSITION FindIndex(INT_PTR nIndex) const;

private:
    struct CNode;
    struct CBlock;
    CNode* NewNode(CNode* pPrev, CNode* pNext, CObject* data);
    void FreeNode(CNode* node);

    INT_PTR m_nBlockSize;
    std::pmr::memory_resource* m_pResource;
    CBlock* m_pBlocks = nullptr;
    CNode* m_pNodeFree = nullptr;
    CNode* m_pNodeHead = nullptr;
    CNode* m_pNodeTail = nullptr;
    INT_PTR m_nCount = 0;
};
