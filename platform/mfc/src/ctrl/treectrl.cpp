/*
 * Drives a comctl32 tree view through TVM_ messages to m_hWnd; the control owns the items, and
 * callers hold HTREEITEM handles that end with the item. Navigation methods funnel into
 * GetNextItem with different codes. Text, data, image and state accessors fill a TVITEMW, whose
 * mask names the valid fields, and pass it to GetItem or SetItem. The insert overloads likewise
 * end in the one taking a structure.
 */
#include "afxcmn.h"

#include <cstring>

#include "sendmessage.h"

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

using ctrl::Ptr;
using ctrl::Send;

namespace {
HTREEITEM Item(LRESULT lResult) {
    return reinterpret_cast<HTREEITEM>(lResult);
}
} // namespace

// Returns null when the insertion fails.
HTREEITEM CTreeCtrl::InsertItem(LPTVINSERTSTRUCTW lpInsertStruct) {
    return Item(Send(m_hWnd, TVM_INSERTITEMW, 0, Ptr(lpInsertStruct)));
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter) {
    TVINSERTSTRUCTW insert{};
    insert.hParent = hParent;
    insert.hInsertAfter = hInsertAfter;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.pszText = const_cast<LPTSTR>(lpszItem);
    insert.item.iImage = nImage;
    insert.item.iSelectedImage = nSelectedImage;
    return InsertItem(&insert);
}

// Leaves the image bits out of the mask, so the control uses its default image.
HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter) {
    TVINSERTSTRUCTW insert{};
    insert.hParent = hParent;
    insert.hInsertAfter = hInsertAfter;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<LPTSTR>(lpszItem);
    return InsertItem(&insert);
}

// Removes the item's whole subtree too; handles to any of those items become invalid.
BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem) {
    return static_cast<BOOL>(Send(m_hWnd, TVM_DELETEITEM, 0, Ptr(hItem)));
}

BOOL CTreeCtrl::DeleteAllItems() {
    // TVI_ROOT is the invisible parent of the top-level items, so deleting it empties the tree.
    return DeleteItem(TVI_ROOT);
}

UINT CTreeCtrl::GetCount() const {
    return static_cast<UINT>(Send(m_hWnd, TVM_GETCOUNT));
}

// The common step behind the navigation methods. Null means there is no such item, which ends a
// walk along siblings or up through parents.
HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM hItem, UINT nCode) const {
    return Item(Send(m_hWnd, TVM_GETNEXTITEM, nCode, Ptr(hItem)));
}

HTREEITEM CTreeCtrl::GetRootItem() const {
    // The root code needs no starting item, hence null. The same goes for the selected and first
    // visible items.
    return GetNextItem(nullptr, TVGN_ROOT);
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM hItem) const {
    return GetNextItem(hItem, TVGN_CHILD);
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM hItem) const {
    return GetNextItem(hItem, TVGN_NEXT);
}

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM hItem) const {
    return GetNextItem(hItem, TVGN_PREVIOUS);
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM hItem) const {
    return GetNextItem(hItem, TVGN_PARENT);
}

HTREEITEM CTreeCtrl::GetSelectedItem() const {
    return GetNextItem(nullptr, TVGN_CARET);
}

HTREEITEM CTreeCtrl::GetFirstVisibleItem() const {
    return GetNextItem(nullptr, TVGN_FIRSTVISIBLE);
}

// Reads the control's child flag, not the child list: an application can set it before adding
// children, to show the expand button. A failed query counts as no children.
BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const {
    TVITEMW item{};
    item.mask = TVIF_HANDLE | TVIF_CHILDREN;
    item.hItem = hItem;
    return GetItem(&item) && item.cChildren != 0;
}

BOOL CTreeCtrl::GetItem(TVITEMW* pItem) const {
    return static_cast<BOOL>(Send(m_hWnd, TVM_GETITEMW, 0, Ptr(pItem)));
}

