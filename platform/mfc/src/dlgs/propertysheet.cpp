/*
 * Runs a comctl32 property sheet as a modal dialog, although the sheet itself is created modeless.
 * The pages stay in a list of pointers that the sheet does not delete. Until a window exists,
 * calls change only the list and the stored header; afterwards they are also sent to the window as
 * PSM messages. DoModal turns the list into page descriptors, creates the window, which
 * SheetCallback attaches on the way, runs the message loop, reads the result and destroys the
 * window.
 */
#include "afxdlgs.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

namespace {
// The sheet being created on this thread, for the callback that sees its window first.
thread_local CPropertySheet* t_pSheetInCreation = nullptr;
} // namespace

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_strCaption(pszCaption), m_pParentWnd(pParentWnd) {
    m_psh.dwSize = sizeof(m_psh);
    m_psh.dwFlags = PSH_PROPSHEETPAGE | PSH_USECALLBACK;
    m_psh.nStartPage = iSelectPage;
}

// Lets go of a window that is still attached, so that it is not left tied to a dead object.
CPropertySheet::~CPropertySheet() {
    if (m_hWnd != nullptr) {
        Detach();
    }
}

void CPropertySheet::AddPage(CPropertyPage* pPage) {
    m_pages.push_back(pPage);
    if (m_hWnd != nullptr) {
        // A copy is filled in, so the page's own descriptor stays as its constructor set it.
        // PageDlgProc finds the page object through lParam.
        PROPSHEETPAGEW psp = pPage->m_psp;
        psp.pfnDlgProc = CPropertyPage::PageDlgProc;
        psp.lParam = reinterpret_cast<LPARAM>(pPage);
        psp.hInstance = AfxFindResourceHandle(psp.pszTemplate, RT_DIALOG);
        HPROPSHEETPAGE hPage = ::CreatePropertySheetPageW(&psp);
        ::SendMessageW(m_hWnd, PSM_ADDPAGE, 0, reinterpret_cast<LPARAM>(hPage));
    }
}

void CPropertySheet::RemovePage(CPropertyPage* pPage) {
    // The same index serves the window and the list, so both must keep their pages in the same
    // order.
    int nPage = GetPageIndex(pPage);
    if (nPage < 0) {
        return;
    }
    if (m_hWnd != nullptr) {
        ::SendMessageW(m_hWnd, PSM_REMOVEPAGE, static_cast<WPARAM>(nPage), 0);
    }
    m_pages.erase(m_pages.begin() + nPage);
}

