// CDialog over Wine: templates from the resources, the modal loop, OnInitDialog, OK and Cancel,
// EndDialog, the owner while a dialog is up, and dialogs opened from dialogs.
#include "tests/support/win32ui/gtest_winelib.h"

#include <afxwin.h>

#include <string>
#include <tuple>
#include <vector>

#include "tests/platform/mfc/window_test_ids.h"
#include "tools/windriver/MessageLog.h"
#include "tools/windriver/UserActions.h"

using namespace windriver;

namespace {

// Tests CDialog's modal and modeless life by acting on it from within. Since DoModal returns only
// when the dialog has ended, the tests queue their user actions with WhenIdle beforehand, and
// these run inside the modal loop. CEmptyDlg counts the virtual calls it gets and can end itself
// during initialisation or swallow OK, so a test can check the route to a result as well as the
// result. A step may open a further dialog with steps of its own, which nests a second loop in the
// first.
class CEmptyDlg : public CDialog {
public:
    explicit CEmptyDlg(CWnd* pParent = nullptr) : CDialog(IDD_EMPTY, pParent) {}
    BOOL OnInitDialog() override {
        // Recorded before the base call, which shows that the controls exist on entry and are not
        // made by CDialog::OnInitDialog.
        m_bControlsAtInit = GetDlgItem(IDOK) != nullptr;
        m_nInits++;
        if (m_bEndAtInit) {
            // 77 is neither IDOK nor IDCANCEL, so DoModal can only have got it from here. The base
            // call below still runs, because EndDialog only marks the dialog as finished and the
            // window is still there.
            EndDialog(77);
        }
        return CDialog::OnInitDialog();
    }
    void OnOK() override {
        m_nOKs++;
        // Nothing but the base call ends the dialog, so a refused OK is counted and the loop goes
        // on.
        if (!m_bRefuseOK) {
            CDialog::OnOK();
        }
    }
    void OnCancel() override {
        m_nCancels++;
        CDialog::OnCancel();
    }

    bool m_bControlsAtInit = false;
    bool m_bEndAtInit = false;
    bool m_bRefuseOK = false;
    int m_nInits = 0;
    int m_nOKs = 0;
    int m_nCancels = 0;
};

TEST(DoModal, OKButtonEndsWithIDOK) {
    HangGuard guard;
    CEmptyDlg dlg;
    // m_hWnd is null again after DoModal, so the handle is saved here to ask later whether the
    // window and its map entry are gone.
    HWND hWndSeen = nullptr;
    WhenIdle([&] {
        hWndSeen = dlg.m_hWnd;
        EXPECT_TRUE(::IsWindowVisible(dlg.m_hWnd)) << "shown once the loop is idle";
        Click(::GetDlgItem(dlg.m_hWnd, IDOK));
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nInits, 1);
    EXPECT_TRUE(dlg.m_bControlsAtInit) << "OnInitDialog runs with the template's controls made";
    EXPECT_EQ(dlg.m_nOKs, 1);
    EXPECT_NE(hWndSeen, nullptr);
    EXPECT_FALSE(::IsWindow(hWndSeen)) << "the dialog is destroyed when DoModal returns";
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWndSeen), nullptr);
}

TEST(DoModal, EnterAndEscapeGoThroughTheDialogManager) {
    HangGuard guard;
    struct Case {
        UINT key;
        INT_PTR result;
        int oks;
        int cancels;
    };
    // Return presses the default button and arrives as IDOK, Escape arrives as IDCANCEL. The
    // counts 1, 0 and 0, 1 show that one key runs one handler and not the other.
    for (const Case& c : {Case{VK_RETURN, IDOK, 1, 0}, Case{VK_ESCAPE, IDCANCEL, 0, 1}}) {
        SCOPED_TRACE(c.key);
        CEmptyDlg dlg;
        WhenIdle([&] { PressKey(c.key); });
        EXPECT_EQ(dlg.DoModal(), c.result);
        EXPECT_EQ(dlg.m_nOKs, c.oks);
        EXPECT_EQ(dlg.m_nCancels, c.cancels);
    }
}

