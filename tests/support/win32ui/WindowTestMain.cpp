// The main of the window test programs (the editor's, the controls', our MFC's exchange): the tests
// run inside a Winelib program, with real dialogs, real controls, real GDI.
//
// Two settings take effect only when a program starts, so the program makes them and starts itself
// again when it found them otherwise: a Wine desktop of its own (see
// tools/windriver/WineDesktop.h), and the theme (the theme library reads it as it loads): Wine's
// Light theme, or none under --classic.
#include <afxole.h>
#include <windows.h>

#include <commctrl.h>
// Wine's uxtheme.h declares its functions without C linkage for C++.
extern "C" {
#include <uxtheme.h>
}

#include "tests/support/win32ui/WineGTest.h"
#include "tools/windriver/WineDesktop.h"

#include <cstring>

namespace {

void StoreThemeActive(bool bActive) {
    const char16_t* value = bActive ? u"1" : u"0";
    ::RegSetKeyValueW(HKEY_CURRENT_USER,
                      u"Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager", u"ThemeActive",
                      REG_SZ, value, 4);
}

} // namespace

int main(int argc, char** argv) {
    bool bClassic = false;
    for (int i = 1; i < argc; ++i) {
        bClassic = bClassic || std::strcmp(argv[i], "--classic") == 0;
    }
    StoreThemeActive(!bClassic);
    bool bHadDesktop = windriver::EnsureOwnDesktop();
    if (!bHadDesktop || static_cast<bool>(::IsThemeActive()) == bClassic) {
        int nExit = windriver::RunSelfAgain({argv + 1, argv + argc});
        StoreThemeActive(true);
        return nExit;
    }
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&icc);
    AfxOleInit(); // the General page's clipboard buttons
    ::testing::InitGoogleTest(&argc, argv);
    int nResult = RUN_ALL_TESTS();
    AfxOleTerm();
    StoreThemeActive(true);
    return nResult;
}
