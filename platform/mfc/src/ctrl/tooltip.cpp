// CToolTipCtrl over comctl32's tooltip control.
#include "afxcmn.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) {
    // WS_POPUP is added whatever the caller passes. A null parent is allowed and gives a tooltip
    // without an owner.
    return CreateEx(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr,
                    nullptr);
}

// Registers either a rectangle in the client area of pWnd or, when lpRectTool is null, the whole
// window. TTF_SUBCLASS is not set, so the tooltip sees mouse messages only through RelayEvent.
BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
    TTTOOLINFOW ti{};
    // The control tells versions of the structure apart by this size.
    ti.cbSize = sizeof(ti);
    ti.hwnd = pWnd->GetSafeHwnd();
    ti.uId = nIDTool;
    if (lpRectTool != nullptr) {
        ti.rect = *lpRectTool;
    } else {
        // The whole window is the tool: the control identifies it by its handle.
        ti.uFlags = TTF_IDISHWND;
        // With TTF_IDISHWND, uId holds the window and hwnd its parent, which gets the
        // notifications; nIDTool is not used.
        ti.hwnd = ::GetParent(pWnd->GetSafeHwnd());
        ti.uId = reinterpret_cast<UINT_PTR>(pWnd->GetSafeHwnd());
    }
    // The control copies the text.
    ti.lpszText = const_cast<LPWSTR>(lpszText);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool) {
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    ti.hwnd = pWnd->GetSafeHwnd();
    ti.uId = nIDTool;
    SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

int CToolTipCtrl::GetToolCount() const {
    return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT));
}

// Must be given the mouse messages of the tools' windows, or no tip appears.
void CToolTipCtrl::RelayEvent(LPMSG lpMsg) {
    SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(lpMsg));
}

// Switching off hides tips but keeps the registered tools.
void CToolTipCtrl::Activate(BOOL bActivate) {
    SendMessage(TTM_ACTIVATE, bActivate);
}
