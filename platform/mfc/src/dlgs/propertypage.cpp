#include "afxdlgs.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate) {
    m_psp.dwSize = sizeof(m_psp);
    m_psp.dwFlags = PSP_DEFAULT;
    m_psp.pszTemplate = MAKEINTRESOURCEW(nIDTemplate);
    // Without a caption of its own the page takes its template's.
    if (nIDCaption != 0) {
        m_psp.dwFlags |= PSP_USETITLE;
        m_psp.pszTitle = MAKEINTRESOURCEW(nIDCaption);
    }
}

CPropertyPage::~CPropertyPage() = default;

void CPropertyPage::SetModified(BOOL bChanged) {
    HWND hSheet = ::GetParent(m_hWnd);
    if (hSheet != nullptr) {
        ::SendMessageW(hSheet, bChanged ? PSM_CHANGED : PSM_UNCHANGED,
                       reinterpret_cast<WPARAM>(m_hWnd), 0);
    }
}

void CPropertyPage::CancelToClose() {
    HWND hSheet = ::GetParent(m_hWnd);
    if (hSheet != nullptr) {
        ::SendMessageW(hSheet, PSM_CANCELTOCLOSE, 0, 0);
    }
}

BOOL CPropertyPage::OnSetActive() {
    // The first activation follows OnInitDialog, which has just shown the members.
    if (m_bFirstSetActive) {
        m_bFirstSetActive = FALSE;
    } else {
        UpdateData(FALSE);
    }
    return TRUE;
}

BOOL CPropertyPage::OnKillActive() {
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply() {
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset() {
    OnCancel();
}

BOOL CPropertyPage::OnQueryCancel() {
    return TRUE;
}

void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

BOOL CPropertyPage::PreTranslateMessage(MSG* pMsg) {
    return CWnd::PreTranslateMessage(pMsg);
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    LRESULT result = 0;
    switch (pNMHDR->code) {
    case PSN_SETACTIVE:
        result = OnSetActive() ? 0 : -1;
        break;
    case PSN_KILLACTIVE:
        // TRUE keeps the page on top: the sheet neither switches pages nor closes.
        result = OnKillActive() ? FALSE : TRUE;
        break;
    case PSN_APPLY:
        result = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        break;
    case PSN_RESET:
        OnReset();
        break;
    case PSN_QUERYCANCEL:
        result = OnQueryCancel() ? FALSE : TRUE;
        break;
    case PSN_HELP:
        break;
    default:
        return CDialog::OnNotify(wParam, lParam, pResult);
    }
    // The sheet reads the answer from the dialog's result slot as well as from the return value.
    ::SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, result);
    if (pResult) {
        *pResult = result;
    }
    return TRUE;
}

INT_PTR CALLBACK CPropertyPage::PageDlgProc(HWND hDlg, UINT message, WPARAM, LPARAM lParam) {
    if (message != WM_INITDIALOG) {
        return FALSE;
    }
    // The sheet hands the page object in the copy of PROPSHEETPAGE it was created from.
    auto* pPage =
        reinterpret_cast<CPropertyPage*>(reinterpret_cast<PROPSHEETPAGEW*>(lParam)->lParam);
    if (pPage == nullptr || !pPage->SubclassWindow(hDlg)) {
        return TRUE;
    }
    BOOL bSetFocus = TRUE;
    try {
        bSetFocus = pPage->OnInitDialog();
    } catch (CException* e) {
        e->Delete();
    }
    return bSetFocus;
}
