/*
 * Edits a working list of top-level menu entries, shown as rows of a list box whose row i stands
 * for m_items[i]. Each handler changes the row and the entry together, because the selected row
 * number is used directly as the array index. Adding and editing go through a modal Button dialog
 * that works on copies, and its values are taken over only on OK. The list box exists for these
 * handlers only once the base OnInitDialog has run the data exchange.
 */
#include "editor/GeneralPage.h"

#include "editor/MenuButtonDlg.h"
#include "model/ModuleInstance.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CGeneralPage, CPropertyPage)
ON_BN_CLICKED(IDC_ADD_ITEM, &CGeneralPage::OnAdd)
ON_BN_CLICKED(IDC_EDIT_ITEM, &CGeneralPage::OnEdit)
ON_LBN_DBLCLK(IDC_ITEM_LIST, &CGeneralPage::OnEdit)
ON_BN_CLICKED(IDC_REMOVE_ITEM, &CGeneralPage::OnRemove)
ON_BN_CLICKED(IDC_MOVE_UP, &CGeneralPage::OnMoveUp)
ON_BN_CLICKED(IDC_MOVE_DOWN, &CGeneralPage::OnMoveDown)
ON_BN_CLICKED(IDC_COPY_MENU, &CGeneralPage::OnCopy)
ON_BN_CLICKED(IDC_PASTE_MENU, &CGeneralPage::OnPaste)
END_MESSAGE_MAP()

CGeneralPage::CGeneralPage() : CPropertyPage(IDD_GENERAL_PAGE) {}

// Help is an extra step: the notification still goes on to the base class, which handles the
// page's other notifications too.
BOOL CGeneralPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (reinterpret_cast<NMHDR*>(lParam)->code == PSN_HELP) {
        OpenHelpDocument();
    }
    return CPropertyPage::OnNotify(wParam, lParam, pResult);
}

void CGeneralPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ITEM_LIST, m_listItems);
}

BOOL CGeneralPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    // Thousands of rows go in far faster without a repaint after each.
    m_listItems.SetRedraw(FALSE);
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
        m_listItems.AddString(m_items[i].m_strText);
    }
    m_listItems.SetRedraw(TRUE);
    // With no rows this call fails and leaves nothing selected, which the handlers check for.
    m_listItems.SetCurSel(0);
    UpdatePasteButton();
    return TRUE;
}

void CGeneralPage::OnOK() {
    // Nothing is gathered here, since each handler has already brought m_items up to date.
    CPropertyPage::OnOK();
}

void CGeneralPage::OnAdd() {
    CMenuButtonDlg dlg;
    dlg.m_pSiteStructure = m_pSiteStructure;
    dlg.m_strText = u"Button";
    if (dlg.DoModal() != IDOK) {
        return;
    }
    CMenuItem item;
    item.m_strText = dlg.m_strText;
    item.m_bActive = dlg.m_bActive;
    item.m_strIcon = dlg.m_strIcon;
    item.m_children = dlg.m_children;
    m_items.Add(item);
    // The new row lands at the end, like the new entry, only while the list box is unsorted. A
    // sorting style would break the match between rows and entries.
    int nRow = m_listItems.AddString(item.m_strText);
    m_listItems.SetCurSel(nRow);
}

void CGeneralPage::OnEdit() {
    int nRow = m_listItems.GetCurSel();
    // GetCurSel gives -1 when no row is selected.
    if (nRow < 0 || nRow >= m_items.GetSize()) {
        return;
    }
    // The reference points into m_items while the dialog runs, so nothing may resize the array
    // before the last assignment below.
    CMenuItem& item = m_items[nRow];
    CMenuButtonDlg dlg;
    dlg.m_pSiteStructure = m_pSiteStructure;
    dlg.m_strText = item.m_strText;
    dlg.m_strIcon = item.m_strIcon;
    dlg.m_bActive = item.m_bActive;
    dlg.m_children = item.m_children;
    if (dlg.DoModal() != IDOK) {
        return;
    }
    m_listItems.DeleteString(static_cast<UINT>(nRow));
    m_listItems.InsertString(nRow, dlg.m_strText);
    // Only these four fields are written back; the entry's own link and target are not passed to
    // the dialog and stay as they were.
    item.m_strText = dlg.m_strText;
    item.m_strIcon = dlg.m_strIcon;
    item.m_bActive = dlg.m_bActive;
    item.m_children = dlg.m_children;
}

void CGeneralPage::OnRemove() {
    int nRow = m_listItems.GetCurSel();
    if (nRow < 0 || nRow >= m_items.GetSize()) {
        return;
    }
    m_listItems.DeleteString(static_cast<UINT>(nRow));
    m_items.RemoveAt(nRow);
}

void CGeneralPage::SwapEntries(int nFirst, int nSecond) {
    CMenuItem temp = m_items[nFirst];
    m_items[nFirst] = m_items[nSecond];
    m_items[nSecond] = temp;
}

void CGeneralPage::OnMoveUp() {
    int nRow = m_listItems.GetCurSel();
    if (nRow <= 0 || nRow >= m_items.GetSize()) {
        return;
    }
    // With row 2 selected, entries 1 and 2 trade places, row 1 is deleted so the selected row
    // slides up to 1, and the old entry 1 is inserted at 2.
    SwapEntries(nRow - 1, nRow);
    // The row above leaves and comes back below: the moved row keeps the selection.
    m_listItems.DeleteString(static_cast<UINT>(nRow - 1));
    m_listItems.InsertString(nRow, m_items[nRow].m_strText);
}

void CGeneralPage::OnMoveDown() {
    int nRow = m_listItems.GetCurSel();
    // The last row has nothing below it to trade with. For row 1, row 2 is deleted and its text
    // inserted at 1, which pushes the moved row down to 2.
    if (nRow < 0 || nRow >= m_listItems.GetCount() - 1 || nRow + 1 >= m_items.GetSize()) {
        return;
    }
    SwapEntries(nRow, nRow + 1);
    m_listItems.DeleteString(static_cast<UINT>(nRow + 1));
    m_listItems.InsertString(nRow, m_items[nRow].m_strText);
}
