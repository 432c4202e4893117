// The modal loop that dialogs and property sheets share, and their owner while it runs.
#include "afxwin.h"

#include "tempmaps.h"

int CWnd::RunModalLoop() {
    bool shown = (GetStyle() & WS_VISIBLE) != 0;
    bool idle = true;
    HWND hWndOwner = ::GetWindow(m_hWnd, GW_OWNER);
    MSG msg{};
    while (ContinueModal()) {
        while (idle && !::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            // Shown once its first messages are handled, so that it appears complete.
            if (!shown) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                shown = true;
            }
            if (hWndOwner != nullptr) {
                ::SendMessageW(hWndOwner, WM_ENTERIDLE, MSGF_DIALOGBOX,
                               reinterpret_cast<LPARAM>(m_hWnd));
            }
            AfxLockTempMaps();
            AfxUnlockTempMaps(TRUE);
            idle = false;
        }
        if (!ContinueModal()) {
            break;
        }
        if (::GetMessageW(&msg, nullptr, 0, 0) <= 0) {
            // WM_QUIT: the application is ending; the loop that follows must see it too.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!WalkPreTranslateTree(m_hWnd, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        // Idle time comes again after real work, not after the timer and paint messages that
        // idle time itself may cause.
        if (msg.message != WM_TIMER && msg.message != WM_PAINT && msg.message != 0x0118) {
            idle = true;
        }
    }
    return m_nModalResult;
}

BOOL CWnd::ContinueModal() {
    return m_bContinueModal;
}

void CWnd::EndModalLoop(int nResult) {
    if (m_bContinueModal) {
        m_bContinueModal = FALSE;
        m_nModalResult = nResult;
        ::PostMessageW(m_hWnd, WM_NULL, 0, 0);
    }
}

BOOL CWnd::IsOwnInput(const MSG* pMsg) const {
    bool input = (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) ||
                 (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST);
    return input && m_hWnd != nullptr && (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd));
}

BOOL CWnd::DisableModalOwner(HWND hWndOwner) {
    if (hWndOwner == nullptr || !::IsWindowEnabled(hWndOwner)) {
        return FALSE;
    }
    ::EnableWindow(hWndOwner, FALSE);
    return TRUE;
}

void CWnd::ReturnToModalOwner(HWND hWndOwner, BOOL bEnable) {
    if (m_hWnd != nullptr) {
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    if (bEnable) {
        ::EnableWindow(hWndOwner, TRUE);
    }
    if (hWndOwner != nullptr && m_hWnd != nullptr && ::GetActiveWindow() == m_hWnd) {
        ::SetActiveWindow(hWndOwner);
    }
}
