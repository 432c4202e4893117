// The sheet's first page: the menu's top-level entries, edited one by one in the Button dialog.
#pragma once

#include <afxdlgs.h>

#include "model/MenuItem.h"

class CSiteStructure;

class CGeneralPage : public CPropertyPage {
public:
    CGeneralPage();

    CSiteStructure* m_pSiteStructure = nullptr; // the object's; handed on to the Button dialogs
    CListBox m_listItems;
    CMenuItemArray m_items; // row i of m_listItems shows entry i

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnAdd();
    afx_msg void OnEdit();
    afx_msg void OnRemove();
    afx_msg void OnMoveUp();
    afx_msg void OnMoveDown();
    afx_msg void OnCopy();
    afx_msg void OnPaste();
    // Enables "&Paste" exactly when the clipboard holds a menu.
    void UpdatePasteButton();

    DECLARE_MESSAGE_MAP()

private:
    void SwapEntries(int nFirst, int nSecond);
};
