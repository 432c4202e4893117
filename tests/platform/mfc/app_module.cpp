// A Winelib library with its own copy of our MFC, loaded by app_test as the host loads the module:
// it reports the application object its copy of the framework answers.
#include <afxwin.h>

extern "C" CWinApp* WINAPI ModuleApp() {
    return AfxGetApp();
}

extern "C" BOOL WINAPI ModuleWritesProfile(LPCTSTR lpszSection, LPCTSTR lpszEntry,
                                           LPCTSTR lpszValue) {
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->WriteProfileString(lpszSection, lpszEntry, lpszValue);
}
