// The Button dialog: one top-level entry's text, icon, active flag and drop-down entries.
#pragma once

#include <afxcmn.h>
#include <afxdlgs.h>

#include "controls/IconComboBox.h"
#include "model/MenuItem.h"

class CSiteStructure;

class CMenuButtonDlg : public CDialog {
public:
    explicit CMenuButtonDlg(CWnd* pParent = nullptr);

    // Set by the caller before DoModal, read after IDOK.
    CSiteStructure* m_pSiteStructure = nullptr;
    CString m_strText;
    CString m_strIcon;
    int m_bActive = 0;
    CMenuItemArray m_children;

    CIconComboBox m_comboIcon;
    CListCtrl m_listItems; // each row owns a CMenuItem, its item data

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnAdd();
    afx_msg void OnEdit();
    afx_msg void OnRemove();
    afx_msg void OnRemoveAll();
    afx_msg void OnMoveUp();
    afx_msg void OnMoveDown();
    afx_msg void OnSelChangeIcon();
    afx_msg void OnDeleteItemList(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDblClkList(NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

private:
    // Inserts a row that takes ownership of pEntry; answers its index.
    int InsertRow(int nIndex, CMenuItem* pEntry);
    CMenuItem* RowEntry(int nRow) const;
    void MoveRow(int nFrom, int nTo);
};
