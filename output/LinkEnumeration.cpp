// The menu's links as one list for the host: every entry at every depth, each before its
// children, numbered from 0.
#include "core/OrlenthExtension.h"

int COrlenthExtension::GetURLCount() {
    int nCount = 0;
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
        nCount += 1 + GetURLCountMenu(&m_items[i]);
    }
    return nCount;
}

CString COrlenthExtension::GetURL(int nIndex) {
    int nCounter = -1;
    CMenuItem* pItem = GetMenuItem(nIndex, nCounter, nullptr);
    return pItem != nullptr ? pItem->m_strURL : CString();
}

void COrlenthExtension::SetURL(int nIndex, LPCTSTR lpszURL) {
    int nCounter = -1;
    CMenuItem* pItem = GetMenuItem(nIndex, nCounter, nullptr);
    if (pItem != nullptr) {
        pItem->m_strURL = lpszURL;
    }
}

int COrlenthExtension::GetURLCountMenu(CMenuItem* pItem) {
    int nCount = 0;
    for (INT_PTR i = 0; i < pItem->m_children.GetSize(); ++i) {
        nCount += 1 + GetURLCountMenu(&pItem->m_children[i]);
    }
    return nCount;
}

CMenuItem* COrlenthExtension::GetMenuItem(int nIndex, int& nCounter, CMenuItem* pParent) {
    CMenuItemArray& list = pParent != nullptr ? pParent->m_children : m_items;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        CMenuItem* pEntry = &list[i];
        if (++nCounter == nIndex) {
            return pEntry;
        }
        if (CMenuItem* pFound = GetMenuItem(nIndex, nCounter, pEntry)) {
            return pFound;
        }
    }
    return nullptr;
}