int CPropertySheet::GetPageCount() const {
    return static_cast<int>(m_pages.size());
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const {
    // The range is tested before the cast, so the -1 of GetPageIndex gives nullptr rather than a
    // huge index.
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<size_t>(nPage)] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const {
    auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
    return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

CPropertyPage* CPropertySheet::GetActivePage() const {
    if (m_hWnd == nullptr) {
        return nullptr;
    }
    auto hPage = reinterpret_cast<HWND>(::SendMessageW(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0));
    for (CPropertyPage* pPage : m_pages) {
        // A page that was never shown has no window. Without the test on hPage its null handle
        // would match a null answer.
        if (hPage != nullptr && pPage->GetSafeHwnd() == hPage) {
            return pPage;
        }
    }
    return nullptr;
}

int CPropertySheet::GetActiveIndex() const {
    if (m_hWnd == nullptr) {
        // Before the window exists this is the page to start with; afterwards it is -1 when no
        // page is active.
        return static_cast<int>(m_psh.nStartPage);
    }
    return GetPageIndex(GetActivePage());
}

BOOL CPropertySheet::SetActivePage(int nPage) {
    if (m_hWnd == nullptr) {
        m_psh.nStartPage = static_cast<UINT>(nPage);
        return TRUE;
    }
    return static_cast<BOOL>(::SendMessageW(m_hWnd, PSM_SETCURSEL, static_cast<WPARAM>(nPage), 0));
}

void CPropertySheet::SetTitle(LPCTSTR lpszText, UINT nStyle) {
    m_strCaption = lpszText;
    // Only the PSH_PROPTITLE bit is taken from nStyle; the other header flags stay.
    m_psh.dwFlags = (m_psh.dwFlags & ~static_cast<DWORD>(PSH_PROPTITLE)) | (nStyle & PSH_PROPTITLE);
    if (m_hWnd != nullptr) {
        ::SendMessageW(m_hWnd, PSM_SETTITLEW, nStyle, reinterpret_cast<LPARAM>(lpszText));
    }
}

void CPropertySheet::PressButton(int nButton) {
    if (m_hWnd != nullptr) {
        ::SendMessageW(m_hWnd, PSM_PRESSBUTTON, static_cast<WPARAM>(nButton), 0);
    }
}

int CALLBACK CPropertySheet::SheetCallback(HWND hWnd, UINT message, LPARAM) {
    // The callback is given no object pointer, hence the thread's variable. It is cleared at once,
    // so a window is attached only once.
    if (message == PSCB_INITIALIZED && t_pSheetInCreation != nullptr) {
        t_pSheetInCreation->Attach(hWnd);
        t_pSheetInCreation = nullptr;
    }
    return 0;
}

INT_PTR CPropertySheet::DoModal() {
    std::vector<PROPSHEETPAGEW> pages;
    pages.reserve(m_pages.size());
    for (CPropertyPage* pPage : m_pages) {
        PROPSHEETPAGEW psp = pPage->m_psp;
        psp.dwSize = sizeof(psp);
        psp.pfnDlgProc = CPropertyPage::PageDlgProc;
        psp.lParam = reinterpret_cast<LPARAM>(pPage);
        psp.hInstance = AfxFindResourceHandle(psp.pszTemplate, RT_DIALOG);
        pages.push_back(psp);
    }

    HWND hWndTop = nullptr;
    HWND hWndOwner =
        GetSafeOwner_(m_pParentWnd != nullptr ? m_pParentWnd->GetSafeHwnd() : nullptr, &hWndTop);
    // The stored header stays untouched, so a later DoModal starts from the same settings.
    PROPSHEETHEADERW psh = m_psh;
    psh.dwSize = sizeof(psh);
    // Modeless, so that the messages go through our loop rather than comctl32's.
    psh.dwFlags |= PSH_PROPSHEETPAGE | PSH_USECALLBACK | PSH_MODELESS;
    psh.pfnCallback = SheetCallback;
    psh.hwndParent = hWndOwner;
    psh.hInstance = AfxGetResourceHandle();
    psh.pszCaption = m_strCaption;
    psh.nPages = static_cast<UINT>(pages.size());
    psh.ppsp = pages.data();
    for (CPropertyPage* pPage : m_pages) {
        // Set for each run, because every run creates the page windows anew and OnInitDialog fills
        // them.
        pPage->m_bFirstSetActive = TRUE;
    }

    BOOL bEnableOwner = DisableModalOwner(hWndOwner);
    // Stays -1 when the sheet cannot be created.
    m_nModalResult = -1;
    m_bContinueModal = TRUE;
    // Must be set before PropertySheetW, which calls back while it runs, and cleared after it so
    // that a failed creation leaves no pointer behind.
    t_pSheetInCreation = this;
    auto hSheet = reinterpret_cast<HWND>(::PropertySheetW(&psh));
    t_pSheetInCreation = nullptr;
    if (hSheet != nullptr && hSheet != reinterpret_cast<HWND>(-1)) {
        if (m_hWnd == nullptr) {
            Attach(hSheet);
        }
        RunModalLoop();
        // A sheet that ended itself says how: 1 (or a restart request) after OK, 0 after Cancel.
        // Ended by EndModalLoop, it answers what that was told.
        if (SendMessage(PSM_GETCURRENTPAGEHWND) == 0) {
            m_nModalResult = SendMessage(PSM_GETRESULT) > 0 ? IDOK : IDCANCEL;
        }
    }
    m_bContinueModal = FALSE;
    // The owner is enabled before the sheet is destroyed; a disabled owner could not take the
    // activation, and another program's window might come forward.
    ReturnToModalOwner(hWndOwner, bEnableOwner);
    if (hWndTop != nullptr) {
        ::EnableWindow(hWndTop, TRUE);
    }
    DestroyWindow();
    return m_nModalResult;
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg) {
    // A true result means that the sheet has handled the key or click as dialog input, so it must
    // not be dispatched again.
    return IsOwnInput(pMsg) && SendMessage(PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(pMsg));
}

BOOL CPropertySheet::ContinueModal() {
    // After OK or Cancel a modeless sheet stays alive but reports no current page, which is the
    // sign to leave the loop.
    return CWnd::ContinueModal() && SendMessage(PSM_GETCURRENTPAGEHWND) != 0;
}
