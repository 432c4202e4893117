// The editor's tests run inside a Winelib program: real dialogs, real controls, real GDI.
//
// The theme is chosen when the program starts (the theme library reads it as it loads), so the
// program sets it for the run it was asked for (themed, or --classic) and starts itself again
// when the one it found is the other.
#include <windows.h>
#include <commctrl.h>

#include "WineGTest.h"
#include "controls/VisualStyles.h"

#include <cstring>

namespace {

void StoreThemeActive(bool bActive) {
    const char16_t* value = bActive ? u"1" : u"0";
    ::RegSetKeyValueW(HKEY_CURRENT_USER, u"Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager",
                      u"ThemeActive", REG_SZ, value, 4);
}

DWORD RunAgain() {
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    if (!::CreateProcessW(nullptr, ::GetCommandLineW(), nullptr, nullptr, FALSE, 0, nullptr,
                          nullptr, &si, &pi)) {
        return 1;
    }
    ::WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD dwExit = 1;
    ::GetExitCodeProcess(pi.hProcess, &dwExit);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return dwExit;
}

} // namespace

int main(int argc, char** argv) {
    bool bClassic = false;
    for (int i = 1; i < argc; ++i) {
        bClassic = bClassic || std::strcmp(argv[i], "--classic") == 0;
    }
    StoreThemeActive(!bClassic);
    if (static_cast<bool>(::IsThemeActive()) == bClassic) {
        DWORD dwExit = RunAgain();
        StoreThemeActive(true);
        return static_cast<int>(dwExit);
    }
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&icc);
    ::testing::InitGoogleTest(&argc, argv);
    int nResult = RUN_ALL_TESTS();
    StoreThemeActive(true);
    return nResult;
}
