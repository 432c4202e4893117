// The colour popup of a Style page picker inside the editor's real sheet: the sheet's own loop
// hands the popup's mouse messages to its PreTranslateMessage, which relays them to the tooltips.
#include "tests/support/win32ui/WineGTest.h"

#include <afxdlgs.h>

#include <string>

#include "EditorFixtures.h"
#include "controls/ColorPicker.h"
#include "controls/ColorPopup.h"
#include "controls/NamedColors.h"
#include "core/OrlenthExtension.h"
#include "res/resource.h"
#include "tests/controls/PopupTip.h"
#include "tools/windriver/UserActions.h"

namespace {

// Queues two idle callbacks, then enters the sheet through Properties, which is the call that lets
// them run. The first finds the sheet and turns to its second page; the second clicks the text
// colour's picker, looks up the popup and rests the pointer on one cell. What the tooltip showed
// is left in locals and checked once the sheet has closed.
constexpr int kCell = 45; // Dark Violet, in the middle of the grid

TEST(StylePagePopupTest, RestingOnACellShowsItsNameInsideTheSheet) {
    windriver::HangGuard guard(30);
    COrlenthExtension object;
    fixtures::HostWindow host;
    HWND hSheet = nullptr;
    CColorPopup* pPopup = nullptr;
    bool bShown = false;
    std::u16string text;
    // Escape is sent, so the popup has handled it before Cancel is queued for the sheet.
    auto end = [&] {
        if (pPopup != nullptr && ::IsWindow(pPopup->m_hWnd)) {
            ::SendMessageW(pPopup->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
        }
        ::PostMessageW(hSheet, WM_COMMAND, IDCANCEL, 0);
    };
    windriver::WhenIdle([&] {
        hSheet = windriver::FindThreadWindow(u"Tessaline");
        ::SendMessageW(hSheet, PSM_SETCURSEL, 1, 0);
    });
    windriver::WhenIdle([&] {
        auto hPage = reinterpret_cast<HWND>(::SendMessageW(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0));
        // A missing control, or one with no permanent CColorPicker object, gives null here and
        // ends in the failure branch below.
        auto* pPicker = dynamic_cast<CColorPicker*>(
            CWnd::FromHandlePermanent(::GetDlgItem(hPage, IDC_CLR_TEXT)));
        if (pPicker != nullptr) {
            windriver::Click(pPicker->m_hWnd);
            HWND hPopup = ::FindWindowW(u"TessalineColorPopup", nullptr);
            pPopup = dynamic_cast<CColorPopup*>(CWnd::FromHandlePermanent(hPopup));
        }
        if (pPopup == nullptr) {
            ADD_FAILURE() << "no popup from the text colour's picker";
            // Even a failed run has to cancel the sheet, or Properties would not return.
            end();
            return;
        }
        RestOnCellUntilTipShows(pPopup, kCell, [&](bool bSeen, const std::u16string& tip) {
            bShown = bSeen;
            text = tip;
            end();
        });
    });
    object.Properties(host.hWnd);
    EXPECT_TRUE(bShown) << "no tooltip showed over the cell";
    EXPECT_EQ(text, std::u16string(g_aNamedColors[kCell].szName));
    // Pins the table's order too: cell 45 must still be this colour.
    EXPECT_EQ(text, u"Dark Violet");
}

} // namespace
