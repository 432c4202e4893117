#include "model/MenuEntryIndex.h"

#include <utility>

int CMenuEntryIndex::Count(CMenuItemArray& items) {
    Refresh(items);
    return static_cast<int>(m_entries.size());
}

CMenuItem* CMenuEntryIndex::At(CMenuItemArray& items, int nIndex) {
    Refresh(items);
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_entries.size()) {
        return nullptr;
    }
    return m_entries[static_cast<size_t>(nIndex)];
}

void CMenuEntryIndex::Forget() {
    m_entries.clear();
    m_pItems = nullptr;
}

void CMenuEntryIndex::Refresh(CMenuItemArray& items) {
    if (m_pItems == &items && m_nShapeChanges == CMenuItemArray::ShapeChanges()) {
        return;
    }
    m_entries.clear();
    // Depth first without recursion, so that no nesting is too deep: a stack of the lists being
    // walked, each with the place of its next entry.
    std::vector<std::pair<CMenuItemArray*, INT_PTR>> pending{{&items, 0}};
    while (!pending.empty()) {
        auto& [pList, nNext] = pending.back();
        if (nNext == pList->GetSize()) {
            pending.pop_back();
            continue;
        }
        CMenuItem* pEntry = &(*pList)[nNext++];
        m_entries.push_back(pEntry);
        if (pEntry->m_children.GetSize() > 0) {
            pending.emplace_back(&pEntry->m_children, 0);
        }
    }
    m_pItems = &items;
    m_nShapeChanges = CMenuItemArray::ShapeChanges();
}
