/*
 * Drives a comctl32 up-down control through UDM_ messages to m_hWnd, which holds position, range,
 * base and buddy window. Position and range come in two forms: the older packs 16-bit values into
 * one parameter, the one ending in 32 carries full integers.
 */
#include "afxcmn.h"

#include "sendmessage.h"

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

using ctrl::Send;

// The low word is the position; a nonzero high word reports an error.
int CSpinButtonCtrl::GetPos() const {
    return static_cast<int>(Send(m_hWnd, UDM_GETPOS));
}

int CSpinButtonCtrl::SetPos(int nPos) {
    return static_cast<int>(Send(m_hWnd, UDM_SETPOS, 0, MAKELPARAM(nPos, 0)));
}

// The flag receives nonzero on error; null means the caller does not want it.
int CSpinButtonCtrl::GetPos32(BOOL* lpbError) const {
    return static_cast<int>(Send(m_hWnd, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(lpbError)));
}

int CSpinButtonCtrl::SetPos32(int nPos) {
    return static_cast<int>(Send(m_hWnd, UDM_SETPOS32, 0, nPos));
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
    auto range = static_cast<DWORD>(Send(m_hWnd, UDM_GETRANGE));
    // The cast through short restores the sign: a lower limit of -10 arrives as 0xFFF6 and would
    // otherwise read as 65526.
    lower = static_cast<short>(HIWORD(range));
    upper = static_cast<short>(LOWORD(range));
}

void CSpinButtonCtrl::SetRange(short nLower, short nUpper) {
    // Upper goes in the low word, the reverse of the argument order: -10 to 100 is sent as
    // 0xFFF60064.
    Send(m_hWnd, UDM_SETRANGE, 0, MAKELPARAM(nUpper, nLower));
}

void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const {
    // The control writes both limits straight through the pointers.
    Send(m_hWnd, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower),
         reinterpret_cast<LPARAM>(&upper));
}

void CSpinButtonCtrl::SetRange32(int nLower, int nUpper) {
    Send(m_hWnd, UDM_SETRANGE32, static_cast<WPARAM>(nLower), nUpper);
}

CWnd* CSpinButtonCtrl::GetBuddy() const {
    return CWnd::FromHandle(reinterpret_cast<HWND>(Send(m_hWnd, UDM_GETBUDDY)));
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy) {
    auto hOld = reinterpret_cast<HWND>(
        Send(m_hWnd, UDM_SETBUDDY, reinterpret_cast<WPARAM>(pWndBuddy->GetSafeHwnd())));
    return CWnd::FromHandle(hOld);
}

int CSpinButtonCtrl::GetBase() const {
    return static_cast<int>(Send(m_hWnd, UDM_GETBASE));
}

// Accepts 10 or 16 and returns the previous base, or 0 for other values.
int CSpinButtonCtrl::SetBase(int nBase) {
    return static_cast<int>(Send(m_hWnd, UDM_SETBASE, nBase));
}

BOOL CSpinButtonCtrl::SetAccel(int nAccel, UDACCEL* pAccel) {
    return static_cast<BOOL>(Send(m_hWnd, UDM_SETACCEL, nAccel, reinterpret_cast<LPARAM>(pAccel)));
}
