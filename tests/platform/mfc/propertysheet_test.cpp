// CPropertySheet over comctl32's sheet, run by our own modal loop: the pages' PreTranslateMessage
// before the sheet's dialog keys, how each way of ending answers, the owner while the sheet is up,
// and dialogs opened from the sheet and the sheet opened from a dialog.
#include "tests/support/win32ui/gtest_winelib.h"

#include <afxdlgs.h>

#include <functional>
#include <vector>

#include "tests/platform/mfc/window_test_ids.h"
#include "tools/windriver/UserActions.h"

using namespace windriver;

namespace {

struct Key {
    HWND hWnd;
    WPARAM nKey;
    bool operator==(const Key&) const = default;
};

class CKeyPage : public CPropertyPage {
public:
    CKeyPage() : CPropertyPage(IDD_PAGE) {}

    BOOL PreTranslateMessage(MSG* pMsg) override {
        if (pMsg->message == WM_KEYDOWN) {
            m_keys.push_back({pMsg->hwnd, pMsg->wParam});
            if (pMsg->wParam == m_nSwallow) {
                return TRUE;
            }
        }
        return CPropertyPage::PreTranslateMessage(pMsg);
    }
    BOOL OnKillActive() override { return m_bRefuse ? FALSE : CPropertyPage::OnKillActive(); }
    BOOL OnApply() override {
        ++m_nApplies;
        return CPropertyPage::OnApply();
    }
    HWND Box(int nID) const { return ::GetDlgItem(m_hWnd, nID); }

