/*
 * Drives a comctl32 list view through LVM_ messages to m_hWnd, with rows and columns kept in the
 * control. Simple queries go out as plain numbers, while item and column calls fill a zeroed
 * structure whose mask names the valid fields. The data accessors and the text form of InsertItem
 * build such a structure and pass it to GetItem, SetItem or the other InsertItem.
 */
#include "afxcmn.h"

#include "sendmessage.h"

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

using ctrl::Ptr;
using ctrl::Send;

int CListCtrl::GetItemCount() const {
    return static_cast<int>(Send(m_hWnd, LVM_GETITEMCOUNT));
}

// The search leaves out nItem itself, so start with -1 to include the first row. Feeding each
// result back in with LVNI_SELECTED walks the selected rows until -1 comes back.
int CListCtrl::GetNextItem(int nItem, int nFlags) const {
    return static_cast<int>(Send(m_hWnd, LVM_GETNEXTITEM, nItem, MAKELPARAM(nFlags, 0)));
}

UINT CListCtrl::GetSelectedCount() const {
    return static_cast<UINT>(Send(m_hWnd, LVM_GETSELECTEDCOUNT));
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    // A failed lookup gives 0, just like an item whose data is 0.
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    item.lParam = static_cast<LPARAM>(dwData);
    return SetItem(&item);
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const {
    return static_cast<UINT>(Send(m_hWnd, LVM_GETITEMSTATE, nItem, nMask));
}

// Only bits set in nMask change: state 0 with mask LVIS_SELECTED deselects. Index -1 applies the
// change to every item.
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
    LVITEMW item{};
    item.state = nState;
    item.stateMask = nMask;
    return static_cast<BOOL>(Send(m_hWnd, LVM_SETITEMSTATE, nItem, Ptr(&item)));
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
    // LVM_GETITEMTEXT gives no length: grow the buffer until the text fits with room to spare.
    std::u16string buffer(256, u'\0');
    for (;;) {
        // The row travels in the message's first parameter, so only the column and the buffer are
        // filled in.
        LVITEMW item{};
        item.iSubItem = nSubItem;
        item.pszText = buffer.data();
        item.cchTextMax = static_cast<int>(buffer.size());
        int nLen = static_cast<int>(Send(m_hWnd, LVM_GETITEMTEXTW, nItem, Ptr(&item)));
        // A completely filled buffer may mean cut text, so it is not accepted. With 256
        // characters, a length of 254 returns at once, while 255 causes a second try with 512.
        if (nLen < static_cast<int>(buffer.size()) - 1) {
            return CString(buffer.data(), nLen);
        }
        buffer.assign(buffer.size() * 2, u'\0');
    }
}

// The row goes in the message itself and nSubItem picks the column, 0 being the item's own label.
BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText) {
    LVITEMW item{};
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPWSTR>(lpszText);
    return static_cast<BOOL>(Send(m_hWnd, LVM_SETITEMTEXTW, nItem, Ptr(&item)));
}

BOOL CListCtrl::GetItem(LVITEMW* pItem) const {
    return static_cast<BOOL>(Send(m_hWnd, LVM_GETITEMW, 0, Ptr(pItem)));
}

BOOL CListCtrl::SetItem(const LVITEMW* pItem) {
    return static_cast<BOOL>(Send(m_hWnd, LVM_SETITEMW, 0, Ptr(pItem)));
}

DWORD CListCtrl::GetExtendedStyle() const {
    return static_cast<DWORD>(Send(m_hWnd, LVM_GETEXTENDEDLISTVIEWSTYLE));
}

// The zero mask makes dwNewStyle replace the whole set. To add one style, combine it with
// GetExtendedStyle first. The previous styles are returned.
DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle) {
    return static_cast<DWORD>(Send(m_hWnd, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, dwNewStyle));
}

int CListCtrl::GetColumnWidth(int nCol) const {
    return static_cast<int>(Send(m_hWnd, LVM_GETCOLUMNWIDTH, nCol));
}

BOOL CListCtrl::SetColumnWidth(int nCol, int cx) {
    return static_cast<BOOL>(Send(m_hWnd, LVM_SETCOLUMNWIDTH, nCol, MAKELPARAM(cx, 0)));
}

// The list view has no count message for columns, so its header control is asked. Without a header
// the answer is 0.
int CListCtrl::GetColumnCount() const {
    auto hHeader = reinterpret_cast<HWND>(Send(m_hWnd, LVM_GETHEADER));
    return hHeader ? static_cast<int>(::SendMessageW(hHeader, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

// With bPartialOK set, a row that is partly visible already counts as visible and causes no
// scrolling.
BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK) {
    return static_cast<BOOL>(Send(m_hWnd, LVM_ENSUREVISIBLE, nItem, MAKELPARAM(bPartialOK, 0)));
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth,
                            int nSubItem) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.fmt = nFormat;
    column.pszText = const_cast<LPWSTR>(lpszColumnHeading);
    // A value of -1 means not given: the mask bit stays clear and the control ignores the field.
    // The same holds for nSubItem below.
    if (nWidth != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return static_cast<int>(Send(m_hWnd, LVM_INSERTCOLUMNW, nCol, Ptr(&column)));
}

BOOL CListCtrl::DeleteColumn(int nCol) {
    return static_cast<BOOL>(Send(m_hWnd, LVM_DELETECOLUMN, nCol));
}

// Returns the index the row really got, which can differ from nItem in a sorted list, or -1 on
// failure.
int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = nItem;
    item.pszText = const_cast<LPWSTR>(lpszItem);
    return InsertItem(&item);
}

int CListCtrl::InsertItem(const LVITEMW* pItem) {
    return static_cast<int>(Send(m_hWnd, LVM_INSERTITEMW, 0, Ptr(pItem)));
}

// Rows below move up by one, so indexes kept by the caller go stale.
BOOL CListCtrl::DeleteItem(int nItem) {
    return static_cast<BOOL>(Send(m_hWnd, LVM_DELETEITEM, nItem));
}

BOOL CListCtrl::DeleteAllItems() {
    return static_cast<BOOL>(Send(m_hWnd, LVM_DELETEALLITEMS));
}
