// The editor's tests run inside a Winelib program: real dialogs, real controls, real GDI.
#include <windows.h>
#include <commctrl.h>

#include "WineGTest.h"

int main(int argc, char** argv) {
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&icc);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
