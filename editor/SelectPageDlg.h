// The Select Page dialog: the project's folders and pages as a tree under "Web Site", from which
// the user picks one page as a link's target. Resizable; remembers the last expanded folder in
// the host's profile.
#pragma once

#include <afxcmn.h>

#include <unordered_map>

#include "controls/ResizableDialog.h"

class CSiteNode;
class CSiteStructure;

class CSelectPageDlg : public CResizableDialog {
public:
    explicit CSelectPageDlg(CWnd* pParent = nullptr);
    ~CSelectPageDlg() override;
    CSelectPageDlg(const CSelectPageDlg&) = delete;
    CSelectPageDlg& operator=(const CSelectPageDlg&) = delete;

    // Set by the caller; not owned. Opening the dialog lower-cases the tags of the nodes it shows.
    CSiteStructure* m_pSiteStructure = nullptr;
    // Set by the caller: the page to preselect, empty or the page box's prompt for none.
    CString m_strPageName;
    // The chosen page after IDOK; null at start.
    CSiteNode* m_pSelectedNode = nullptr;

    CTreeCtrl m_tree;
    HICON m_hIcon = nullptr;
    CImageList m_imageList;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    const LAYOUT_TABLE_ENTRY* GetLayoutTable() const override;

    afx_msg void OnDblClkTree(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnItemExpanding(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnItemExpanded(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

private:
    void LowerCaseShownTags();
    // The items of pParent's folders and pages below hParent, unless they are there already.
    void FillChildren(HTREEITEM hParent, const CSiteNode* pParent);
    // The first item, depth first from the root, whose text equals lpszText ignoring case; the
    // items above it are built when they were not yet.
    HTREEITEM FindItem(LPCTSTR lpszText);
    CSiteNode* ItemNode(HTREEITEM hItem) const;

    // The item of each node built so far.
    std::unordered_map<const CSiteNode*, HTREEITEM> m_items;
};
