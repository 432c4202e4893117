/*
 * Drives a Win32 list box by sending LB_ messages to m_hWnd; the control holds the strings, item
 * data, selection and scroll position. Methods pass its answers on, including the negative LB_ERR
 * and LB_ERRSPACE. Owner-draw messages arrive through OnChildNotify and are passed to hooks that
 * do nothing here.
 */
#include "afxctrl.h"

IMPLEMENT_DYNAMIC(CListBox, CWnd)

namespace {
// The int result is wide enough for indexes, counts and error codes, but not for item data on
// 64-bit Windows.
int Send(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return static_cast<int>(::SendMessageW(hWnd, message, wParam, lParam));
}
LPARAM Text(LPCTSTR lpsz) {
    return reinterpret_cast<LPARAM>(lpsz);
}
} // namespace

int CListBox::GetCount() const {
    return Send(m_hWnd, LB_GETCOUNT);
}
// In a multiple-selection list this is the item with the focus, whether or not it is selected.
int CListBox::GetCurSel() const {
    return Send(m_hWnd, LB_GETCURSEL);
}
// For single-selection lists. Index -1 removes the selection, and LB_ERR is then the normal
// answer.
int CListBox::SetCurSel(int nSelect) {
    return Send(m_hWnd, LB_SETCURSEL, nSelect);
}
int CListBox::GetTopIndex() const {
    return Send(m_hWnd, LB_GETTOPINDEX);
}
int CListBox::SetTopIndex(int nIndex) {
    return Send(m_hWnd, LB_SETTOPINDEX, nIndex);
}

// Sends directly to keep all 64 bits of a stored pointer. LB_ERR for a bad index cannot be told
// from stored data of -1.
DWORD_PTR CListBox::GetItemData(int nIndex) const {
    return static_cast<DWORD_PTR>(::SendMessageW(m_hWnd, LB_GETITEMDATA, nIndex, 0));
}

int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
    return Send(m_hWnd, LB_SETITEMDATA, nIndex, static_cast<LPARAM>(dwItemData));
}

// Nothing tells the control how large the buffer is: provide GetTextLen(nIndex) + 1 characters.
int CListBox::GetText(int nIndex, LPTSTR lpszBuffer) const {
    return Send(m_hWnd, LB_GETTEXT, nIndex, reinterpret_cast<LPARAM>(lpszBuffer));
}

// Asks for the length, then copies; a bad index leaves rString empty rather than unchanged.
void CListBox::GetText(int nIndex, CString& rString) const {
    int nLen = GetTextLen(nIndex);
    if (nLen == LB_ERR) {
        rString.Empty();
        return;
    }
    std::u16string buffer(static_cast<size_t>(nLen) + 1, u'\0');
    int nGot = GetText(nIndex, buffer.data());
    // Uses the count actually copied, because the length query may overestimate. A negative count
    // gives an empty string.
    rString = CString(buffer.data(), nGot < 0 ? 0 : nGot);
}

int CListBox::GetTextLen(int nIndex) const {
    return Send(m_hWnd, LB_GETTEXTLEN, nIndex);
}
int CListBox::GetItemHeight(int nIndex) const {
    return Send(m_hWnd, LB_GETITEMHEIGHT, nIndex);
}

int CListBox::SetItemHeight(int nIndex, UINT cyItemHeight) {
    return Send(m_hWnd, LB_SETITEMHEIGHT, nIndex, MAKELPARAM(cyItemHeight, 0));
}

int CListBox::AddString(LPCTSTR lpszItem) {
    return Send(m_hWnd, LB_ADDSTRING, 0, Text(lpszItem));
}

// Puts the item exactly at nIndex without sorting, or at the end for -1.
int CListBox::InsertString(int nIndex, LPCTSTR lpszItem) {
    return Send(m_hWnd, LB_INSERTSTRING, nIndex, Text(lpszItem));
}

// Later items move up by one, so delete several from the highest index down.
int CListBox::DeleteString(UINT nIndex) {
    return Send(m_hWnd, LB_DELETESTRING, nIndex);
}
void CListBox::ResetContent() {
    Send(m_hWnd, LB_RESETCONTENT);
}

int CListBox::FindString(int nStartAfter, LPCTSTR lpszItem) const {
    return Send(m_hWnd, LB_FINDSTRING, nStartAfter, Text(lpszItem));
}

// Compares the whole string, where FindString accepts a prefix. Both ignore case.
int CListBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const {
    return Send(m_hWnd, LB_FINDSTRINGEXACT, nIndexStart, Text(lpszFind));
}

int CListBox::SelectString(int nStartAfter, LPCTSTR lpszItem) {
    return Send(m_hWnd, LB_SELECTSTRING, nStartAfter, Text(lpszItem));
}

void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
// Zero means that two items rank equal; a sorted owner-draw list without strings needs an override
// returning -1, 0 or 1.
int CListBox::CompareItem(LPCOMPAREITEMSTRUCT) {
    return 0;
}
void CListBox::DeleteItem(LPDELETEITEMSTRUCT) {}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // Answer for the three messages whose hooks return nothing; only WM_COMPAREITEM replaces it.
    LRESULT result = TRUE;
    switch (message) {
    case WM_DRAWITEM:
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        break;
    case WM_MEASUREITEM:
        MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        break;
    case WM_COMPAREITEM:
        result = CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        break;
    case WM_DELETEITEM:
        DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
        break;
    default:
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    }
    if (pResult) {
        *pResult = result;
    }
    return TRUE;
}