    std::vector<Key> m_keys;
    WPARAM m_nSwallow = 0;
    bool m_bRefuse = false;
    int m_nApplies = 0;
};

// A sheet of one page owned by a window of its own.
struct OwnedSheet {
    CWnd owner;
    CKeyPage page;
    CPropertySheet sheet{u"Sheet", &owner};
    OwnedSheet() {
        owner.CreateEx(0, nullptr, u"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200,
                       nullptr, nullptr);
        sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
        sheet.AddPage(&page);
    }
    ~OwnedSheet() { owner.DestroyWindow(); }
};

// Queued after a test's last step: a sheet that the steps failed to end is cancelled, so that
// the test fails rather than hangs.
void CancelWhenLeftOpen(HWND hSheet) {
    WhenIdle([hSheet] {
        if (::IsWindow(hSheet)) {
            ADD_FAILURE() << "the sheet was left open";
            ::PostMessageW(hSheet, WM_COMMAND, IDCANCEL, 0);
        }
    });
}

// The page's override sees a key first and may keep it; what it lets pass reaches the sheet's
// dialog manager: Tab moves to the next box, Escape cancels.
TEST(PropertySheetLoop, APageSeesItsKeysBeforeTheSheetAndMayKeepThem) {
    HangGuard guard(30);
    OwnedSheet s;
    HWND hName = nullptr;
    HWND hOther = nullptr;
    HWND hFocusAfterTab = nullptr;
    bool bOpenAfterKeptEscape = false;
    WhenIdle([&] {
        hName = s.page.Box(IDC_NAME);
        hOther = s.page.Box(IDC_OTHER);
        ::SetFocus(hName);
        PressKey(VK_TAB);
    });
    WhenIdle([&] {
        hFocusAfterTab = ::GetFocus();
        s.page.m_nSwallow = VK_ESCAPE;
        PressKey(VK_ESCAPE);
    });
    WhenIdle([&] {
        bOpenAfterKeptEscape = ::IsWindowVisible(s.sheet.m_hWnd) != FALSE;
        s.page.m_nSwallow = 0;
        PressKey(VK_ESCAPE);
        CancelWhenLeftOpen(s.sheet.m_hWnd);
    });
    EXPECT_EQ(s.sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(hFocusAfterTab, hOther);
    EXPECT_EQ(s.page.m_keys,
              (std::vector<Key>{{hName, VK_TAB}, {hOther, VK_ESCAPE}, {hOther, VK_ESCAPE}}));
    EXPECT_TRUE(bOpenAfterKeptEscape) << "the page kept the first Escape from the sheet";
}

// Alt and a label's letter, as the keyboard sends them, focus the box after the label, from
// wherever the focus is in the sheet.
TEST(PropertySheetLoop, MnemonicsReachTheBoxesOfThePage) {
    HangGuard guard(30);
    OwnedSheet s;
    std::vector<HWND> expected;
    std::vector<HWND> focused;
    WhenIdle([&] {
        expected = {s.page.Box(IDC_OTHER), s.page.Box(IDC_NAME)};
        ::SetFocus(s.sheet.GetDlgItem(IDCANCEL)->m_hWnd);
        ::PostMessageW(::GetFocus(), WM_SYSCHAR, 't', 1 | (1 << 29));
    });
    WhenIdle([&] {
        focused.push_back(::GetFocus());
        ::PostMessageW(::GetFocus(), WM_SYSCHAR, 'n', 1 | (1 << 29));
    });
    WhenIdle([&] {
        focused.push_back(::GetFocus());
        s.sheet.PressButton(PSBTN_CANCEL);
    });
    EXPECT_EQ(s.sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(focused, expected);
}

// Every way of ending the sheet answers as it ended, and gives the owner back enabled and active.
TEST(PropertySheetLoop, EachEndingAnswersItsResultAndGivesTheOwnerBack) {
    struct Ending {
        const char* name;
        std::function<void(OwnedSheet&)> act;
        INT_PTR nResult;
        int nApplies;
    };
    const Ending endings[] = {
        {"the OK button", [](OwnedSheet& s) { Click(s.sheet.GetDlgItem(IDOK)->m_hWnd); }, IDOK, 1},
        {"Enter",
         [](OwnedSheet& s) {
             ::SetFocus(s.page.Box(IDC_NAME));
             PressKey(VK_RETURN);
         },
         IDOK, 1},
        {"PressButton(PSBTN_OK)", [](OwnedSheet& s) { s.sheet.PressButton(PSBTN_OK); }, IDOK, 1},
        {"the Cancel button", [](OwnedSheet& s) { Click(s.sheet.GetDlgItem(IDCANCEL)->m_hWnd); },
         IDCANCEL, 0},
        {"Escape",
         [](OwnedSheet& s) {
             ::SetFocus(s.page.Box(IDC_OTHER));
             PressKey(VK_ESCAPE);
         },
         IDCANCEL, 0},
        {"EndModalLoop", [](OwnedSheet& s) { s.sheet.EndModalLoop(IDABORT); }, IDABORT, 0},
        {"closing the window",
         [](OwnedSheet& s) { ::PostMessageW(s.sheet.m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0); },
         IDCANCEL, 0},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.name);
        HangGuard guard(30);
        OwnedSheet s;
        HWND hSheet = nullptr;
        HWND hSheetOwner = nullptr;
        BOOL bOwnerEnabled = TRUE;
        WhenIdle([&] {
            hSheet = s.sheet.m_hWnd;
            hSheetOwner = ::GetWindow(hSheet, GW_OWNER);
            bOwnerEnabled = s.owner.IsWindowEnabled();
            e.act(s);
            CancelWhenLeftOpen(hSheet);
        });
        EXPECT_EQ(s.sheet.DoModal(), e.nResult);
        EXPECT_EQ(s.page.m_nApplies, e.nApplies);
        EXPECT_EQ(hSheetOwner, s.owner.m_hWnd);
        EXPECT_FALSE(bOwnerEnabled) << "the owner waits while the sheet is up";
        EXPECT_TRUE(s.owner.IsWindowEnabled());
        EXPECT_EQ(::GetActiveWindow(), s.owner.m_hWnd);
        EXPECT_FALSE(::IsWindow(hSheet));
        EXPECT_EQ(s.sheet.m_hWnd, nullptr);
        EXPECT_EQ(s.page.m_hWnd, nullptr);
        EXPECT_EQ(CWnd::FromHandlePermanent(hSheet), nullptr);
    }
}

TEST(PropertySheetLoop, RefusedOKKeepsTheSheetRunning) {
    HangGuard guard(30);
    OwnedSheet s;
    s.page.m_bRefuse = true;
    bool bOpenAfterRefusal = false;
    WhenIdle([&] { Click(s.sheet.GetDlgItem(IDOK)->m_hWnd); });
    WhenIdle([&] {
        bOpenAfterRefusal = ::IsWindowVisible(s.sheet.m_hWnd) != FALSE;
        s.page.m_bRefuse = false;
        Click(s.sheet.GetDlgItem(IDOK)->m_hWnd);
    });
    EXPECT_EQ(s.sheet.DoModal(), IDOK);
    EXPECT_TRUE(bOpenAfterRefusal);
    EXPECT_EQ(s.page.m_nApplies, 1);
}

TEST(PropertySheetLoop, ADialogOpenedFromAPageReturnsToTheSheet) {
    HangGuard guard(30);
    OwnedSheet s;
    INT_PTR nInner = 0;
    BOOL bSheetEnabledDuringInner = TRUE;
    WhenIdle([&] {
        CDialog inner(IDD_EMPTY);
        WhenIdle([&] {
            bSheetEnabledDuringInner = s.sheet.IsWindowEnabled();
            PressKey(VK_ESCAPE);
        });
        nInner = inner.DoModal();
        // Back in the sheet's loop, which still answers the keys.
        ::SetFocus(s.page.Box(IDC_NAME));
        PressKey(VK_RETURN);
        CancelWhenLeftOpen(s.sheet.m_hWnd);
    });
    EXPECT_EQ(s.sheet.DoModal(), IDOK);
    EXPECT_EQ(nInner, IDCANCEL);
    EXPECT_FALSE(bSheetEnabledDuringInner);
    EXPECT_TRUE(s.owner.IsWindowEnabled());
}

TEST(PropertySheetLoop, ASheetOpenedFromADialogReturnsToIt) {
    HangGuard guard(30);
    CDialog outer(IDD_EMPTY);
    INT_PTR nSheet = 0;
    BOOL bOuterEnabledDuringSheet = TRUE;
    HWND hOuter = nullptr;
    HWND hSheetOwner = nullptr;
    HWND hActiveAfterSheet = nullptr;
    WhenIdle([&] {
        hOuter = outer.m_hWnd;
        CKeyPage page;
        CPropertySheet sheet(u"Sheet");
        sheet.AddPage(&page);
        WhenIdle([&] {
            bOuterEnabledDuringSheet = outer.IsWindowEnabled();
            hSheetOwner = ::GetWindow(sheet.m_hWnd, GW_OWNER);
            PressKey(VK_ESCAPE);
            CancelWhenLeftOpen(sheet.m_hWnd);
        });
        nSheet = sheet.DoModal();
        hActiveAfterSheet = ::GetActiveWindow();
        PressKey(VK_RETURN);
    });
    EXPECT_EQ(outer.DoModal(), IDOK);
    EXPECT_EQ(nSheet, IDCANCEL);
    EXPECT_FALSE(bOuterEnabledDuringSheet);
    EXPECT_EQ(hSheetOwner, hOuter);
    EXPECT_EQ(hActiveAfterSheet, hOuter) << "the dialog is active again";
}

} // namespace
