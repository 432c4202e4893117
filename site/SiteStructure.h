// The host's description of the project's folders, pages and bookmarks, parsed into a tree.
#pragma once

#include <afx.h>

#include <algorithm>
#include <memory_resource>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/ModuleApi.h"
#include "site/NodeArena.h"

// A text of the tree (a tag, an attribute's name or value, the source). It keeps its code units
// in the memory of the node that holds it, the structure's arena for a parsed node, and the
// module reads it as a CString. What is read of the texts and attributes is inline: a program
// that loads the module reads an object's tree without linking to the module.
class TESSALINE_API CSiteText {
public:
    using allocator_type = std::pmr::polymorphic_allocator<TCHAR>;

    CSiteText() = default;
    CSiteText(const CSiteText&) = default;
    CSiteText(CSiteText&&) noexcept = default;
    explicit CSiteText(const allocator_type& alloc) : m_str(alloc) {}
    CSiteText(std::u16string_view text, const allocator_type& alloc) : m_str(text, alloc) {}
    CSiteText(const CSiteText& other, const allocator_type& alloc) : m_str(other.m_str, alloc) {}
    CSiteText(CSiteText&& other, const allocator_type& alloc)
        : m_str(std::move(other.m_str), alloc) {}
    ~CSiteText() = default;

    CSiteText& operator=(const CSiteText&) = default;
    CSiteText& operator=(CSiteText&&) noexcept = default;
    CSiteText& operator=(LPCTSTR psz);
    void Assign(std::u16string_view text) { m_str.assign(text); }

    BOOL IsEmpty() const { return m_str.empty(); }
    int GetLength() const { return static_cast<int>(m_str.size()); }
    void Empty() { m_str.clear(); }
    LPCTSTR GetString() const { return m_str.c_str(); }
    std::u16string_view View() const { return m_str; }
    operator CString() const { return CString(m_str.data(), GetLength()); }

    // As CString's: ordinal, with the same case mapping.
    int CompareNoCase(LPCTSTR psz) const {
        const std::u16string_view other = ViewOf(psz);
        const size_t n = std::min(m_str.size(), other.size());
        for (size_t i = 0; i < n; ++i) {
            const TCHAR a = ToLower(m_str[i]);
            const TCHAR b = ToLower(other[i]);
            if (a != b) {
                return a < b ? -1 : 1;
            }
        }
        if (m_str.size() == other.size()) {
            return 0;
        }
        return m_str.size() < other.size() ? -1 : 1;
    }
    CSiteText& MakeLower() {
        for (TCHAR& ch : m_str) {
            ch = ToLower(ch);
        }
        return *this;
    }
    friend bool operator==(const CSiteText& a, LPCTSTR b) { return a.View() == ViewOf(b); }
    friend bool operator==(const CSiteText& a, const CString& b) {
        return a.View() == std::u16string_view(b.GetString(), static_cast<size_t>(b.GetLength()));
    }

    static std::u16string_view ViewOf(LPCTSTR psz) {
        return psz != nullptr ? std::u16string_view(psz) : std::u16string_view();
    }

private:
    // CString's case mapping: the Basic Latin and Latin-1 letters.
    static TCHAR ToLower(TCHAR c) {
        if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
            return static_cast<TCHAR>(c + 32);
        }
        return c;
    }

    std::pmr::u16string m_str;
};

// A node's attributes by name, in the order their names first appeared, with CMapStringToString's
// reading calls.
class TESSALINE_API CSiteAttributes {
public:
    CSiteAttributes() = default;
    // Names, values and the index all come from pResource.
    explicit CSiteAttributes(std::pmr::memory_resource* pResource) : m_pairs(pResource) {}
    ~CSiteAttributes();
    CSiteAttributes(const CSiteAttributes&) = delete;
    CSiteAttributes& operator=(const CSiteAttributes&) = delete;

