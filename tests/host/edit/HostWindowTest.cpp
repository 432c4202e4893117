// The host window: resized with the mouse, it paints the menu at its new client size (the wide
// layout once wider than the breakpoint), and a new window takes the size and place of the last.
#include "tests/support/win32ui/WineGTest.h"

#include "SessionDriver.h"
#include "host/edit/HostWindow.h"
#include "host/menufile/MenuFile.h"
#include "tests/support/win32ui/UiScript.h"
#include "tools/windriver/UserActions.h"
#include "tools/windriver/WindowQuery.h"
#include "tools/windriver/XInput.h"

#include <afxwin.h>

namespace {

using namespace session_test;
namespace wd = windriver;

// The colour the window shows at a point of its client area, as its own paint draws it.
COLORREF PixelAt(HWND hWnd, int x, int y) {
    RECT rc{};
    ::GetClientRect(hWnd, &rc);
    HDC hScreen = ::GetDC(nullptr);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, rc.right, rc.bottom);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    ::SendMessageW(hWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hDC), PRF_CLIENT);
    COLORREF clr = ::GetPixel(hDC, x, y);
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hDC);
    ::ReleaseDC(nullptr, hScreen);
    return clr;
}

SIZE ClientSize(HWND hWnd) {
    RECT rc{};
    ::GetClientRect(hWnd, &rc);
    return {rc.right, rc.bottom};
}

// Opens a host window painting the default menu, runs SCRIPT on it from another thread with the
// window's thread in its message loop, then closes it.
void WithWindow(const std::function<void(HWND)>& script) {
    wd::HangGuard guard(90);
    host::ObjectPtr object = Module().Create();
    host::HostWindow window(u"Tessaline - window test",
                            {[&](HDC hDC, const RECT& rc) { object->Draw(hDC, &rc); }, nullptr,
                             [] { ::PostQuitMessage(0); }});
    window.Show();
    HWND hWnd = window.Handle();
    ui::Run(
        [&] {
            MSG msg;
            while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
            return 0;
        },
        [&] {
            try {
                script(hWnd);
            } catch (...) {
                ::PostMessageW(hWnd, WM_CLOSE, 0, 0);
                throw;
            }
            ::PostMessageW(hWnd, WM_CLOSE, 0, 0);
        });
}

TEST(HostWindowTest, ResizedWithTheMouseItDrawsAtItsSizeAndKeepsIt) {
    // No size kept from earlier runs.
    ::RegDeleteTreeW(HKEY_CURRENT_USER, u"Software\\Tessaline Tests\\edit_session_tests\\Window");
    const COLORREF clrWindow = ::GetSysColor(COLOR_WINDOW);
    const COLORREF clrBar = 0x222222; // the default m_clrBackground, which the phone bar fills
    RECT rcResized{};
    WithWindow([&](HWND hWnd) {
        const SIZE start = ClientSize(hWnd);
        EXPECT_EQ(start.cx, host::HostWindow::kDefaultWidth);
        EXPECT_EQ(start.cy, host::HostWindow::kDefaultHeight);
        // As narrow as a phone: the header bar across the whole width.
        EXPECT_EQ(PixelAt(hWnd, start.cx - 60, 4), clrBar);
        EXPECT_EQ(TakePicture(hWnd, "host-window-narrow.png"), "");

        // The bottom right corner of the frame dragged 500 px right and 100 px down.
        RECT rc{};
        ::GetWindowRect(hWnd, &rc);
        const int x = rc.right - 3, y = rc.bottom - 3;
        wd::Xdotool({"mousemove", std::to_string(x), std::to_string(y)});
        wd::Xdotool({"mousedown", "1"});
        for (int step = 1; step <= 5; ++step) {
            wd::Xdotool(
                {"mousemove", std::to_string(x + 100 * step), std::to_string(y + 20 * step)});
        }
        wd::Xdotool({"mouseup", "1"});
        wd::WaitUntilInputHandled(::GetWindowThreadProcessId(hWnd, nullptr));
        const SIZE resized = ClientSize(hWnd);
        EXPECT_EQ(resized.cx, start.cx + 500);
        EXPECT_EQ(resized.cy, start.cy + 100);
        // Wider than the breakpoint: the icon strip of the wide layout at the left, nothing
        // beside it.
        EXPECT_EQ(PixelAt(hWnd, resized.cx - 60, 4), clrWindow);
        EXPECT_EQ(PixelAt(hWnd, 100, 4), clrWindow);
        EXPECT_NE(PixelAt(hWnd, 24, 4), clrWindow);
        EXPECT_EQ(TakePicture(hWnd, "host-window-wide.png"), "");
        ::GetWindowRect(hWnd, &rcResized);
    });
    // The next window comes up where the last one was, at its size.
    WithWindow([&](HWND hWnd) {
        RECT rc{};
        ::GetWindowRect(hWnd, &rc);
        EXPECT_EQ(rc.left, rcResized.left);
        EXPECT_EQ(rc.top, rcResized.top);
        EXPECT_EQ(rc.right, rcResized.right);
        EXPECT_EQ(rc.bottom, rcResized.bottom);
        EXPECT_EQ(PixelAt(hWnd, 100, 4), clrWindow);
    });
}

} // namespace
