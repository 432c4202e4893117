/*
 * Drives a Win32 combo box by sending CB_ messages to m_hWnd, so items, selection and edit text
 * live in the control and nothing is cached here. Failures come back as the control's negative
 * codes, CB_ERR or CB_ERRSPACE, and are passed on unchanged. Traffic in the other direction enters
 * through OnChildNotify, which hands owner-draw messages to hooks that do nothing here.
 */
#include "afxctrl.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

namespace {
// Narrows the answer to int, which suits counts, indexes and error codes. A pointer-sized answer
// must bypass it, as GetItemData does.
int Send(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return static_cast<int>(::SendMessageW(hWnd, message, wParam, lParam));
}
LPARAM Text(LPCTSTR lpsz) {
    return reinterpret_cast<LPARAM>(lpsz);
}
} // namespace

int CComboBox::GetCount() const {
    return Send(m_hWnd, CB_GETCOUNT);
}
int CComboBox::GetCurSel() const {
    return Send(m_hWnd, CB_GETCURSEL);
}
// Passing -1 clears the selection, and the control then answers CB_ERR although nothing went
// wrong.
int CComboBox::SetCurSel(int nSelect) {
    return Send(m_hWnd, CB_SETCURSEL, nSelect);
}

// An invalid index yields CB_ERR, which looks the same as a stored value of -1.
DWORD_PTR CComboBox::GetItemData(int nIndex) const {
    return static_cast<DWORD_PTR>(::SendMessageW(m_hWnd, CB_GETITEMDATA, nIndex, 0));
}

int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
    return Send(m_hWnd, CB_SETITEMDATA, nIndex, static_cast<LPARAM>(dwItemData));
}

// The caller's buffer must hold GetLBTextLen(nIndex) + 1 characters, because the message carries
// no buffer size.
int CComboBox::GetLBText(int nIndex, LPTSTR lpszText) const {
    return Send(m_hWnd, CB_GETLBTEXT, nIndex, reinterpret_cast<LPARAM>(lpszText));
}

void CComboBox::GetLBText(int nIndex, CString& rString) const {
    int nLen = GetLBTextLen(nIndex);
    if (nLen == CB_ERR) {
        rString.Empty();
        return;
    }
    // The reported length leaves out the terminator: a text of 5 characters needs a buffer of 6.
    std::u16string buffer(static_cast<size_t>(nLen) + 1, u'\0');
    int nGot = GetLBText(nIndex, buffer.data());
    // The copied count decides the length, since the earlier one may be larger than the text. An
    // error code becomes an empty string.
    rString = CString(buffer.data(), nGot < 0 ? 0 : nGot);
}

int CComboBox::GetLBTextLen(int nIndex) const {
    return Send(m_hWnd, CB_GETLBTEXTLEN, nIndex);
}
int CComboBox::GetItemHeight(int nIndex) const {
    return Send(m_hWnd, CB_GETITEMHEIGHT, nIndex);
}

// Index -1 addresses the selection field instead of the list items.
int CComboBox::SetItemHeight(int nIndex, UINT cyItemHeight) {
    return Send(m_hWnd, CB_SETITEMHEIGHT, static_cast<WPARAM>(nIndex), MAKELPARAM(cyItemHeight, 0));
}

BOOL CComboBox::GetDroppedState() const {
    return Send(m_hWnd, CB_GETDROPPEDSTATE);
}
void CComboBox::ShowDropDown(BOOL bShowIt) {
    Send(m_hWnd, CB_SHOWDROPDOWN, bShowIt);
}
BOOL CComboBox::LimitText(int nMaxChars) {
    return Send(m_hWnd, CB_LIMITTEXT, nMaxChars);
}

// Both positions share one LPARAM, start in the low word and end in the high word: 2 and 5 travel
// as 0x00050002.
BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar) {
    return Send(m_hWnd, CB_SETEDITSEL, 0, MAKELPARAM(nStartChar, nEndChar));
}

int CComboBox::AddString(LPCTSTR lpszString) {
    return Send(m_hWnd, CB_ADDSTRING, 0, Text(lpszString));
}

// Unlike AddString, this does not sort, even in a list with the sort style. Index -1 appends.
int CComboBox::InsertString(int nIndex, LPCTSTR lpszString) {
    return Send(m_hWnd, CB_INSERTSTRING, nIndex, Text(lpszString));
}

int CComboBox::DeleteString(UINT nIndex) {
    return Send(m_hWnd, CB_DELETESTRING, nIndex);
}
void CComboBox::ResetContent() {
    Send(m_hWnd, CB_RESETCONTENT);
}

// Matches by prefix, starting after nStartAfter and wrapping round to the top; -1 searches from
// the first item.
int CComboBox::FindString(int nStartAfter, LPCTSTR lpszString) const {
    return Send(m_hWnd, CB_FINDSTRING, nStartAfter, Text(lpszString));
}

int CComboBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const {
    return Send(m_hWnd, CB_FINDSTRINGEXACT, nIndexStart, Text(lpszFind));
}

int CComboBox::SelectString(int nStartAfter, LPCTSTR lpszString) {
    return Send(m_hWnd, CB_SELECTSTRING, nStartAfter, Text(lpszString));
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT) {
    return 0;
}
void CComboBox::DeleteItem(LPDELETEITEMSTRUCT) {}

// TRUE tells the caller that the message was handled here. Messages outside these four go to the
// base class together with pResult.
BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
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
