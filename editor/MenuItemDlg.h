// The Menu item dialog, as the Button dialog sees it: the fields it sets before the dialog runs
// and reads after OK. The dialog itself comes with its own window; until then it opens nothing
// and answers IDCANCEL, so Add adds no child and Edit keeps the child as it was.
#pragma once

#include <afxdlgs.h>

class CSiteStructure;

class CMenuItemDlg {
public:
    explicit CMenuItemDlg(CWnd* pParent = nullptr) : m_pParentWnd(pParent) {}

    INT_PTR DoModal() { return IDCANCEL; }

    CSiteStructure* m_pSiteStructure = nullptr;
    BOOL m_bAddMode = TRUE;
    CString m_strText;
    CString m_strURL;
    CString m_strTarget;
    CString m_strIcon;

private:
    CWnd* m_pParentWnd;
};
