/*
 * Edits one menu button: its text, icon, active flag and the list of its child entries. On
 * opening, each child is copied to the heap and its pointer kept as the item data of a list row,
 * so the rows own the entries while the dialog is open. Adding, editing, removing and moving touch
 * only these copies, and a row's deletion notification frees its entry. OK rebuilds m_children
 * from the rows in their order; Cancel leaves it untouched.
 */
#include "editor/MenuButtonDlg.h"

#include "editor/ListColumns.h"
#include "editor/MenuItemDlg.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CMenuButtonDlg, CDialog)
ON_BN_CLICKED(IDC_ADD_CHILD, &CMenuButtonDlg::OnAdd)
ON_BN_CLICKED(IDC_EDIT_ITEM, &CMenuButtonDlg::OnEdit)
ON_BN_CLICKED(IDC_REMOVE_CHILD, &CMenuButtonDlg::OnRemove)
ON_BN_CLICKED(IDC_REMOVE_ALL_CHILDREN, &CMenuButtonDlg::OnRemoveAll)
ON_BN_CLICKED(IDC_MOVE_UP, &CMenuButtonDlg::OnMoveUp)
ON_BN_CLICKED(IDC_MOVE_DOWN, &CMenuButtonDlg::OnMoveDown)
ON_NOTIFY(LVN_DELETEITEM, IDC_CHILD_LIST, &CMenuButtonDlg::OnDeleteItemList)
ON_NOTIFY(NM_DBLCLK, IDC_CHILD_LIST, &CMenuButtonDlg::OnDblClkList)
ON_CBN_SELCHANGE(IDC_ICON_LIST, &CMenuButtonDlg::OnSelChangeIcon)
END_MESSAGE_MAP()

CMenuButtonDlg::CMenuButtonDlg(CWnd* pParent) : CDialog(IDD_MENU_BUTTON, pParent) {}

void CMenuButtonDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ICON_LIST, m_comboIcon);
    DDX_Control(pDX, IDC_CHILD_LIST, m_listItems);
    // Text and active flag travel both ways here, into the controls on opening and back on OK. The
    // icon name does not: OnSelChangeIcon keeps it current.
    DDX_Text(pDX, IDC_BUTTON_TEXT, m_strText);
    DDX_Check(pDX, IDC_BUTTON_ACTIVE, m_bActive);
}

BOOL CMenuButtonDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The columns come before the rows, because a row's URL is the text of column 1 and needs that
    // column to exist.
    m_listItems.InsertColumn(0, u"Text", LVCFMT_LEFT);
    m_listItems.InsertColumn(1, u"URL", LVCFMT_LEFT);
    // A row entry is a whole copy of its child, grandchildren included: entries pasted from the
    // clipboard can be nested deeper than this dialog shows, and OK must not drop them.
    for (INT_PTR i = 0; i < m_children.GetSize(); ++i) {
        InsertRow(m_listItems.GetItemCount(), new CMenuItem(m_children[i]));
    }
    m_listItems.SetExtendedStyle(m_listItems.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    // Runs after the rows are in, since the widths are measured from their content as well as from
    // the headings.
    AutoSizeListColumns(m_listItems);

    m_comboIcon.MatchSelectionHeight(::GetDlgItem(m_hWnd, IDC_ICON_HEIGHT_REFERENCE));
    FillIconList(m_comboIcon, m_strIcon);
    return TRUE;
}

// Takes ownership of pEntry in every case: the new row keeps it, or it is deleted when the row
// cannot be inserted. A caller must not use the pointer after a negative result.
int CMenuButtonDlg::InsertRow(int nIndex, CMenuItem* pEntry) {
    int nRow = m_listItems.InsertItem(nIndex, pEntry->m_strText);
    if (nRow < 0) {
        delete pEntry;
        return nRow;
    }
    m_listItems.SetItemText(nRow, 1, pEntry->m_strURL);
    m_listItems.SetItemData(nRow, reinterpret_cast<DWORD_PTR>(pEntry));
    return nRow;
}

// The pointer still belongs to the row and is valid only until that row is deleted.
CMenuItem* CMenuButtonDlg::RowEntry(int nRow) const {
    return reinterpret_cast<CMenuItem*>(m_listItems.GetItemData(nRow));
}

void CMenuButtonDlg::OnSelChangeIcon() {
    int nIndex = m_comboIcon.GetCurSel();
    // Row 0 stands for no icon, and -1, meaning no selection, is treated the same way. From row 1
    // on, the row's text is the icon name.
    if (nIndex > 0) {
        m_comboIcon.GetLBText(nIndex, m_strIcon);
    } else {
        m_strIcon.Empty();
    }
}

