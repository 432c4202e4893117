#include "tests/controls/PopupTip.h"

#include "controls/ColorPopup.h"
#include "tools/windriver/UserActions.h"

namespace {

// The tip shows once the pointer has rested for the tooltip's delay; a busy machine can stretch
// that well past its nominal half second, so the rest is renewed now and then (a stray pointer
// event would start the delay again, so not so often that a slow delay never ends) and the wait
// is long.
constexpr int kTries = 1000;
constexpr int kRenewEvery = 200;

void RestOn(CColorPopup* pPopup, POINT pt) {
    POINT ptScreen = pt;
    ::ClientToScreen(pPopup->m_hWnd, &ptScreen);
    ::SetCursorPos(ptScreen.x, ptScreen.y);
    ::PostMessageW(pPopup->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
}

void WhenTipShows(CColorPopup* pPopup, POINT pt, int nTries,
                  std::function<void(bool bShown, const std::u16string& text)> done) {
    windriver::WhenIdle([=] {
        HWND hTip = pPopup->m_toolTip.m_hWnd;
        if (::IsWindowVisible(hTip)) {
            WCHAR szText[80] = {};
            TTTOOLINFOW ti{};
            ti.cbSize = sizeof(ti);
            ti.lpszText = szText;
            ::SendMessageW(hTip, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
            done(true, szText);
        } else if (nTries <= 1 || !::IsWindow(pPopup->m_hWnd)) {
            done(false, {});
        } else {
            if (nTries % kRenewEvery == 0) {
                RestOn(pPopup, pt);
            }
            ::Sleep(20);
            WhenTipShows(pPopup, pt, nTries - 1, done);
        }
    });
}

} // namespace

void RestOnCellUntilTipShows(CColorPopup* pPopup, int nCell,
                             std::function<void(bool bShown, const std::u16string& text)> done) {
    RECT rc{};
    pPopup->GetBoxRect(nCell, &rc);
    POINT pt{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    RestOn(pPopup, pt);
    WhenTipShows(pPopup, pt, kTries, std::move(done));
}
