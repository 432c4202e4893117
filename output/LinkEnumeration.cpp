// The menu's links in the host's order: depth first, each entry before its children.
#include "output/LinkEnumeration.h"

int CountLinks(const CMenuItemArray& items) {
    int nCount = 0;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        nCount += 1 + CountLinksBelow(items[i]);
    }
    return nCount;
}

int CountLinksBelow(const CMenuItem& item) {
    return CountLinks(item.m_children);
}

CMenuItem* FindLink(CMenuItemArray& items, int nIndex, int& nCounter) {
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        CMenuItem* pEntry = &items[i];
        if (++nCounter == nIndex) {
            return pEntry;
        }
        if (CMenuItem* pFound = FindLink(pEntry->m_children, nIndex, nCounter)) {
            return pFound;
        }
    }
    return nullptr;
}