TEST(DoModal, ClosingTheWindowIsCancel) {
    HangGuard guard;
    CEmptyDlg dlg;
    // The default dialog procedure turns WM_CLOSE into an IDCANCEL command, which is how OnCancel
    // comes to be counted.
    WhenIdle([&] { ::SendMessageW(dlg.m_hWnd, WM_CLOSE, 0, 0); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_nCancels, 1);
}

TEST(DoModal, RefusedOKKeepsTheDialogOpen) {
    HangGuard guard;
    CEmptyDlg dlg;
    dlg.m_bRefuseOK = true;
    bool openAfterOK = false;
    WhenIdle([&] { Click(::GetDlgItem(dlg.m_hWnd, IDOK)); });
    // A step of its own, so that it runs when the loop is idle again and the OK command has been
    // dealt with.
    WhenIdle([&] {
        openAfterOK = ::IsWindowVisible(dlg.m_hWnd) != FALSE;
        // OK cannot end this dialog, so the step must. IDABORT tells this ending apart from those
        // of the buttons.
        dlg.EndDialog(IDABORT);
    });
    EXPECT_EQ(dlg.DoModal(), IDABORT);
    EXPECT_TRUE(openAfterOK);
    EXPECT_EQ(dlg.m_nOKs, 1);
}

TEST(DoModal, EndDialogInOnInitDialogReturnsAtOnce) {
    HangGuard guard;
    CEmptyDlg dlg;
    dlg.m_bEndAtInit = true;
    EXPECT_EQ(dlg.DoModal(), 77);
    EXPECT_EQ(PendingSteps(), 0u);
}

// What the lists hold when the members are first exchanged.
class CListsDlg : public CDialog {
public:
    CListsDlg() : CDialog(IDD_LISTS) {}
    std::vector<std::string> m_items;

protected:
    void DoDataExchange(CDataExchange*) override {
        // The exchange runs at initialisation and again on OK. Without clearing, the four strings
        // would be collected twice.
        m_items.clear();
        // The combo box comes before the list box, which fixes the expected order: first, second,
        // one, two. The two kinds of control use different messages, hence the tuples.
        for (auto [nID, nCount, nText] : {std::tuple{IDC_COMBO, CB_GETCOUNT, CB_GETLBTEXT},
                                          std::tuple{IDC_LIST, LB_GETCOUNT, LB_GETTEXT}}) {
            auto n = static_cast<int>(SendDlgItemMessage(nID, nCount));
            for (int i = 0; i < n; ++i) {
                // The text messages take no buffer size, so an item may have at most 31 characters
                // and the terminator. The longest here, "second", has six.
                char16_t szText[32] = {};
                SendDlgItemMessage(nID, nText, i, reinterpret_cast<LPARAM>(szText));
                // Each UTF-16 unit is converted to one char, which keeps the text intact for ASCII
                // strings such as these.
                m_items.emplace_back(szText, szText + std::char_traits<char16_t>::length(szText));
            }
        }
    }
};

TEST(DoModal, ListsHoldTheTemplatesStringsBeforeTheFirstExchange) {
    HangGuard guard;
    CListsDlg dlg;
    WhenIdle([&] { Click(::GetDlgItem(dlg.m_hWnd, IDOK)); });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_items, (std::vector<std::string>{"first", "second", "one", "two"}));
}

