// CWinApp: the application object, its message loop and idle time; AfxMessageBox.
#include "afxwin.h"

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

namespace {
CWinApp* g_pApp = nullptr;
}

CWinApp::CWinApp(LPCTSTR lpszAppName)
    : m_hInstance(::GetModuleHandleW(nullptr)), m_strAppName(lpszAppName) {
    m_pszAppName = lpszAppName != nullptr ? static_cast<LPCTSTR>(m_strAppName) : nullptr;
    g_pApp = this;
}

CWinApp::~CWinApp() {
    if (g_pApp == this) {
        g_pApp = nullptr;
    }
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::Run() {
    MSG msg{};
    for (;;) {
        LONG count = 0;
        while (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE) && OnIdle(count++)) {
        }
        BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            m_nExitCode = static_cast<int>(msg.wParam);
            break;
        }
        if (got < 0) {
            m_nExitCode = -1;
            break;
        }
        if (!PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    return ExitInstance();
}

BOOL CWinApp::OnIdle(LONG lCount) {
    if (lCount == 0) {
        AfxLockTempMaps();
        AfxUnlockTempMaps(TRUE);
    }
    return FALSE;
}

int CWinApp::ExitInstance() {
    return m_nExitCode;
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
    return CWnd::WalkPreTranslateTree(m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr, pMsg);
}

CWinApp* AfxGetApp() {
    return g_pApp;
}

CWnd* AfxGetMainWnd() {
    return g_pApp ? g_pApp->m_pMainWnd : nullptr;
}

LPCTSTR AfxGetAppName() {
    return g_pApp && g_pApp->m_pszAppName ? g_pApp->m_pszAppName : u"";
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT) {
    HWND hWndOwner = ::GetActiveWindow();
    if (hWndOwner == nullptr && AfxGetMainWnd() != nullptr) {
        hWndOwner = AfxGetMainWnd()->GetSafeHwnd();
    }
    return ::MessageBoxW(hWndOwner, lpszText, AfxGetAppName(), nType);
}