BOOL CTreeCtrl::SetItem(TVITEMW* pItem) {
    return static_cast<BOOL>(Send(m_hWnd, TVM_SETITEMW, 0, Ptr(pItem)));
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const {
    // The control copies at most the buffer; grow it until the text fits with room to spare.
    CString strText;
    for (int nSize = 256;; nSize *= 2) {
        TVITEMW item{};
        item.mask = TVIF_HANDLE | TVIF_TEXT;
        item.hItem = hItem;
        // The buffer is requested anew in each round, since growing the string may move it.
        item.pszText = strText.GetBufferSetLength(nSize);
        item.cchTextMax = nSize;
        if (!GetItem(&item)) {
            strText.ReleaseBuffer(0);
            return strText;
        }
        // The control may hand back its own text instead of filling the buffer.
        if (item.pszText != strText.GetString()) {
            CString strOwn(item.pszText);
            strText.ReleaseBuffer(0);
            return strOwn;
        }
        // Finds the length by looking for the terminator, as TVM_GETITEM returns only success or
        // failure.
        strText.ReleaseBuffer(-1);
        // Text that fills the buffer may have been cut: 254 characters pass in the first round,
        // 255 need the round with 512.
        if (strText.GetLength() < nSize - 1) {
            return strText;
        }
    }
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem) {
    TVITEMW item{};
    item.mask = TVIF_HANDLE | TVIF_TEXT;
    item.hItem = hItem;
    item.pszText = const_cast<LPTSTR>(lpszItem);
    return SetItem(&item);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const {
    TVITEMW item{};
    item.mask = TVIF_HANDLE | TVIF_PARAM;
    item.hItem = hItem;
    // Failure and stored data of 0 both give 0.
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData) {
    TVITEMW item{};
    item.mask = TVIF_HANDLE | TVIF_PARAM;
    item.hItem = hItem;
    item.lParam = static_cast<LPARAM>(dwData);
    return SetItem(&item);
}

// On failure both outputs keep their old values.
BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const {
    TVITEMW item{};
    item.mask = TVIF_HANDLE | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.hItem = hItem;
    if (!GetItem(&item)) {
        return FALSE;
    }
    nImage = item.iImage;
    nSelectedImage = item.iSelectedImage;
    return TRUE;
}

UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const {
    return static_cast<UINT>(Send(m_hWnd, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(hItem),
                                  static_cast<LPARAM>(nStateMask)));
}

// Only the bits in nStateMask change: state 0 with mask TVIS_BOLD turns bold off and leaves the
// rest.
BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask) {
    TVITEMW item{};
    item.mask = TVIF_HANDLE | TVIF_STATE;
    item.hItem = hItem;
    item.state = nState;
    item.stateMask = nStateMask;
    return SetItem(&item);
}

// FALSE means the item is not visible, for example under a collapsed parent. The rectangle is then
// not usable, because the handle was written into it.
BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const {
    // The message takes the item in the rectangle it fills.
    std::memcpy(lpRect, &hItem, sizeof(hItem));
    return static_cast<BOOL>(Send(m_hWnd, TVM_GETITEMRECT, bTextOnly, Ptr(lpRect)));
}

BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode) {
    return static_cast<BOOL>(Send(m_hWnd, TVM_EXPAND, nCode, Ptr(hItem)));
}

// TVGN_CARET moves the selection, TVGN_DROPHILITE marks a drop target and TVGN_FIRSTVISIBLE
// scrolls the item to the top. A null item with the first two clears the mark.
BOOL CTreeCtrl::Select(HTREEITEM hItem, UINT nCode) {
    return static_cast<BOOL>(Send(m_hWnd, TVM_SELECTITEM, nCode, Ptr(hItem)));
}

BOOL CTreeCtrl::SelectItem(HTREEITEM hItem) {
    return Select(hItem, TVGN_CARET);
}

// FALSE is not a failure: the control also answers so when it had to expand a parent or did not
// need to scroll.
BOOL CTreeCtrl::EnsureVisible(HTREEITEM hItem) {
    return static_cast<BOOL>(Send(m_hWnd, TVM_ENSUREVISIBLE, 0, Ptr(hItem)));
}

// The point is in client coordinates. Null means no item there, and the flags then tell where the
// point lies.
HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const {
    TVHITTESTINFO info{};
    info.pt = pt;
    HTREEITEM hItem = Item(Send(m_hWnd, TVM_HITTEST, 0, Ptr(&info)));
    if (pFlags != nullptr) {
        *pFlags = info.flags;
    }
    return hItem;
}

// The tree does not take ownership, and CImageList destroys its handle in its destructor, so that
// object must outlive its use here. A null pointer removes the images. The previous list is
// returned.
HIMAGELIST CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
    HIMAGELIST hImageList = pImageList != nullptr ? pImageList->GetSafeHandle() : nullptr;
    return reinterpret_cast<HIMAGELIST>(
        Send(m_hWnd, TVM_SETIMAGELIST, static_cast<WPARAM>(nImageListType), Ptr(hImageList)));
}

HIMAGELIST CTreeCtrl::GetImageList(int nImageListType) const {
    return reinterpret_cast<HIMAGELIST>(
        Send(m_hWnd, TVM_GETIMAGELIST, static_cast<WPARAM>(nImageListType)));
}
