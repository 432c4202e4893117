#include "tests/controls/PopupTip.h"

#include "controls/ColorPopup.h"
#include "tools/windriver/UserActions.h"

namespace {

void WhenTipShows(CColorPopup* pPopup, int nTries,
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
        } else if (nTries <= 1) {
            done(false, {});
        } else {
            ::Sleep(20);
            WhenTipShows(pPopup, nTries - 1, done);
        }
    });
}

} // namespace

void RestOnCellUntilTipShows(CColorPopup* pPopup, int nCell,
                             std::function<void(bool bShown, const std::u16string& text)> done) {
    RECT rc{};
    pPopup->GetBoxRect(nCell, &rc);
    POINT pt{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    POINT ptScreen = pt;
    ::ClientToScreen(pPopup->m_hWnd, &ptScreen);
    ::SetCursorPos(ptScreen.x, ptScreen.y);
    ::PostMessageW(pPopup->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    WhenTipShows(pPopup, 100, std::move(done));
}
