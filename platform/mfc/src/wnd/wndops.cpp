// CWnd's members that pass straight to user32, and CPaintDC.
#include "afxwin.h"

#include "afxdx.h"

#include "notifylockout.h"

// Wraps user32 calls on a window's m_hWnd and turns returned handles back into CWnd, CFont or CDC
// pointers through FromHandle. A few members do more than forward: they choose a dialog's owner,
// change style bits, fetch text into a CString, centre a window or run the data exchange.
// UpdateData marks its window in the per-thread slot of AfxLockoutNotifyWindow while
// DoDataExchange runs, and puts the former value back on each way out. CPaintDC ties BeginPaint
// and EndPaint to its own lifetime, so it has to be destroyed before painting counts as finished.
IMPLEMENT_DYNAMIC(CPaintDC, CDC)

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

CWnd* CWnd::GetParent() const {
    return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::GetDlgItem(int nID) const {
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}

int CWnd::GetDlgCtrlID() const {
    return ::GetDlgCtrlID(m_hWnd);
}

CWnd* CWnd::GetFocus() {
    return FromHandle(::GetFocus());
}

CWnd* CWnd::SetFocus() {
    return FromHandle(::SetFocus(m_hWnd));
}

CWnd* CWnd::GetActiveWindow() {
    return FromHandle(::GetActiveWindow());
}

// Returns the window that may own a new popup. With pWndTop given, it may also disable the top of
// the owner chain; *pWndTop then names that window so that the caller can enable it again, and is
// null if nothing was disabled.
HWND CWnd::GetSafeOwner_(HWND hParent, HWND* pWndTop) {
    HWND hWnd = hParent;
    if (hWnd == nullptr) {
        CWnd* pMain = AfxGetMainWnd();
        hWnd = pMain != nullptr ? pMain->GetSafeHwnd() : ::GetActiveWindow();
    }
    // A popup window cannot be owned by a child window.
    while (hWnd != nullptr && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) != 0) {
        hWnd = ::GetParent(hWnd);
    }
    // ::GetParent gives the parent of a child but the owner of a popup, so this climbs the owner
    // chain. If main window M owns dialog D and hParent is D, hWnd stays D while hWndTop ends as
    // M.
    HWND hWndTop = hWnd;
    for (HWND h = hWnd; h != nullptr; h = ::GetParent(h)) {
        hWndTop = h;
    }
    // Without a parent, the main window's dialog that is up already owns the new one: owned by
    // the (disabled) main window itself, it would leave that dialog enabled and hand the
    // activation back to the main window when it closes.
    if (hParent == nullptr && hWnd != nullptr) {
        hWnd = ::GetLastActivePopup(hWnd);
    }
    if (pWndTop != nullptr) {
        *pWndTop = nullptr;
        // A top window that is the owner itself is left alone. One that is already disabled is not
        // reported, so the caller will not enable a window that something else had disabled.
        if (hWndTop != nullptr && hWndTop != hWnd && ::IsWindowEnabled(hWndTop)) {
            ::EnableWindow(hWndTop, FALSE);
            *pWndTop = hWndTop;
        }
    }
    return hWnd;
}

CWnd* CWnd::GetTopLevelParent() const {
    HWND hWnd = m_hWnd;
    // The WS_CHILD test stops the climb at the first window that is not a child; without it,
    // ::GetParent would go on from a popup to its owner. A button in dialog D owned by M yields D,
    // not M.
    for (HWND hParent = ::GetParent(hWnd);
         hParent != nullptr && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) != 0;
         hParent = ::GetParent(hWnd)) {
        hWnd = hParent;
    }
    return FromHandle(hWnd);
}

BOOL CWnd::IsWindowVisible() const {
    return ::IsWindowVisible(m_hWnd);
}

BOOL CWnd::IsWindowEnabled() const {
    return ::IsWindowEnabled(m_hWnd);
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
    return ::EnableWindow(m_hWnd, bEnable);
}

BOOL CWnd::ShowWindow(int nCmdShow) {
    return ::ShowWindow(m_hWnd, nCmdShow);
}

DWORD CWnd::GetStyle() const {
    return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE));
}

DWORD CWnd::GetExStyle() const {
    return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE));
}

// Returns TRUE only if the style bits differ afterwards; otherwise nFlags is not acted on either.
BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    DWORD style = GetStyle();
    // Removal comes before addition, so a bit in both masks ends up set: style 5 with 4 removed
    // and 4 added is still 5, and the result is FALSE.
    DWORD newStyle = (style & ~dwRemove) | dwAdd;
    if (style == newStyle) {
        return FALSE;
    }
    ::SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>(newStyle));
    // Flags such as SWP_FRAMECHANGED make the window recompute its frame, which user32 does not do
    // on a style change alone.
    if (nFlags != 0) {
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    }
    return TRUE;
}

void CWnd::SetWindowText(LPCTSTR lpszString) {
    ::SetWindowTextW(m_hWnd, lpszString);
}

void CWnd::GetWindowText(CString& rString) const {
    int n = ::GetWindowTextLengthW(m_hWnd);
    LPTSTR buffer = rString.GetBuffer(n + 1);
    // The length asked for beforehand can exceed what is copied, so the string is cut to the count
    // returned here. The extra character in the buffer is for the terminator.
    int got = ::GetWindowTextW(m_hWnd, buffer, n + 1);
    rString.ReleaseBuffer(got);
}

