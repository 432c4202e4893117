// CDialog: dialogs made from templates in the resources, the modal loop and its end.
#include "afxwin.h"

#include "tempmaps.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCEW(nIDTemplate)), m_nIDHelp(nIDTemplate),
      m_pParentWnd(pParentWnd) {}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd) {}

INT_PTR CALLBACK CDialog::DialogProc(HWND hWnd, UINT message, WPARAM, LPARAM) {
    // Every other message has been through the message map before the dialog manager sees it.
    if (message != WM_INITDIALOG) {
        return FALSE;
    }
    auto* pDialog = dynamic_cast<CDialog*>(FromHandlePermanent(hWnd));
    return pDialog != nullptr ? pDialog->OnInitDialog() : TRUE;
}

BOOL CDialog::CreateFromTemplate(HWND hWndParent) {
    HINSTANCE hInstance = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
    HRSRC hResource = ::FindResourceW(hInstance, m_lpszTemplateName, RT_DIALOG);
    HGLOBAL hTemplate = hResource ? ::LoadResource(hInstance, hResource) : nullptr;
    auto* pTemplate = static_cast<LPCDLGTEMPLATEW>(hTemplate ? ::LockResource(hTemplate) : nullptr);
    if (pTemplate == nullptr) {
        return FALSE;
    }
    HookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParamW(hInstance, pTemplate, hWndParent, &DialogProc, 0);
    UnhookWindowCreate();
    return hWnd != nullptr && m_hWnd == hWnd;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    m_lpszTemplateName = MAKEINTRESOURCEW(nIDTemplate);
    m_pParentWnd = pParentWnd;
    return CreateFromTemplate(pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr);
}

INT_PTR CDialog::DoModal() {
    HWND hWndTop = nullptr;
    HWND hWndParent =
        GetSafeOwner_(m_pParentWnd != nullptr ? m_pParentWnd->GetSafeHwnd() : nullptr, &hWndTop);
    // The owner waits, disabled, as it does for DialogBox.
    bool enableParent = false;
    if (hWndParent != nullptr && ::IsWindowEnabled(hWndParent)) {
        ::EnableWindow(hWndParent, FALSE);
        enableParent = true;
    }
    m_nModalResult = -1;
    m_bContinueModal = TRUE;
    if (CreateFromTemplate(hWndParent) && m_bContinueModal) {
        RunModalLoop();
    }
    m_bContinueModal = FALSE;
    if (m_hWnd != nullptr) {
        // Hidden before the owner comes back, so that the owner does not flash behind it.
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    if (enableParent) {
        ::EnableWindow(hWndParent, TRUE);
    }
    if (hWndParent != nullptr && m_hWnd != nullptr && ::GetActiveWindow() == m_hWnd) {
        ::SetActiveWindow(hWndParent);
    }
    if (hWndTop != nullptr) {
        ::EnableWindow(hWndTop, TRUE);
    }
    DestroyWindow();
    return m_nModalResult;
}

int CDialog::RunModalLoop() {
    m_bInModalLoop = TRUE;
    bool shown = (GetStyle() & WS_VISIBLE) != 0;
    bool idle = true;
    HWND hWndOwner = ::GetWindow(m_hWnd, GW_OWNER);
    MSG msg{};
    while (m_bContinueModal) {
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
        if (!m_bContinueModal) {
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
    m_bInModalLoop = FALSE;
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult) {
    if (m_bContinueModal) {
        m_bContinueModal = FALSE;
        m_nModalResult = nResult;
        // Wakes the modal loop, which may be waiting for a message.
        ::PostMessageW(m_hWnd, WM_NULL, 0, 0);
    }
    ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::OnInitDialog() {
    // The lists hold the template's strings before the members are shown in them.
    if (!ExecuteDlgInit(m_lpszTemplateName)) {
        EndDialog(-1);
        return FALSE;
    }
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) {
        return; // the exchange refused a value and the user has been told
    }
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
    bool input = (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) ||
                 (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST);
    if (!input || m_hWnd == nullptr || (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))) {
        return FALSE;
    }
    return ::IsDialogMessageW(m_hWnd, pMsg);
}
