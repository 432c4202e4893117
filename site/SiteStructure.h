// The host's description of the project's folders, pages and bookmarks, parsed into a tree.
#pragma once

#include <afx.h>

#include <memory_resource>

#include "model/ModuleApi.h"
#include "site/NodeArena.h"

class TESSALINE_API CSiteNode : public CObject {
public:
    CSiteNode() = default;
    // A node of a parsed tree: it, its strings, its map and its list all live in pArena and go
    // with the arena's next rewind, never one by one, so such a node is never deleted.
    explicit CSiteNode(std::pmr::memory_resource* pArena);
    ~CSiteNode() override;
    CSiteNode(const CSiteNode&) = delete;
    CSiteNode& operator=(const CSiteNode&) = delete;

    // The attribute's value, or an empty string when the node has none of that name.
    CString GetAttribute(LPCTSTR lpszName) const;
    // Deletes every child subtree; works without recursion, so any depth is safe.
    void DeleteChildren();

    CString m_strTag;
    CMapStringToString m_mapAttributes;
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

    CString m_strSource;
    CSiteNode m_root;
    CSiteNode* m_pCurrent = nullptr;

private:
    CSiteNode* NewNode();

    NodeArena m_arena; // every node below the root
};