int CWnd::GetWindowTextLength() const {
    return ::GetWindowTextLengthW(m_hWnd);
}

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString) {
    ::SetDlgItemTextW(m_hWnd, nID, lpszString);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const {
    HWND hWndItem = ::GetDlgItem(m_hWnd, nID);
    // Emptied first, so that a missing control gives an empty string and 0 rather than the
    // caller's old text.
    rString.Empty();
    if (hWndItem == nullptr) {
        return 0;
    }
    FromHandle(hWndItem)->GetWindowText(rString);
    return rString.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) {
    ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned);
}

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
    return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) {
    ::CheckDlgButton(m_hWnd, nIDButton, nCheck);
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const {
    return ::IsDlgButtonChecked(m_hWnd, nIDButton);
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendDlgItemMessageW(m_hWnd, nID, message, wParam, lParam);
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
    ::SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(pFont->GetSafeHandle()), bRedraw);
}

CFont* CWnd::GetFont() const {
    // WM_GETFONT answers null when the control draws with the system font.
    auto hFont = reinterpret_cast<HGDIOBJ>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0));
    return static_cast<CFont*>(CGdiObject::FromHandle(hFont));
}

void CWnd::GetClientRect(LPRECT lpRect) const {
    ::GetClientRect(m_hWnd, lpRect);
}

void CWnd::GetWindowRect(LPRECT lpRect) const {
    ::GetWindowRect(m_hWnd, lpRect);
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const {
    ::ClientToScreen(m_hWnd, lpPoint);
}

// A RECT is laid out as two POINTs, so a count of 2 converts both corners in one call.
void CWnd::ClientToScreen(LPRECT lpRect) const {
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const {
    ::ScreenToClient(m_hWnd, lpPoint);
}

void CWnd::ScreenToClient(LPRECT lpRect) const {
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
    // Edges become sizes here: left 10 and right 110 give a width of 100.
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left,
               lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
    // Null is HWND_TOP to user32, so without pWndInsertAfter the window moves to the top unless
    // nFlags holds SWP_NOZORDER.
    return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy,
                          nFlags);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
    HWND hWndCenter = pAlternateOwner ? pAlternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
    RECT area{};
    // A hidden owner is no use as a reference, so the work area of the primary monitor is taken
    // instead, as when there is no owner.
    if (hWndCenter != nullptr && ::IsWindowVisible(hWndCenter)) {
        ::GetWindowRect(hWndCenter, &area);
    } else {
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    }
    RECT rect{};
    ::GetWindowRect(m_hWnd, &rect);
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    // Screen coordinates: an area from 0 to 1920 and a width of 400 give x = 760.
    int x = (area.left + area.right - width) / 2;
    int y = (area.top + area.bottom - height) / 2;
    // A child is positioned relative to its parent's client area, so the screen position must be
    // converted first.
    if (GetStyle() & WS_CHILD) {
        POINT origin{x, y};
        ::ScreenToClient(::GetParent(m_hWnd), &origin);
        x = origin.x;
        y = origin.y;
    }
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::Invalidate(BOOL bErase) {
    ::InvalidateRect(m_hWnd, nullptr, bErase);
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) {
    ::InvalidateRect(m_hWnd, lpRect, bErase);
}

void CWnd::UpdateWindow() {
    ::UpdateWindow(m_hWnd);
}

void CWnd::SetRedraw(BOOL bRedraw) {
    ::SendMessageW(m_hWnd, WM_SETREDRAW, bRedraw, 0);
}

CDC* CWnd::GetDC() {
    return CDC::FromHandle(::GetDC(m_hWnd));
}

int CWnd::ReleaseDC(CDC* pDC) {
    return ::ReleaseDC(m_hWnd, pDC->GetSafeHdc());
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
    return ::KillTimer(m_hWnd, nIDEvent);
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
    return ::MessageBoxW(m_hWnd, lpszText, lpszCaption ? lpszCaption : AfxGetAppName(), nType);
}

// Returns a reference so that callers can both read and set the slot. Each thread has its own,
// null until set.
HWND& AfxLockoutNotifyWindow() {
    thread_local HWND hWndLockout = nullptr;
    return hWndLockout;
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    // Kept so that an exchange nested inside another one restores the outer window's mark instead
    // of clearing it.
    HWND hWndOldLockout = AfxLockoutNotifyWindow();
    AfxLockoutNotifyWindow() = m_hWnd;
    BOOL bOK = TRUE;
    try {
        DoDataExchange(&dx);
    } catch (CUserException* e) {
        // The exchange has told the user and put the focus on the control at fault.
        e->Delete();
        bOK = FALSE;
    } catch (...) {
        // Other exceptions go on to the caller; without this line the slot would keep naming this
        // window after the exchange had ended.
        AfxLockoutNotifyWindow() = hWndOldLockout;
        throw;
    }
    AfxLockoutNotifyWindow() = hWndOldLockout;
    return bOK;
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd()) {
    // BeginPaint fills m_ps, which EndPaint needs again together with the same window handle;
    // hence both are members.
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC() {
    // Detached first, so that the CDC base no longer holds the handle when EndPaint gives it back.
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
}
