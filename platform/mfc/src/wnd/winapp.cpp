// CWinApp: the application object, its message loop and idle time, its profile in the registry;
// AfxMessageBox.
#include "afxwin.h"

// Keeps the module's application object, runs the message loop and stores settings in the
// registry. The constructor registers the object in g_pApp, through which the free functions find
// it, its main window and its name. Run alternates idle work with message handling until WM_QUIT,
// then returns what ExitInstance gives. The profile methods all reach their key through
// GetAppRegistryKey, so SetRegistryKey must come first: without it reads give the default and
// writes fail.
IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

namespace {
CWinApp* g_pApp = nullptr;
}

CWinApp::CWinApp(LPCTSTR lpszAppName)
    : m_hInstance(::GetModuleHandleW(nullptr)), m_strAppName(lpszAppName) {
    // Points into m_strAppName's buffer, so that string must not change while the pointer is in
    // use. Null records that no name was given, and SetRegistryKey then takes the name from the
    // program file.
    m_pszAppName = lpszAppName != nullptr ? static_cast<LPCTSTR>(m_strAppName) : nullptr;
    g_pApp = this;
}

CWinApp::~CWinApp() {
    // A later CWinApp may have replaced this one in g_pApp; its registration must survive this
    // destructor.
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
        // While the queue is empty, OnIdle is called with 0, 1, 2 and so on until it returns
        // FALSE. GetMessageW then blocks, so an override that keeps returning TRUE keeps the
        // processor busy.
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
        // TRUE means a window has used the message up, so it must not be dispatched as well.
        if (!PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    return ExitInstance();
}

BOOL CWinApp::OnIdle(LONG lCount) {
    // Only the first idle call of a round cleans up. The lock and unlock pair leaves the count as
    // it was, so wrappers are dropped only if nobody else on this thread holds a lock.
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

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey) {
    m_strRegistryKey = lpszRegistryKey;
    m_pszRegistryKey = m_strRegistryKey;
    if (m_pszAppName != nullptr) {
        m_strProfileName = m_pszAppName;
    } else {
        char16_t szPath[MAX_PATH] = {};
        ::GetModuleFileNameW(nullptr, szPath, MAX_PATH);
        CString strPath(szPath);
        // For C:\Tools\Edit.exe the last backslash is at 8, so Mid(9) gives Edit.exe; the dot at 4
        // then leaves Edit. Without a backslash, -1 + 1 = 0 keeps the whole string.
        CString strTitle = strPath.Mid(strPath.ReverseFind(u'\\') + 1);
        int nDot = strTitle.ReverseFind(u'.');
        m_strProfileName = nDot > 0 ? strTitle.Left(nDot) : strTitle;
    }
    m_pszProfileName = m_strProfileName;
}

HKEY CWinApp::GetAppRegistryKey() {
    if (m_pszRegistryKey == nullptr || m_pszProfileName == nullptr) {
        return nullptr;
    }
    CString strKey;
    strKey.Format(u"Software\\%s\\%s", m_pszRegistryKey, m_pszProfileName);
    HKEY hKey = nullptr;
    DWORD dwDisposition = 0;
    // Opens the key or creates it, so even reading a setting can create the application's key. The
    // caller owns the handle and must close it.
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, strKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                          KEY_READ | KEY_WRITE, nullptr, &hKey, &dwDisposition) != ERROR_SUCCESS) {
        return nullptr;
    }
    return hKey;
}

HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection) {
    HKEY hAppKey = GetAppRegistryKey();
    if (hAppKey == nullptr) {
        return nullptr;
    }
    HKEY hKey = nullptr;
    DWORD dwDisposition = 0;
    LONG nError = ::RegCreateKeyExW(hAppKey, lpszSection, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                    KEY_READ | KEY_WRITE, nullptr, &hKey, &dwDisposition);
    ::RegCloseKey(hAppKey);
    return nError == ERROR_SUCCESS ? hKey : nullptr;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) {
    CString strValue = lpszDefault != nullptr ? lpszDefault : u"";
    HKEY hKey = GetSectionKey(lpszSection);
    if (hKey == nullptr) {
        return strValue;
    }
    DWORD dwType = 0;
    DWORD cbData = 0;
    // The first query passes no buffer and only learns the type and the size in bytes. Any type
    // but REG_SZ leaves the default in place.
    if (::RegQueryValueExW(hKey, lpszEntry, nullptr, &dwType, nullptr, &cbData) == ERROR_SUCCESS &&
        dwType == REG_SZ) {
        // A value that grew between the two calls reads as the default.
        DWORD nChars = cbData / sizeof(char16_t);
        CString strRead;
        // One character more than the data needs, for the terminator written below. "Hi" stored
        // with its terminator is 6 bytes: nChars is 3, the buffer holds 4, and index 3 is still
        // inside it.
        LPTSTR pBuffer = strRead.GetBufferSetLength(static_cast<int>(nChars) + 1);
        if (::RegQueryValueExW(hKey, lpszEntry, nullptr, &dwType, reinterpret_cast<BYTE*>(pBuffer),
                               &cbData) == ERROR_SUCCESS) {
            // A value stored without its terminator still ends here.
            pBuffer[cbData / sizeof(char16_t)] = 0;
            strRead.ReleaseBuffer(-1);
            strValue = strRead;
        }
    }
    ::RegCloseKey(hKey);
    return strValue;
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) {
    LONG nError = ERROR_INVALID_HANDLE;
    // A null entry deletes the whole section. RegDeleteKeyW refuses a key that has subkeys, and
    // the result is then FALSE.
    if (lpszEntry == nullptr) {
        HKEY hAppKey = GetAppRegistryKey();
        if (hAppKey != nullptr) {
            nError = ::RegDeleteKeyW(hAppKey, lpszSection);
            ::RegCloseKey(hAppKey);
        }
        return nError == ERROR_SUCCESS;
    }
    HKEY hKey = GetSectionKey(lpszSection);
    if (hKey == nullptr) {
        return FALSE;
    }
    // A null value deletes this one entry; deleting an entry that does not exist returns FALSE.
    if (lpszValue == nullptr) {
        nError = ::RegDeleteValueW(hKey, lpszEntry);
    } else {
        // REG_SZ sizes are in bytes and include the terminator: "Hi" gives (2 + 1) * 2 = 6.
        DWORD cbData = static_cast<DWORD>((::lstrlenW(lpszValue) + 1) * sizeof(char16_t));
        nError = ::RegSetValueExW(hKey, lpszEntry, 0, REG_SZ,
                                  reinterpret_cast<const BYTE*>(lpszValue), cbData);
    }
    ::RegCloseKey(hKey);
    return nError == ERROR_SUCCESS;
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) {
    HKEY hKey = GetSectionKey(lpszSection);
    if (hKey == nullptr) {
        return static_cast<UINT>(nDefault);
    }
    DWORD dwType = 0;
    DWORD dwValue = 0;
    DWORD cbData = sizeof(dwValue);
    LONG nError = ::RegQueryValueExW(hKey, lpszEntry, nullptr, &dwType,
                                     reinterpret_cast<BYTE*>(&dwValue), &cbData);
    ::RegCloseKey(hKey);
    // A value of another type or size counts as absent, so a string under the same name yields the
    // default.
    return nError == ERROR_SUCCESS && dwType == REG_DWORD && cbData == sizeof(dwValue)
               ? dwValue
               : static_cast<UINT>(nDefault);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) {
    HKEY hKey = GetSectionKey(lpszSection);
    if (hKey == nullptr) {
        return FALSE;
    }
    // A negative number keeps its bits: -1 is stored as 0xFFFFFFFF, and GetProfileInt's result
    // cast back to int is -1 again.
    auto dwValue = static_cast<DWORD>(nValue);
    LONG nError = ::RegSetValueExW(hKey, lpszEntry, 0, REG_DWORD,
                                   reinterpret_cast<const BYTE*>(&dwValue), sizeof(dwValue));
    ::RegCloseKey(hKey);
    return nError == ERROR_SUCCESS;
}

// AfxGetApp looks this function up by name in the program's module; C linkage keeps C++ mangling
// out of that name.
extern "C" CWinApp* WINAPI MfcProgramApp() {
    return g_pApp;
}

CWinApp* AfxGetApp() {
    if (g_pApp != nullptr) {
        return g_pApp;
    }
    // Each module links its own copy of this library; a module without an application asks the
    // program for its object. Both copies compile the same CWinApp, so either may use it.
    using ProgramAppFn = CWinApp*(WINAPI*)();
    auto pfnProgramApp = reinterpret_cast<ProgramAppFn>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(nullptr), "MfcProgramApp")));
    // Finding this very function means that this copy belongs to the program itself, whose g_pApp
    // was just seen to be null, so asking again would add nothing.
    return pfnProgramApp != nullptr && pfnProgramApp != &MfcProgramApp ? pfnProgramApp() : nullptr;
}

CWnd* AfxGetMainWnd() {
    CWinApp* pApp = AfxGetApp();
    return pApp ? pApp->m_pMainWnd : nullptr;
}

LPCTSTR AfxGetAppName() {
    CWinApp* pApp = AfxGetApp();
    return pApp && pApp->m_pszAppName ? pApp->m_pszAppName : u"";
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT) {
    // The box disables its owner while it is open. GetActiveWindow sees only the calling thread's
    // windows, hence the main window as a second choice.
    HWND hWndOwner = ::GetActiveWindow();
    if (hWndOwner == nullptr && AfxGetMainWnd() != nullptr) {
        hWndOwner = AfxGetMainWnd()->GetSafeHwnd();
    }
    return ::MessageBoxW(hWndOwner, lpszText, AfxGetAppName(), nType);
}