void CMenuButtonDlg::OnAdd() {
    CMenuItemDlg dlg;
    dlg.m_pSiteStructure = m_pSiteStructure;
    dlg.m_strText = u"Link";
    if (dlg.DoModal() != IDOK) {
        return;
    }
    // Created only after OK, so a cancelled dialog leaves nothing to free.
    auto* pEntry = new CMenuItem;
    pEntry->m_strText = dlg.m_strText;
    pEntry->m_strIcon = dlg.m_strIcon;
    pEntry->m_strURL = dlg.m_strURL;
    pEntry->m_strTarget = dlg.m_strTarget;
    InsertRow(m_listItems.GetItemCount(), pEntry);
}

void CMenuButtonDlg::OnEdit() {
    int nRow = m_listItems.GetNextItem(-1, LVNI_SELECTED);
    if (nRow < 0) {
        return;
    }
    CMenuItem* pEntry = RowEntry(nRow);
    CMenuItemDlg dlg;
    dlg.m_pSiteStructure = m_pSiteStructure;
    dlg.m_bAddMode = FALSE;
    dlg.m_strText = pEntry->m_strText;
    dlg.m_strURL = pEntry->m_strURL;
    dlg.m_strTarget = pEntry->m_strTarget;
    dlg.m_strIcon = pEntry->m_strIcon;
    if (dlg.DoModal() != IDOK) {
        return;
    }
    m_listItems.SetItemText(nRow, 0, dlg.m_strText);
    m_listItems.SetItemText(nRow, 1, dlg.m_strURL);
    // Writing into the existing entry, not a new one, keeps its children, which the item dialog is
    // not given.
    pEntry->m_strText = dlg.m_strText;
    pEntry->m_strURL = dlg.m_strURL;
    pEntry->m_strTarget = dlg.m_strTarget;
    pEntry->m_strIcon = dlg.m_strIcon;
}

void CMenuButtonDlg::OnRemove() {
    int nRow = m_listItems.GetNextItem(-1, LVNI_SELECTED);
    if (nRow >= 0) {
        // The entry is not deleted here: DeleteItem sends LVN_DELETEITEM, and OnDeleteItemList
        // frees it. A delete here as well would free it twice.
        m_listItems.DeleteItem(nRow);
    }
}

void CMenuButtonDlg::OnRemoveAll() {
    // The list view sends LVN_DELETEITEM for each row here too. A handler that answered TRUE to
    // LVN_DELETEALLITEMS would suppress those messages and leak the entries.
    m_listItems.DeleteAllItems();
}

void CMenuButtonDlg::MoveRow(int nFrom, int nTo) {
    // The copy has to come first, because deleting the row frees its entry. nTo counts rows after
    // the deletion: moving row 0 of A, B, C to 1 leaves B, C and then gives B, A, C.
    auto* pCopy = new CMenuItem(*RowEntry(nFrom));
    m_listItems.DeleteItem(nFrom);
    int nRow = InsertRow(nTo, pCopy);
    if (nRow >= 0) {
        m_listItems.SetItemState(nRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
}

void CMenuButtonDlg::OnMoveUp() {
    int nRow = m_listItems.GetNextItem(-1, LVNI_SELECTED);
    // Excludes both the top row and -1, the result when nothing is selected.
    if (nRow > 0) {
        MoveRow(nRow, nRow - 1);
    }
}

void CMenuButtonDlg::OnMoveDown() {
    int nRow = m_listItems.GetNextItem(-1, LVNI_SELECTED);
    if (nRow >= 0 && nRow < m_listItems.GetItemCount() - 1) {
        MoveRow(nRow, nRow + 1);
    }
}

void CMenuButtonDlg::OnDeleteItemList(NMHDR* pNMHDR, LRESULT* pResult) {
    auto* pNMLV = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    // lParam carries the row's item data, the pointer that InsertRow stored.
    delete reinterpret_cast<CMenuItem*>(pNMLV->lParam);
    *pResult = 0;
}

void CMenuButtonDlg::OnDblClkList(NMHDR*, LRESULT* pResult) {
    // A double click on empty space does no harm, as OnEdit returns when no row is selected.
    OnEdit();
    *pResult = 0;
}

void CMenuButtonDlg::OnOK() {
    // Emptied first so that the old children do not stay in front of the rows' entries. The rows
    // keep their own copies, so a second OK gives the same list if the base class keeps the dialog
    // open.
    m_children.SetSize(0);
    for (int nRow = 0; nRow < m_listItems.GetItemCount(); ++nRow) {
        m_children.Add(*RowEntry(nRow));
    }
    CDialog::OnOK();
}