TEST(DoModal, MissingTemplateGivesMinusOne) {
    // No dialog is created for this id, so no loop starts and no steps are queued.
    CDialog dlg(4242);
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST(DoModal, OwnerIsDisabledWhileTheDialogIsUp) {
    HangGuard guard;
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, u"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300,
                               200, nullptr, nullptr));
    CEmptyDlg dlg(&owner);
    // Starts as the opposite of what is expected, so the test also fails if the step never runs.
    BOOL ownerEnabled = TRUE;
    HWND dialogOwner = nullptr;
    WhenIdle([&] {
        ownerEnabled = owner.IsWindowEnabled();
        dialogOwner = ::GetWindow(dlg.m_hWnd, GW_OWNER);
        dlg.EndDialog(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_EQ(dialogOwner, owner.m_hWnd);
    EXPECT_TRUE(owner.IsWindowEnabled()) << "enabled again afterwards";
    owner.DestroyWindow();
}

TEST(DoModal, DialogOpenedFromADialogReturnsToIt) {
    HangGuard guard;
    CEmptyDlg outer;
    INT_PTR innerResult = 0;
    BOOL outerEnabledDuringInner = TRUE;
    // The calls nest: outer.DoModal, this step, inner.DoModal, the inner step. The inner step has
    // to be queued before inner.DoModal, which blocks until Escape ends it.
    WhenIdle([&] {
        CEmptyDlg inner(&outer);
        WhenIdle([&] {
            outerEnabledDuringInner = outer.IsWindowEnabled();
            PressKey(VK_ESCAPE);
        });
        innerResult = inner.DoModal();
        // Back in the outer dialog's loop, which must still answer.
        Click(::GetDlgItem(outer.m_hWnd, IDOK));
    });
    EXPECT_EQ(outer.DoModal(), IDOK);
    EXPECT_EQ(innerResult, IDCANCEL);
    EXPECT_FALSE(outerEnabledDuringInner);
}

// As in a host: an application with a main window, a dialog of that window, and a dialog opened
// from it without a parent (as the module opens its Select Page dialog).
TEST(DoModal, WithoutAParentTheMainWindowsDialogOwnsIt) {
    HangGuard guard;
    CWinApp app(u"Owner test");
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, u"Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300,
                              200, nullptr, nullptr));
    app.m_pMainWnd = &main;
    CEmptyDlg outer(&main);
    HWND innerOwner = nullptr;
    BOOL outerEnabledDuringInner = TRUE;
    BOOL mainEnabledAfterInner = TRUE;
    HWND activeAfterInner = nullptr;
    HWND hOuter = nullptr;
    WhenIdle([&] {
        hOuter = outer.m_hWnd;
        // Without a parent the framework looks for an owner from the main window and takes its
        // last active popup, here the outer dialog.
        CEmptyDlg inner;
        WhenIdle([&] {
            innerOwner = ::GetWindow(inner.m_hWnd, GW_OWNER);
            outerEnabledDuringInner = outer.IsWindowEnabled();
            PressKey(VK_ESCAPE);
        });
        inner.DoModal();
        // Read while the outer dialog is still open: the inner one may give back only what it
        // took, so the main window must stay disabled until the outer one ends too.
        mainEnabledAfterInner = main.IsWindowEnabled();
        activeAfterInner = ::GetActiveWindow();
        Click(::GetDlgItem(outer.m_hWnd, IDOK));
    });
    EXPECT_EQ(outer.DoModal(), IDOK);
    EXPECT_EQ(innerOwner, hOuter);
    EXPECT_FALSE(outerEnabledDuringInner) << "the dialog below waits";
    EXPECT_FALSE(mainEnabledAfterInner) << "the main window waits for the dialog below";
    EXPECT_EQ(activeAfterInner, hOuter) << "the dialog below is active again";
    EXPECT_TRUE(main.IsWindowEnabled());
    // In MFC, destroying the window that m_pMainWnd still names posts a quit message, which a
    // later modal loop would pick up.
    app.m_pMainWnd = nullptr;
    main.DestroyWindow();
}

TEST(ModelessDialog, CreateShowsItUntilDestroyed) {
    CEmptyDlg dlg;
    // Create returns with OnInitDialog done and runs no loop, so everything can be checked in line
    // without steps.
    ASSERT_TRUE(dlg.Create(IDD_EMPTY));
    EXPECT_EQ(dlg.m_nInits, 1);
    EXPECT_EQ(CWnd::FromHandlePermanent(dlg.m_hWnd), &dlg);
    HWND hWnd = dlg.m_hWnd;
    EXPECT_TRUE(dlg.DestroyWindow());
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST(DoModal, MessagesOfTheDialogPassThroughTheMap) {
    HangGuard guard;
    MessageLog log;
    CEmptyDlg dlg;
    WhenIdle([&] {
        // Watching needs the window's handle, which exists only once DoModal has made it, and must
        // begin before the click to catch its command.
        log.Watch(dlg.m_hWnd);
        Click(::GetDlgItem(dlg.m_hWnd, IDOK));
    });
    // The log starts late: creation happened before; watch what OK causes. Hiding the dialog
    // asks first (WM_WINDOWPOSCHANGING); whether Wine then also reports the change before the
    // window goes depends on when the X server's focus events arrive, so that is not asked.
    EXPECT_EQ(dlg.DoModal(), IDOK);
    std::string problem = log.Compare({
        {WM_COMMAND, kSent | kWParam, MAKEWPARAM(IDOK, BN_CLICKED)},
        {WM_WINDOWPOSCHANGING, kSent},
        {WM_DESTROY, kSent},
        {WM_NCDESTROY, kSent},
    });
    EXPECT_EQ(problem, "");
}

} // namespace
