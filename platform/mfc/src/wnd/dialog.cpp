// CDialog: dialogs made from templates in the resources, run modally or modeless, and their end.
#include "afxwin.h"

// Builds a window from a dialog template and runs it modeless, through Create, or modally, through
// DoModal. Both go through CreateFromTemplate, where the creation hook ties the new window to this
// object before WM_INITDIALOG arrives, so that DialogProc can find the object and call
// OnInitDialog. A modal run then handles messages until EndDialog stores a result and clears the
// continue flag.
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
    BOOL bEnableParent = DisableModalOwner(hWndParent);
    // Stays the return value if the template cannot be loaded or the window cannot be created,
    // since no EndDialog runs then.
    m_nModalResult = -1;
    // Set before creation: OnInitDialog runs inside CreateFromTemplate and may already call
    // EndDialog, in which case ContinueModal is false and the loop is skipped.
    m_bContinueModal = TRUE;
    if (CreateFromTemplate(hWndParent) && ContinueModal()) {
        RunModalLoop();
    }
    m_bContinueModal = FALSE;
    // The owner is enabled again while the dialog still exists. Destroying the active dialog first
    // would let Windows activate some other application's window.
    ReturnToModalOwner(hWndParent, bEnableParent);
    if (hWndTop != nullptr) {
        ::EnableWindow(hWndTop, TRUE);
    }
    DestroyWindow();
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult) {
    EndModalLoop(nResult);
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

// Keyboard and mouse messages for the dialog or its children go to IsDialogMessageW, which gives
// Tab, Enter and Esc their dialog meaning; TRUE means the message is used up.
BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
    return IsOwnInput(pMsg) && ::IsDialogMessageW(m_hWnd, pMsg);
}