    INT_PTR GetCount() const { return static_cast<INT_PTR>(m_pairs.size()); }
    BOOL IsEmpty() const { return m_pairs.empty(); }
    BOOL Lookup(LPCTSTR key, CString& rValue) const {
        const size_t i = IndexOf(CSiteText::ViewOf(key));
        if (i == npos) {
            return FALSE;
        }
        rValue = m_pairs[i].second;
        return TRUE;
    }
    // A position is the index of the next pair plus one; null ends the iteration.
    POSITION GetStartPosition() const {
        return m_pairs.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<UINT_PTR>(1));
    }
    void GetNextAssoc(POSITION& rNextPosition, CString& rKey, CString& rValue) const {
        const size_t i = reinterpret_cast<UINT_PTR>(rNextPosition) - 1;
        rKey = m_pairs[i].first;
        rValue = m_pairs[i].second;
        rNextPosition = i + 1 < m_pairs.size()
                            ? reinterpret_cast<POSITION>(static_cast<UINT_PTR>(i + 2))
                            : nullptr;
    }
    CSiteText& operator[](LPCTSTR key);
    void SetAt(LPCTSTR key, LPCTSTR newValue) { (*this)[key] = newValue; }
    void RemoveAll();

    // The value slot of a key given by its code units (added empty when missing).
    CSiteText& ValueOf(std::u16string_view key);
    // Makes room for about nCount pairs.
    void Reserve(size_t nCount);

private:
    // Looked up by view, so a lookup allocates nothing.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::u16string_view key) const {
            return std::hash<std::u16string_view>{}(key);
        }
    };
    using Index = std::pmr::unordered_map<std::pmr::u16string, size_t, KeyHash, std::equal_to<>>;
    static constexpr size_t kLinearLimit = 16;
    static constexpr size_t npos = static_cast<size_t>(-1);
    size_t IndexOf(std::u16string_view key) const {
        if (m_index == nullptr) {
            for (size_t i = 0; i < m_pairs.size(); ++i) {
                if (m_pairs[i].first.View() == key) {
                    return i;
                }
            }
            return npos;
        }
        auto it = m_index->find(key);
        return it == m_index->end() ? npos : it->second;
    }
    void RebuildIndex();
    void DropIndex();

    std::pmr::vector<std::pair<CSiteText, CSiteText>> m_pairs;
    // Only nodes of more than kLinearLimit attributes have one; small maps are searched in order.
    Index* m_index = nullptr;
};

class TESSALINE_API CSiteNode : public CObject {
public:
    CSiteNode() = default;
    // A node of a parsed tree: it, its texts, its attributes and its list all live in pArena and
    // go with the arena's next rewind, never one by one, so such a node is never deleted.
    explicit CSiteNode(std::pmr::memory_resource* pArena);
    ~CSiteNode() override;
    CSiteNode(const CSiteNode&) = delete;
    CSiteNode& operator=(const CSiteNode&) = delete;

    // The attribute's value, or an empty string when the node has none of that name.
    CString GetAttribute(LPCTSTR lpszName) const;
    // Deletes every child subtree; works without recursion, so any depth is safe.
    void DeleteChildren();

    CSiteText m_strTag;
    CSiteAttributes m_mapAttributes;
    CObList m_listChildren; // CSiteNode*, owned
    CSiteNode* m_pParent = nullptr;
    POSITION m_posChild = nullptr;

private:
    bool m_bInArena = false;
};

class TESSALINE_API CSiteStructure {
public:
    CSiteStructure();
    virtual ~CSiteStructure();
    CSiteStructure(const CSiteStructure&) = delete;
    CSiteStructure& operator=(const CSiteStructure&) = delete;

    // Rebuilds the tree from the text; never fails.
    BOOL Parse(LPCTSTR lpszText);
    CSiteNode* GetRoot() { return &m_root; }
    CSiteNode* GetFirstChild(CSiteNode* pNode);
    CSiteNode* GetNextChild(CSiteNode* pNode);

    CSiteText m_strSource;
    CSiteNode m_root;
    CSiteNode* m_pCurrent = nullptr;

private:
    CSiteNode* NewNode();

    NodeArena m_arena; // every node below the root
};
