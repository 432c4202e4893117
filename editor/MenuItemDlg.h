// The Menu item dialog: one child entry's text, icon, link and target. The link is made from a
// link type and a value (an address with a history, a page of the project with a bookmark, an
// e-mail address or a local file); an existing link is taken apart into those when the dialog
// opens.
#pragma once

#include <afxdlgs.h>

#include "controls/IconComboBox.h"
#include "controls/URLComboBox.h"

class CSiteNode;
class CSiteStructure;

class CMenuItemDlg : public CDialog {
public:
    explicit CMenuItemDlg(CWnd* pParent = nullptr);

    // Set by the caller before DoModal; m_strText, m_strURL, m_strTarget and m_strIcon are read
    // after IDOK.
    BOOL m_bAddMode = TRUE;
    CSiteStructure* m_pSiteStructure = nullptr; // the object's; not owned
    CSiteNode* m_pCurrentPage = nullptr;        // the page the host is editing, if any
    CString m_strText;
    CString m_strIcon;
    CString m_strURL;
    CString m_strPageName;
    int m_nLinkType = 0;
    CString m_strTarget;
    int m_nTargetType = -1;
    CString m_strFileName;

    CIconComboBox m_comboIcon;
    CURLComboBox m_comboURL;
    CComboBox m_comboTargetType;
    CComboBox m_comboBookmark;

    // The first node below the root, depth first in document order, whose "current_page" is
    // "true" / whose "name" is lpszName; both ignore case. Null when there is none.
    CSiteNode* FindCurrentPage();
    CSiteNode* FindPageByName(LPCTSTR lpszName);
    // The bookmark list: an empty item, then the names of pNode's "bookmark" children. Without
    // pNode the current page's; without either the list stays as it is.
    void FillBookmarks(CSiteNode* pNode);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnTextChanged();
    afx_msg void OnLinkTypeChanged();
    afx_msg void OnSelectPage();
    afx_msg void OnTargetTypeChanged();
    afx_msg void OnBookmarkChanged();
    afx_msg void OnSelChangeIcon();
    afx_msg void OnBrowse();

    DECLARE_MESSAGE_MAP()

private:
    // Which value controls show, which are enabled, and the label of the link row.
    enum class Layout { External, Page, Email, File, Action };
    void ShowLayout(Layout layout);
    void EnableTargetControls(BOOL bEnable);
    void EnableTargetValue();
    void UpdateOKButton();
};
