// The editor's tests run inside a Winelib program: real dialogs, real controls, real GDI.
//
// Two settings take effect only when a program starts, so the program makes them and starts itself
// again when it found them otherwise: a Wine desktop window of its own (on a bare X server,
// without one, every dialog that closes waits for a window manager that never answers), and the
// theme (the theme library reads it as it loads): Wine's Light theme, or none under --classic.
#include <windows.h>
#include <commctrl.h>

#include "WineGTest.h"
#include "controls/VisualStyles.h"

#include <cstring>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>

namespace {

void StoreThemeActive(bool bActive) {
    const char16_t* value = bActive ? u"1" : u"0";
    ::RegSetKeyValueW(HKEY_CURRENT_USER, u"Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager",
                      u"ThemeActive", REG_SZ, value, 4);
}

constexpr char16_t kDesktopName[] = u"tessaline-tests";

// Answers whether the setting was there already.
bool EnsureOwnDesktop() {
    const char16_t* key = u"Software\\Wine\\AppDefaults\\editor_tests.exe\\Explorer";
    char16_t szName[64] = {};
    DWORD cb = sizeof(szName);
    if (::RegGetValueW(HKEY_CURRENT_USER, key, u"Desktop", RRF_RT_REG_SZ, nullptr, szName, &cb) ==
        ERROR_SUCCESS) {
        return true;
    }
    ::RegSetKeyValueW(HKEY_CURRENT_USER, key, u"Desktop", REG_SZ, kDesktopName, sizeof(kDesktopName));
    ::RegSetKeyValueW(HKEY_CURRENT_USER, u"Software\\Wine\\Explorer\\Desktops", kDesktopName,
                      REG_SZ, u"1280x1024", sizeof(u"1280x1024"));
    return false;
}

// The program again, through Wine's loader, with the same arguments.
DWORD RunAgain(int argc, char** argv) {
    Dl_info info{};
    ::dladdr(reinterpret_cast<void*>(&RunAgain), &info);
    std::string loader = "/usr/lib/wine/wine64";
    std::vector<char*> args{loader.data(), const_cast<char*>(info.dli_fname)};
    args.insert(args.end(), argv + 1, argv + argc);
    args.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, loader.c_str(), nullptr, nullptr, args.data(), environ) != 0) {
        return 1;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? static_cast<DWORD>(WEXITSTATUS(status)) : 1;
}

} // namespace

int main(int argc, char** argv) {
    bool bClassic = false;
    for (int i = 1; i < argc; ++i) {
        bClassic = bClassic || std::strcmp(argv[i], "--classic") == 0;
    }
    StoreThemeActive(!bClassic);
    bool bHadDesktop = EnsureOwnDesktop();
    if (!bHadDesktop || static_cast<bool>(::IsThemeActive()) == bClassic) {
        DWORD dwExit = RunAgain(argc, argv);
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
