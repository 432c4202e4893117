// The colour picker and its popup, driven by the messages a user's clicks and keys send: how the
// popup ends and what the picker and its parent hear, the keyboard walk, the chosen cell, the
// layout and its place on the screen, the tooltips; and once through real X input.
#include "tests/support/win32ui/WineGTest.h"

#include <afxdlgs.h>
#include <colordlg.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ControlDialogs.h"
#include "controls/ColorPicker.h"
#include "controls/ColorPopup.h"
#include "controls/NamedColors.h"
#include "tests/controls/PopupTip.h"
#include "tests/support/win32ui/UiScript.h"
#include "tools/windriver/MessageLog.h"
#include "tools/windriver/UserActions.h"
#include "tools/windriver/XInput.h"

namespace {

// The top byte is set, so this differs from black (0x000000): black opens on cell 0, while this
// value opens on the "transparent" box or, without that box, on the bottom one.
constexpr COLORREF kTransparent = 0xFF000000;
constexpr COLORREF kDefaultBackground = 0x222222; // in no cell
constexpr COLORREF kWhite = 0xFFFFFF;             // cell 126

// Hosts two pickers, of which only the background one offers "transparent", so tests can choose a
// popup with or without the top box. The colour members hold the opening colours: a value put
// there before DoModal reaches the picker with the exchange that dialog initialisation runs.
class CPickerDlg : public CDialog {
public:
    CPickerDlg() : CDialog(IDD_TEST_PICKERS) {}
    CColorPicker m_pickerBackground;
    CColorPicker m_pickerText;
    COLORREF m_clrBackground = kDefaultBackground;
    COLORREF m_clrText = kWhite;

protected:
    // The DDX_Control calls come first because they attach the picker objects to their windows;
    // DDX_PickerColor throws when the control behind the id is no CColorPicker.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, IDC_TEST_PICKER_BACKGROUND, m_pickerBackground);
        DDX_Control(pDX, IDC_TEST_PICKER_TEXT, m_pickerText);
        DDX_PickerColor(pDX, IDC_TEST_PICKER_BACKGROUND, m_clrBackground);
        DDX_PickerColor(pDX, IDC_TEST_PICKER_TEXT, m_clrText);
    }
    BOOL OnInitDialog() override {
        // The base call runs the first exchange, so both pickers are attached and hold their
        // colours before the box text is set.
        BOOL bResult = CDialog::OnInitDialog();
        m_pickerBackground.SetTransparentText(u"transparent");
        return bResult;
    }
};

// Opens the popup as a user would and finds it by its window class. FromHandlePermanent yields
// just objects already attached to a window, so the result is null when no popup came up, and
// callers check for that. A popup left open by an earlier step could be found instead of the new
// one, which is why each test ends the popup it opened.
CColorPopup* OpenPopup(CColorPicker& picker) {
    windriver::Click(picker.m_hWnd);
    HWND hPopup = ::FindWindowW(u"TessalineColorPopup", nullptr);
    return dynamic_cast<CColorPopup*>(CWnd::FromHandlePermanent(hPopup));
}

// The middle of a cell or box in the popup's client coordinates, as the mouse messages need it.
// With a margin of 2, cell 0 spans 2 to 20 and its centre is at 11. The result of GetBoxRect is
// not looked at, so nIndex must be one that has a rectangle: a cell from 0 to 139 or a box that is
// shown.
POINT Centre(const CColorPopup& popup, int nIndex) {
    RECT rc{};
    popup.GetBoxRect(nIndex, &rc);
    return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

// SendMessage returns after the popup has handled the message, including any modal loop it runs
// meanwhile, so the caller can check the outcome on the next line. MAKELPARAM keeps 16 bits of
// each coordinate: -30 travels as 0xFFE2, which a signed read turns back into -30.
void Send(CColorPopup* pPopup, UINT message, WPARAM wParam, POINT pt = {}) {
    ::SendMessageW(pPopup->m_hWnd, message, wParam, MAKELPARAM(pt.x, pt.y));
}
// Sends the key-down alone, since that is what the popup acts on; the 1 in the low word of lParam
// is the repeat count.
void Key(CColorPopup* pPopup, UINT nKey) {
    Send(pPopup, WM_KEYDOWN, nKey, {1, 0});
}
// The move makes the box under pt current and the release ends the popup. After the last Send the
// popup's window may be gone, so nothing here uses pPopup again.
void ClickAt(CColorPopup* pPopup, POINT pt) {
    Send(pPopup, WM_MOUSEMOVE, 0, pt);
    Send(pPopup, WM_LBUTTONDOWN, MK_LBUTTON, pt);
    Send(pPopup, WM_LBUTTONUP, 0, pt);
}

// What the picker tells its parent: message, colour, control id.
struct Told {
    UINT message;
    COLORREF cr;
    LPARAM id;
    // Lets EXPECT_EQ compare whole vectors of these, so that an extra message, a lost one or a
    // changed order fails the test.
    bool operator==(const Told&) const = default;
};
// GoogleTest finds this by argument-dependent lookup and uses it in failure messages. Colours
// print in hex as COLORREF stores them, blue first: RGB(0xFF, 0x14, 0x93) shows as 9314ff. The
// stream goes back to decimal for the control id.
void PrintTo(const Told& t, std::ostream* os) {
    *os << windriver::MessageLog::NameOf(t.message) << "(" << std::hex << t.cr << std::dec << ", "
        << t.id << ")";
}

// Shows the dialog modeless, so a test body runs straight through and sends its messages itself.
// Tests that depend on the dialog's own message loop do not use this fixture; they call DoModal on
// a dialog of their own.
struct PickerTest : ::testing::Test {
    CPickerDlg dlg;
    windriver::MessageLog log;
    PickerTest() {
        dlg.Create(IDD_TEST_PICKERS);
        ::SetWindowPos(dlg.m_hWnd, nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        dlg.ShowWindow(SW_SHOW);
        // Watching starts after the dialog is created and shown, so none of the set-up lands in
        // the log.
        log.Watch(dlg.m_hWnd);
    }
    // The window goes in the destructor's body, while dlg and log are both still alive; the
    // members are destroyed after it.
    ~PickerTest() override { dlg.DestroyWindow(); }
    // Picks from the log what the dialog itself received from its pickers since the last Clear, in
    // order. wParam carries the colour and lParam the control id.
    std::vector<Told> ToldParent() const {
        std::vector<Told> told;
        for (const auto& m : log.Messages()) {
            // The range test relies on the pickers' messages being numbered without strangers
            // between UM_COLOR_CHANGED and UM_COLOR_CANCELLED; the opened, closed and accepted
            // messages must lie inside that range too, or the expected lists could not match.
            if (m.hWnd == dlg.m_hWnd && m.message >= UM_COLOR_CHANGED &&
                m.message <= UM_COLOR_CANCELLED) {
                told.push_back({m.message, static_cast<COLORREF>(m.wParam), m.lParam});
            }
        }
        return told;
    }
};

// ---- Ending the popup

struct Ending {
    const char* name;
    bool bBackground; // the picker that offers "transparent", else the text picker
    // Takes the popup from open to ended. The test checks right after this call that the window is
    // gone, so the action must not return before the ending is complete.
    std::function<void(CColorPopup*)> act;
    std::vector<COLORREF> changes; // what UM_COLOR_CHANGED carried, in order
    // Chooses the last message expected: UM_COLOR_ACCEPTED or UM_COLOR_CANCELLED.
    bool bAccepted;
    // The colour that the closing message, the last message and the picker itself must all show;
    // for a cancelled ending it is the opening colour.
    COLORREF crResult;
};

// lParam points to a handle that goes in as the owner and comes out as the dialog found. The
// enumeration has to stop once it is overwritten, because later windows would be compared with the
// wrong owner. With no match the handle keeps the owner, which is how the caller knows that there
// is no dialog yet.
BOOL CALLBACK FindOwnedDialog(HWND hWnd, LPARAM lParam) {
    auto* pFound = reinterpret_cast<HWND*>(lParam);
    if (::IsWindowVisible(hWnd) && ::GetWindow(hWnd, GW_OWNER) == *pFound) {
        *pFound = hWnd;
        return FALSE;
    }
    return TRUE;
}

// Answers the system colour dialog that the popup opens, from inside its modal loop; looks again
// at the next quiet moment until the dialog is up.
void AnswerColorDialog(HWND hPopup, bool bOK, COLORREF cr, bool* pSeen, int nTries = 500) {
    // Captures by value, because this function has returned by the time the callback runs; pSeen
    // therefore has to point to something that outlives the modal loop. Callers schedule this
    // before they send the click that opens the dialog, since that Send does not come back until
    // the dialog is closed.
    windriver::WhenIdle([=] {
        HWND hDlg = hPopup;
        ::EnumThreadWindows(::GetCurrentThreadId(), FindOwnedDialog,
                            reinterpret_cast<LPARAM>(&hDlg));
        if (hDlg == hPopup) {
            // Starting from 500 this gives up to 501 looks, the last with nTries at 0. After that
            // nothing more is scheduled and *pSeen stays as the caller set it.
            if (nTries > 0) {
                AnswerColorDialog(hPopup, bOK, cr, pSeen, nTries - 1);
            }
            return;
        }
        *pSeen = ::IsWindowVisible(::GetDlgItem(hDlg, COLOR_RED)) != FALSE;
        // The components go in before the click on OK closes the dialog. A cancelled dialog is
        // left with the values it opened with.
        if (bOK) {
            ::SetDlgItemInt(hDlg, COLOR_RED, GetRValue(cr), FALSE);
            ::SetDlgItemInt(hDlg, COLOR_GREEN, GetGValue(cr), FALSE);
            ::SetDlgItemInt(hDlg, COLOR_BLUE, GetBValue(cr), FALSE);
        }
        // Ends the modal loop, which lets the popup's handling of the button release carry on with
        // the answer.
        windriver::Click(::GetDlgItem(hDlg, bOK ? IDOK : IDCANCEL));
    });
}

// Runs every row of the table on a freshly reset dialog and compares the full list of messages:
// opened with the opening colour, the changes on the way, then closed and accepted or cancelled,
// both with the result.
TEST_F(PickerTest, EachWayOfEndingReportsToThePickerAndItsParentInOrder) {
    windriver::HangGuard guard(60);
    const COLORREF crDeepPink = RGB(0xFF, 0x14, 0x93);
    const COLORREF crCustom = RGB(10, 20, 30);
    bool bDialogSeen = false;
    // Builds the action for a row. bOK is copied because the outer call is over when the action
    // runs; crCustom and bDialogSeen are locals of the test and may be referenced.
    auto moreColors = [&](bool bOK) {
        return [&, bOK](CColorPopup* p) {
            Send(p, WM_MOUSEMOVE, 0, Centre(*p, CColorPopup::IDX_MORE));
            // Has to be queued before the release below, which blocks inside the colour dialog
            // until someone answers it.
            AnswerColorDialog(p->m_hWnd, bOK, crCustom, &bDialogSeen);
            Send(p, WM_LBUTTONUP, 0, Centre(*p, CColorPopup::IDX_MORE));
        };
    };
    // The changes list what was hovered or walked over, not the outcome. "More Colors, confirmed"
    // expects the opening colour as its one change, from moving onto the box; the custom colour
    // shows up in the closing messages alone. "Enter at once" expects no change at all and still
    // counts as accepted.
    const std::vector<Ending> endings = {
        {"click on a cell",
         false,
         [](CColorPopup* p) { ClickAt(p, Centre(*p, 12)); },
         {crDeepPink},
         true,
         crDeepPink},
        {"click on transparent",
         true,
         [](CColorPopup* p) { ClickAt(p, Centre(*p, CColorPopup::IDX_TRANSPARENT)); },
         {kTransparent},
         true,
         kTransparent},
        {"click outside",
         false,
         [](CColorPopup* p) {
             // Hovering cell 12 first reports Deep Pink, so the release outside has a change to
             // take back: the picker must end on white again.
             Send(p, WM_MOUSEMOVE, 0, Centre(*p, 12));
             Send(p, WM_LBUTTONUP, 0, {-30, -30});
         },
         {crDeepPink},
         false,
         kWhite},
        {"More Colors, confirmed", true, moreColors(true), {kDefaultBackground}, true, crCustom},
        {"More Colors, cancelled",
         true,
         moreColors(false),
         {kDefaultBackground},
         false,
         kDefaultBackground},
        {"Enter at once", false, [](CColorPopup* p) { Key(p, VK_RETURN); }, {}, true, kWhite},
        {"Enter after a key",
         false,
         [](CColorPopup* p) {
             // Written straight into the popup, so no message goes out for it. 126 is 9 * 14, the
             // first cell of the last row; VK_LEFT then moves to 125, and that is the one change
             // expected.
             p->m_nCurrent = 126; // White
             Key(p, VK_LEFT);     // to Antique White, the end of the row above
             Key(p, VK_RETURN);
         },
         {RGB(0xFA, 0xEB, 0xD7)},
         true,
         RGB(0xFA, 0xEB, 0xD7)},
        {"Space",
         false,
         [](CColorPopup* p) {
             Send(p, WM_MOUSEMOVE, 0, Centre(*p, 12));
             Key(p, VK_SPACE);
         },
         {crDeepPink},
         true,
         crDeepPink},
        {"Escape",
         false,
         [](CColorPopup* p) {
             // Gives Escape something to undo: the parent has heard Deep Pink, yet the closing
             // messages must carry white.
             Send(p, WM_MOUSEMOVE, 0, Centre(*p, 12));
             Key(p, VK_ESCAPE);
         },
         {crDeepPink},
         false,
         kWhite},
        {"switching to another application",
         true,
         [](CColorPopup* p) {
             Send(p, WM_MOUSEMOVE, 0, Centre(*p, CColorPopup::IDX_TRANSPARENT));
             // FALSE in wParam says that this application is being deactivated.
             Send(p, WM_ACTIVATEAPP, FALSE);
         },
         {kTransparent},
         false,
         kDefaultBackground},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.name);
        // Accepted rows leave a new colour in the picker, so both members are put back and pushed
        // into the controls before the next row.
        dlg.m_clrBackground = kDefaultBackground;
        dlg.m_clrText = kWhite;
        dlg.UpdateData(FALSE);
        bDialogSeen = false;
        CColorPicker& picker = e.bBackground ? dlg.m_pickerBackground : dlg.m_pickerText;
        const LPARAM id = picker.GetDlgCtrlID();
        const COLORREF crInitial = picker.GetColor();
        // Cleared after the reset and before the click, so the list starts with UM_PICKER_OPENED.
        log.Clear();
        CColorPopup* pPopup = OpenPopup(picker);
        ASSERT_NE(pPopup, nullptr);
        // Kept apart from pPopup so that the check after the ending needs no access to the popup
        // object.
        HWND hPopup = pPopup->m_hWnd;
        EXPECT_TRUE(picker.m_bPopupOpen);
        e.act(pPopup);

        EXPECT_FALSE(::IsWindow(hPopup)) << "the popup is gone";
        EXPECT_FALSE(picker.m_bPopupOpen);
        EXPECT_EQ(picker.GetColor(), e.crResult);
        std::vector<Told> expected = {{UM_PICKER_OPENED, crInitial, id}};
        for (COLORREF cr : e.changes) {
            expected.push_back({UM_COLOR_CHANGED, cr, id});
        }
        expected.push_back({UM_PICKER_CLOSED, e.crResult, id});
        expected.push_back({static_cast<UINT>(e.bAccepted ? UM_COLOR_ACCEPTED : UM_COLOR_CANCELLED),
                            e.crResult, id});
        EXPECT_EQ(ToldParent(), expected);
        // Chosen by the row's name: a row that uses the dialog must keep the "More Colors" prefix
        // to have this checked.
        if (std::string(e.name).starts_with("More Colors")) {
            EXPECT_TRUE(bDialogSeen) << "the system colour dialog, owned by the popup, fully open";
        }
    }
    // The page reads the colours back through the exchange.
    dlg.UpdateData(TRUE);
    // Follows from the last row, which cancels on the background picker. A row added after it
    // could change the value expected here.
    EXPECT_EQ(dlg.m_clrBackground, kDefaultBackground);
}

// An ending that arrives while the system colour dialog runs is reported, but the popup stays
// until the dialog's own answer ends it.
TEST_F(PickerTest, AnEndingWhileTheColourDialogRunsReportsWithoutDestroyingThePopup) {
    windriver::HangGuard guard(30);
    const COLORREF crCustom = RGB(200, 100, 50);
    CColorPopup* pPopup = OpenPopup(dlg.m_pickerText);
    ASSERT_NE(pPopup, nullptr);
    HWND hPopup = pPopup->m_hWnd;
    // Moving onto the bottom box reports the opening colour, hence the UM_COLOR_CHANGED with white
    // in the list below.
    Send(pPopup, WM_MOUSEMOVE, 0, Centre(*pPopup, CColorPopup::IDX_MORE));
    bool bSeen = false;
    bool bOpenDuringDialog = false;
    BOOL bDialogOpen = FALSE;
    // First the other program takes over, then the user confirms the dialog.
    windriver::WhenIdle([&] {
        // Read from inside the modal loop, as the flag is about the time while the dialog is up.
        bDialogOpen = pPopup->m_bDialogOpen;
        Send(pPopup, WM_ACTIVATEAPP, FALSE);
        // Taken right after the deactivation, before the dialog gets its answer; later the popup
        // is gone either way.
        bOpenDuringDialog = ::IsWindow(hPopup) != FALSE;
    });
    AnswerColorDialog(hPopup, true, crCustom, &bSeen);
    // Opens the dialog and returns after both queued steps have run, so all the flags are set from
    // here on.
    Send(pPopup, WM_LBUTTONUP, 0, Centre(*pPopup, CColorPopup::IDX_MORE));
    EXPECT_TRUE(bSeen);
    EXPECT_TRUE(bDialogOpen);
    EXPECT_TRUE(bOpenDuringDialog);
    EXPECT_FALSE(::IsWindow(hPopup));
    EXPECT_EQ(dlg.m_pickerText.GetColor(), crCustom);
    const LPARAM id = IDC_TEST_PICKER_TEXT;
    // One opening is followed by two endings: closed and cancelled with white from the
    // deactivation, then closed and accepted with the custom colour from the dialog's OK.
    EXPECT_EQ(ToldParent(), (std::vector<Told>{{UM_PICKER_OPENED, kWhite, id},
                                               {UM_COLOR_CHANGED, kWhite, id},
                                               {UM_PICKER_CLOSED, kWhite, id},
                                               {UM_COLOR_CANCELLED, kWhite, id},
                                               {UM_PICKER_CLOSED, crCustom, id},
                                               {UM_COLOR_ACCEPTED, crCustom, id}}));
}

// Through the dialog's loop the mouse reaches the tooltips: resting on a cell shows its name.
TEST(PickerTipTest, RestingOnACellShowsItsName) {
    windriver::HangGuard guard(60);
    CPickerDlg dlg;
    // These live outside the callbacks because the inner one runs after the outer one has
    // returned; DoModal keeps this frame alive for both.
    CColorPopup* pPopup = nullptr;
    bool bShown = false;
    std::u16string text;
    // Queued before DoModal, which blocks, so that it runs inside the dialog's loop.
    windriver::WhenIdle([&] {
        pPopup = OpenPopup(dlg.m_pickerText);
        ASSERT_NE(pPopup, nullptr);
        RestOnCellUntilTipShows(pPopup, 100, [&](bool bSeen, const std::u16string& tip) {
            bShown = bSeen;
            text = tip;
            // The popup is ended first, then the dialog that owns the picker; EndDialog is what
            // lets DoModal return.
            Key(pPopup, VK_ESCAPE);
            dlg.EndDialog(IDOK);
        });
    });
    dlg.DoModal();
    EXPECT_TRUE(bShown);
    EXPECT_EQ(text, u"Alice Blue");
}

// Losing the focus to another window of the program lets the capture go; the popup takes it back
// with the next message through the dialog's loop, so that a click elsewhere still cancels it.
TEST(PickerFocusTest, FocusLostLetsTheCaptureGoUntilTheNextMessageAndAClickOutsideCancels) {
    windriver::HangGuard guard(30);
    CPickerDlg dlg;
    // Set before DoModal, so the first exchange hands it to the picker as the opening colour.
    dlg.m_clrText = RGB(0xFF, 0x00, 0xFF); // Magenta, cell 54
    CColorPopup* pPopup = nullptr;
    HWND hPopup = nullptr;
    HWND hCaptureAfterKill = nullptr;
    HWND hCaptureAfterMessage = nullptr;
    bool bOpenAfterKill = false;
    // The test is split into four idle steps so that the dialog's loop runs between them: open,
    // take the focus away, click outside, close the dialog.
    windriver::WhenIdle([&] {
        pPopup = OpenPopup(dlg.m_pickerText);
        hPopup = pPopup ? pPopup->m_hWnd : nullptr;
    });
    windriver::WhenIdle([&] {
        ASSERT_NE(hPopup, nullptr);
        EXPECT_EQ(::GetCapture(), hPopup) << "the popup holds the capture once open";
        EXPECT_EQ(::GetFocus(), hPopup);
        ::SetFocus(dlg.m_pickerBackground.m_hWnd);
        // Read at once, before the loop handles anything else, since the next message through it
        // brings the capture back. The message after this is posted and not sent, because a sent
        // one would bypass the loop.
        hCaptureAfterKill = ::GetCapture();
        bOpenAfterKill = ::IsWindow(hPopup) != FALSE;
        ::PostMessageW(hPopup, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    });
    // By now the posted move has been through the loop, so the popup should hold the capture
    // again.
    windriver::WhenIdle([&] {
        hCaptureAfterMessage = ::GetCapture();
        if (::IsWindow(hPopup)) {
            // The x of -40 lies left of the popup's client area, which makes this release a click
            // outside.
            Send(pPopup, WM_LBUTTONUP, 0, {-40, 10});
        }
    });
    windriver::WhenIdle([&] { dlg.EndDialog(IDOK); });
    dlg.DoModal();
    EXPECT_TRUE(bOpenAfterKill);
    EXPECT_NE(hCaptureAfterKill, hPopup);
    EXPECT_EQ(hCaptureAfterMessage, hPopup);
    EXPECT_FALSE(::IsWindow(hPopup));
    EXPECT_EQ(dlg.m_clrText, RGB(0xFF, 0x00, 0xFF)) << "cancelled: the colour stays";
}

// ---- Keys

struct KeyCase {
    // The two flags say which boxes the popup is opened with. nFrom and nTo are values of
    // m_nCurrent: a cell number or one of the IDX_ constants.
    bool bTop;
    bool bBottom;
    int nFrom;
    UINT nKey;
    int nTo;
};

TEST_F(PickerTest, ArrowKeysWalkRowsBoxesAndTheGridsEnds) {
    constexpr int T = CColorPopup::IDX_TRANSPARENT;
    constexpr int B = CColorPopup::IDX_MORE;
    constexpr int N = CColorPopup::IDX_NONE;
    // Left and right step by 1, up and down by 14: 5 goes down to 19, 20 goes up to 6. A step off
    // the grid, such as 130 + 14 = 144, goes to the next stop on the ring of top box, cells,
    // bottom box; boxes that are not shown are skipped. The column is not kept when wrapping: 3
    // going up ends on 139.
    const std::vector<KeyCase> cases = {
        // Both boxes. Nothing selected: down and right go to the bottom box, up and left to the
        // top.
        {true, true, N, VK_DOWN, B},
        {true, true, N, VK_RIGHT, B},
        {true, true, N, VK_UP, T},
        {true, true, N, VK_LEFT, T},
        {true, true, T, VK_DOWN, 0},
        {true, true, T, VK_RIGHT, 0},
        {true, true, T, VK_UP, B},
        {true, true, T, VK_LEFT, B},
        {true, true, B, VK_DOWN, T},
        {true, true, B, VK_RIGHT, T},
        {true, true, B, VK_UP, 139},
        {true, true, B, VK_LEFT, 139},
        // Across rows and off the grid's ends.
        {true, true, 5, VK_DOWN, 19},
        {true, true, 20, VK_UP, 6},
        {true, true, 13, VK_RIGHT, 14},
        {true, true, 14, VK_LEFT, 13},
        {true, true, 5, VK_UP, T},
        {true, true, 0, VK_LEFT, T},
        {true, true, 130, VK_DOWN, B},
        {true, true, 139, VK_RIGHT, B},
        // No top box (the text and border pickers).
        {false, true, 0, VK_UP, B},
        {false, true, 0, VK_LEFT, B},
        {false, true, B, VK_DOWN, 0},
        {false, true, B, VK_RIGHT, 0},
        {false, true, N, VK_UP, B},
        // No box at all: the grid wraps to its other end.
        {false, false, N, VK_DOWN, 0},
        {false, false, N, VK_UP, 139},
        {false, false, 139, VK_RIGHT, 0},
        {false, false, 0, VK_LEFT, 139},
        {false, false, 126, VK_DOWN, 0},
        {false, false, 3, VK_UP, 139},
        // Only a top box.
        {true, false, T, VK_UP, 139},
        {true, false, 139, VK_DOWN, T},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "top " << c.bTop << " bottom " << c.bBottom << " from "
                                          << c.nFrom << " key " << c.nKey);
        // A null or empty text means that the popup has no such box, so these two lines choose the
        // layout before it opens.
        dlg.m_pickerText.SetTransparentText(c.bTop ? u"transparent" : nullptr);
        dlg.m_pickerText.m_strMoreText = c.bBottom ? u"More Colors..." : u"";
        CColorPopup* pPopup = OpenPopup(dlg.m_pickerText);
        ASSERT_NE(pPopup, nullptr);
        // Puts the popup at the starting point directly, without the keys that would lead there.
        pPopup->m_nCurrent = c.nFrom;
        Key(pPopup, c.nKey);
        EXPECT_EQ(pPopup->m_nCurrent, c.nTo);
        // Ends the popup so that the next case's OpenPopup finds its own.
        Key(pPopup, VK_ESCAPE);
    }
}

// Goes once round the ring with 143 presses: bottom box, top box, 140 cells and the bottom box
// again, each of which must send exactly one UM_COLOR_CHANGED.
TEST_F(PickerTest, WalkingRightVisitsEveryCellInOrderAndTellsTheParentEachColour) {
    CColorPopup* pPopup = OpenPopup(dlg.m_pickerBackground);
    ASSERT_NE(pPopup, nullptr);
    // Drops UM_PICKER_OPENED, so the expected list holds colour changes alone.
    log.Clear();
    Key(pPopup, VK_RIGHT); // nothing -> the bottom box
    Key(pPopup, VK_RIGHT); // -> the top box
    std::vector<COLORREF> cells;
    for (int i = 0; i < NAMED_COLOR_COUNT; ++i) {
        Key(pPopup, VK_RIGHT);
        EXPECT_EQ(pPopup->m_nCurrent, i);
    }
    Key(pPopup, VK_RIGHT);
    EXPECT_EQ(pPopup->m_nCurrent, CColorPopup::IDX_MORE) << "past the last cell";
    const LPARAM id = IDC_TEST_PICKER_BACKGROUND;
    // The bottom box has no colour of its own and reports the one the popup opened with, both here
    // and at the end of the walk.
    std::vector<Told> expected = {{UM_COLOR_CHANGED, kDefaultBackground, id},
                                  {UM_COLOR_CHANGED, kTransparent, id}};
    for (const NAMEDCOLOR& named : g_aNamedColors) {
        expected.push_back({UM_COLOR_CHANGED, named.crColor, id});
    }
    expected.push_back({UM_COLOR_CHANGED, kDefaultBackground, id});
    EXPECT_EQ(ToldParent(), expected);
    EXPECT_EQ(dlg.m_pickerBackground.GetColor(), kDefaultBackground) << "not until it ends";
    Key(pPopup, VK_ESCAPE);
}

// ---- The chosen index

TEST_F(PickerTest, TheOpeningColourMarksItsCellOrABox) {
    struct Case {
        bool bTop;
        bool bBottom;
        COLORREF cr;
        int nChosen;
    };
    // A cell is chosen on an exact match, not the nearest colour: the table keeps Magenta and
    // Fuchsia, and Cyan and Aqua, one step apart, so each finds its own cell. A colour without a
    // cell falls to the bottom box if there is one, else to IDX_NONE; that includes kTransparent
    // when the top box is not offered.
    const std::vector<Case> cases = {
        {true, true, kDefaultBackground, CColorPopup::IDX_MORE},
        {true, true, kTransparent, CColorPopup::IDX_TRANSPARENT},
        {false, true, kTransparent, CColorPopup::IDX_MORE},
        {true, true, RGB(0xFF, 0x00, 0xFF), 54},  // Magenta
        {true, true, RGB(0xFE, 0x00, 0xFE), 40},  // Fuchsia, one step off
        {true, true, RGB(0x00, 0xFF, 0xFF), 137}, // Cyan
        {true, true, RGB(0x00, 0xFE, 0xFE), 123}, // Aqua
        {true, true, 0x000000, 0},
        {false, false, kDefaultBackground, CColorPopup::IDX_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.cr << " top " << c.bTop);
        dlg.m_pickerText.SetTransparentText(c.bTop ? u"transparent" : nullptr);
        dlg.m_pickerText.m_strMoreText = c.bBottom ? u"More Colors..." : u"";
        dlg.m_pickerText.SetColor(c.cr);
        CColorPopup* pPopup = OpenPopup(dlg.m_pickerText);
        ASSERT_NE(pPopup, nullptr);
        EXPECT_EQ(pPopup->m_nChosen, c.nChosen);
        // The chosen index marks the opening colour, while the current one follows mouse and keys
        // and starts empty. That is why Enter at once keeps even a colour that no cell holds.
        EXPECT_EQ(pPopup->m_nCurrent, CColorPopup::IDX_NONE);
        Key(pPopup, VK_RETURN);
        EXPECT_EQ(dlg.m_pickerText.GetColor(), c.cr) << "Enter at once keeps the colour";
    }
}

// ---- Layout, place and tooltips

TEST_F(PickerTest, TheGridHasFourteenColumnsOfEighteenPixelsBetweenTheBoxes) {
    CColorPopup* pPopup = OpenPopup(dlg.m_pickerBackground);
    ASSERT_NE(pPopup, nullptr);
    const int m = ::GetSystemMetrics(SM_CXEDGE);
    const int b = 18;
    EXPECT_EQ(pPopup->m_nMargin, m);
    EXPECT_EQ(pPopup->m_nBoxSize, b);
    RECT rcTop = pPopup->m_rcTransparent;
    RECT rcMore = pPopup->m_rcMore;
    RECT rcFirst{}, rcLast{}, rc13{}, rc14{};
    pPopup->GetBoxRect(0, &rcFirst);
    pPopup->GetBoxRect(139, &rcLast);
    pPopup->GetBoxRect(13, &rc13);
    pPopup->GetBoxRect(14, &rc14);
    EXPECT_EQ(rcFirst.left, m);
    EXPECT_EQ(rcFirst.top, rcTop.bottom + m) << "the grid starts below the top box";
    EXPECT_EQ(rcFirst.right - rcFirst.left, b);
    EXPECT_EQ(rc13.left, 13 * b + m);
    EXPECT_EQ(rc14.left, m);
    EXPECT_EQ(rc14.top, rcFirst.top + b);
    EXPECT_EQ(rcLast.bottom, rcFirst.top + 10 * b);
    EXPECT_GT(rcMore.top, rcLast.bottom) << "the bottom box is below the grid";
    // 140 is one past the last cell. It and IDX_NONE have no rectangle, which GetBoxRect tells by
    // returning FALSE.
    EXPECT_FALSE(pPopup->GetBoxRect(140, &rc13));
    EXPECT_FALSE(pPopup->GetBoxRect(CColorPopup::IDX_NONE, &rc13));

    RECT rcWindow{};
    ::GetWindowRect(pPopup->m_hWnd, &rcWindow);
    // The window's rectangle is in screen coordinates and the boxes are in client coordinates, so
    // widths and heights are compared, not positions.
    EXPECT_EQ(rcWindow.right - rcWindow.left, 14 * b + 2 * m);
    EXPECT_EQ(rcMore.left, m);
    EXPECT_EQ(rcMore.right, rcWindow.right - rcWindow.left - m);
    // Both boxes are as high as the font's text plus room, and the window holds them exactly.
    const int bth = rcMore.bottom - rcMore.top - m;
    EXPECT_EQ(rcTop.bottom - rcTop.top, bth + m);
    EXPECT_GT(bth, 4 * m + 2 + 8) << "room for a line of text";
    // Ten rows with a margin above and below, plus for each box its text height bth and three
    // margins; with m = 2 that is 180 + 4 + 2 * (bth + 6).
    EXPECT_EQ(rcWindow.bottom - rcWindow.top, 10 * b + 2 * m + 2 * (bth + 3 * m));
    EXPECT_TRUE(::EqualRect(&rcWindow, &pPopup->m_rcWindow));
    Key(pPopup, VK_ESCAPE);
}

TEST_F(PickerTest, EveryCellHasItsColourNameAsATooltipAndTheBoxesHaveNone) {
    CColorPopup* pPopup = OpenPopup(dlg.m_pickerBackground);
    ASSERT_NE(pPopup, nullptr);
    HWND hTip = pPopup->m_toolTip.m_hWnd;
    // An ASSERT, because the loop below asks for exactly this many tools by index.
    ASSERT_EQ(pPopup->m_toolTip.GetToolCount(), NAMED_COLOR_COUNT);
    for (int i = 0; i < NAMED_COLOR_COUNT; ++i) {
        WCHAR szText[80] = {};
        TTTOOLINFOW ti{};
        ti.cbSize = sizeof(ti);
        // The control copies the tool's text into this buffer, so it has to be supplied by the
        // caller.
        ti.lpszText = szText;
        // Tools are fetched by position, and their order must be that of the cells.
        ASSERT_TRUE(::SendMessageW(hTip, TTM_ENUMTOOLSW, i, reinterpret_cast<LPARAM>(&ti)));
        RECT rcCell{};
        pPopup->GetBoxRect(i, &rcCell);
        EXPECT_EQ(std::u16string(szText), g_aNamedColors[i].szName) << i;
        EXPECT_TRUE(::EqualRect(&ti.rect, &rcCell)) << i;
        EXPECT_EQ(ti.hwnd, pPopup->m_hWnd);
        // All the cells share this id, so it cannot tell them apart; the position in the list and
        // the rectangle do.
        EXPECT_EQ(ti.uId, 1u);
    }
    // What the control finds under a point: a cell's name; nothing over a box.
    auto nameAt = [&](POINT pt) {
        WCHAR szText[80] = {};
        TTHITTESTINFOW hit{};
        hit.hwnd = pPopup->m_hWnd;
        hit.pt = pt;
        hit.ti.cbSize = sizeof(hit.ti);
        hit.ti.lpszText = szText;
        bool bFound = ::SendMessageW(hTip, TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hit));
        return bFound ? std::u16string(szText) : std::u16string(u"(none)");
    };
    // Cell 100 is 7 * 14 + 2, the third cell of the eighth row.
    EXPECT_EQ(nameAt(Centre(*pPopup, 100)), u"Alice Blue");
    EXPECT_EQ(nameAt(Centre(*pPopup, CColorPopup::IDX_TRANSPARENT)), u"(none)");
    EXPECT_EQ(nameAt(Centre(*pPopup, CColorPopup::IDX_MORE)), u"(none)");
    Key(pPopup, VK_ESCAPE);
}

TEST_F(PickerTest, HoveringFollowsTheMouseAndTheBottomBoxOffersTheOpeningColour) {
    CColorPopup* pPopup = OpenPopup(dlg.m_pickerBackground);
    ASSERT_NE(pPopup, nullptr);
    log.Clear();
    Send(pPopup, WM_MOUSEMOVE, 0, Centre(*pPopup, 15));
    EXPECT_EQ(pPopup->m_nCurrent, 15);
    Send(pPopup, WM_MOUSEMOVE, 0, Centre(*pPopup, 15)); // the same cell again: no message
    Send(pPopup, WM_MOUSEMOVE, 0, Centre(*pPopup, CColorPopup::IDX_MORE));
    EXPECT_EQ(pPopup->m_nCurrent, CColorPopup::IDX_MORE);
    // m_crCurrent keeps the colour of cell 15, although the parent is told the opening colour for
    // the bottom box.
    EXPECT_EQ(pPopup->m_crCurrent, RGB(0x00, 0x00, 0x80)) << "the bottom box leaves it as it was";
    Send(pPopup, WM_MOUSEMOVE, 0, {-50, -50}); // outside: nothing changes
    EXPECT_EQ(pPopup->m_nCurrent, CColorPopup::IDX_MORE);
    const LPARAM id = IDC_TEST_PICKER_BACKGROUND;
    // Four moves give two messages: the repeat on cell 15 and the move outside are silent.
    EXPECT_EQ(ToldParent(), (std::vector<Told>{{UM_COLOR_CHANGED, RGB(0, 0, 0x80), id},
                                               {UM_COLOR_CHANGED, kDefaultBackground, id}}));
    Key(pPopup, VK_ESCAPE);
}

TEST_F(PickerTest, ThePopupOpensBelowThePickerAndStaysInTheWorkArea) {
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    ::GetMonitorInfoW(::MonitorFromWindow(dlg.m_hWnd, MONITOR_DEFAULTTOPRIMARY), &mi);
    const RECT work = mi.rcWork;
    // The distance between the two top-left corners stays the same when the dialog moves, so
    // measuring it once is enough. If the picker sits 20 right of and 30 below the dialog's
    // corner, a target of (400, 300) puts the dialog at (380, 270).
    RECT rcDlg{}, rcPicker{};
    ::GetWindowRect(dlg.m_hWnd, &rcDlg);
    ::GetWindowRect(dlg.m_pickerBackground.m_hWnd, &rcPicker);
    // Where the dialog goes so that the picker's top-left corner lands at a point.
    auto placePicker = [&](int x, int y) {
        ::SetWindowPos(dlg.m_hWnd, nullptr, x - (rcPicker.left - rcDlg.left),
                       y - (rcPicker.top - rcDlg.top), 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        // Measured anew after the move, so the checks compare the popup with where the picker
        // really is.
        RECT rc{};
        ::GetWindowRect(dlg.m_pickerBackground.m_hWnd, &rc);
        return rc;
    };
    struct Case {
        const char* name;
        int x;
        int y;
    };
    const int nMiddleX = (work.left + work.right) / 2 - 150;
    const int nMiddleY = (work.top + work.bottom) / 2 - 150;
    // The distances make the popup too big for the space left: it is over 250 pixels wide and its
    // grid alone is 180 high, against 60 to the right edge and 40 to the bottom. For the left edge
    // the picker itself starts 50 pixels outside the work area.
    for (const Case& c : {Case{"middle", nMiddleX, nMiddleY},
                          Case{"right edge", static_cast<int>(work.right) - 60, nMiddleY},
                          Case{"bottom edge", nMiddleX, static_cast<int>(work.bottom) - 40},
                          Case{"left edge", static_cast<int>(work.left) - 50, nMiddleY},
                          Case{"bottom right", static_cast<int>(work.right) - 60,
                               static_cast<int>(work.bottom) - 40}}) {
        SCOPED_TRACE(c.name);
        const RECT rcAt = placePicker(c.x, c.y);
        CColorPopup* pPopup = OpenPopup(dlg.m_pickerBackground);
        ASSERT_NE(pPopup, nullptr);
        RECT rc{};
        ::GetWindowRect(pPopup->m_hWnd, &rc);
        const int nWidth = rc.right - rc.left;
        const std::string name = c.name;
        // "bottom right" counts for both flags, so that case must be shifted left and also open
        // upwards.
        const bool bRight = name.ends_with("right") || name == "right edge";
        const bool bBottom = name.starts_with("bottom");
        if (bRight) {
            EXPECT_EQ(rc.right, work.right) << "shifted left";
        } else if (name == "left edge") {
            EXPECT_EQ(rc.left, work.left) << "shifted right";
        } else {
            EXPECT_EQ(rc.left, rcAt.left);
        }
        if (bBottom) {
            // The popup goes above the picker as a whole; merely pushing it up into the work area
            // would cover the button.
            EXPECT_EQ(rc.bottom, rcAt.top) << "above the picker";
        } else {
            EXPECT_EQ(rc.top, rcAt.bottom) << "right below the picker";
        }
        // The full width shows that the popup was moved at an edge and not cut down.
        EXPECT_EQ(nWidth, 14 * 18 + 2 * ::GetSystemMetrics(SM_CXEDGE));
        Key(pPopup, VK_ESCAPE);
    }
}

TEST_F(PickerTest, ThePaletteHoldsTheTableAndPaletteChangesByOthersRepaint) {
    CColorPopup* pPopup = OpenPopup(dlg.m_pickerBackground);
    ASSERT_NE(pPopup, nullptr);
    ASSERT_EQ(pPopup->m_palette.GetEntryCount(), NAMED_COLOR_COUNT);
    std::vector<PALETTEENTRY> entries(NAMED_COLOR_COUNT);
    pPopup->m_palette.GetPaletteEntries(0, NAMED_COLOR_COUNT, entries.data());
    for (int i = 0; i < NAMED_COLOR_COUNT; ++i) {
        const PALETTEENTRY& e = entries[static_cast<size_t>(i)];
        EXPECT_EQ(RGB(e.peRed, e.peGreen, e.peBlue), g_aNamedColors[i].crColor) << i;
        EXPECT_EQ(e.peFlags, 0) << i;
    }
    HWND hPopup = pPopup->m_hWnd;
    // Clears any pending repaint first, so an update region found afterwards comes from this
    // message. GetUpdateRect with FALSE just looks and leaves the region in place.
    auto invalidAfter = [&](UINT message, WPARAM wParam) {
        ::ValidateRect(hPopup, nullptr);
        ::SendMessageW(hPopup, message, wParam, 0);
        RECT rc{};
        return ::GetUpdateRect(hPopup, &rc, FALSE) != FALSE;
    };
    EXPECT_TRUE(invalidAfter(WM_QUERYNEWPALETTE, 0));
    EXPECT_TRUE(invalidAfter(WM_PALETTECHANGED, reinterpret_cast<WPARAM>(dlg.m_hWnd)));
    // wParam names the window that realised its palette. The popup must ignore its own, because
    // repainting for it would realise the palette again and bring the next such message.
    EXPECT_FALSE(invalidAfter(WM_PALETTECHANGED, reinterpret_cast<WPARAM>(hPopup)))
        << "its own realisation";
    Key(pPopup, VK_ESCAPE);
}

// ---- The button

TEST_F(PickerTest, TheButtonIsOwnerDrawnOneArrowHighWithTheArrowAtItsRightEnd) {
    const int cxEdge = ::GetSystemMetrics(SM_CXEDGE);
    const int cyEdge = ::GetSystemMetrics(SM_CYEDGE);
    // The arrow's side is the largest of the scroll bar thumb sizes and five edges. With edges of
    // 2 and thumbs of 17, s is 17 and the button is 17 + 4 = 21 high.
    const int s = std::max(
        {::GetSystemMetrics(SM_CXHTHUMB), 5 * cxEdge, ::GetSystemMetrics(SM_CYVTHUMB), 5 * cyEdge});
    CColorPicker& picker = dlg.m_pickerText;
    // The button type is a number in the low bits and not a single flag, so it has to be masked
    // out before comparing.
    EXPECT_EQ(picker.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    RECT rc{};
    picker.GetClientRect(&rc);
    EXPECT_EQ(rc.bottom, s + 2 * cyEdge) << "the template's height does not count";
    // 80 dialog units are wider than two arrows: the width stays.
    RECT rcUnits = {0, 0, 80, 30}; // as the template has it
    ::MapDialogRect(dlg.m_hWnd, &rcUnits);
    EXPECT_EQ(rc.right, rcUnits.right);
    // Makes sure that the template asks for clearly more height than the button has; otherwise the
    // height check above would prove nothing.
    EXPECT_GT(rcUnits.bottom, rc.bottom + 10);
    // A square of side s, one edge in from the right, the top and the bottom.
    const RECT rcArrow = {rc.right - s - cxEdge, cyEdge, rc.right - cxEdge, rc.bottom - cyEdge};
    EXPECT_TRUE(::EqualRect(&picker.m_rcArrow, &rcArrow));
}

TEST_F(PickerTest, SetColorAndTheExchangeMoveTheColourBetweenMemberAndButton) {
    dlg.m_clrText = RGB(1, 2, 3);
    // FALSE copies from the members to the controls; the TRUE further down copies the other way.
    dlg.UpdateData(FALSE);
    EXPECT_EQ(dlg.m_pickerText.GetColor(), RGB(1, 2, 3));
    dlg.m_pickerText.SetColor(kTransparent);
    dlg.UpdateData(TRUE);
    EXPECT_EQ(dlg.m_clrText, kTransparent);
    // Has no window, so these are the values the constructor sets. The empty text means that a
    // picker offers no "transparent" box until told to.
    CColorPicker fresh;
    EXPECT_EQ(fresh.GetColor(), ::GetSysColor(COLOR_BTNFACE)) << "a new picker";
    EXPECT_EQ(fresh.m_strMoreText, CString(u"More Colors..."));
    EXPECT_TRUE(fresh.m_strTransparentText.IsEmpty());
}

TEST_F(PickerTest, ExchangingWithAControlThatIsNoPickerStopsTheExchange) {
    // The exchange object is made by hand and the DDX function called directly, so the exception
    // arrives here without passing through UpdateData. IDOK is an ordinary button, not a picker.
    CDataExchange dx(&dlg, FALSE);
    COLORREF cr = 0;
    bool bStopped = false;
    try {
        DDX_PickerColor(&dx, IDOK, cr);
    } catch (CNotSupportedException* e) {
        // MFC exceptions are caught by pointer, and the handler that ends them has to release them
        // with Delete.
        e->Delete();
        bStopped = true;
    }
    EXPECT_TRUE(bStopped);
}

// ---- Real X input

// The pointer onto pt, then one pixel on so that the window under it sees it arrive, then a click;
// each step handled by hWnd's thread before the next.
void ClickOnScreen(HWND hWnd, POINT pt) {
    // hWnd serves just to name the thread whose input is waited for. The click lands one pixel
    // right of and below pt because of the relative move, so callers that need an exact spot pass
    // a point one less in each direction.
    DWORD dwThread = ::GetWindowThreadProcessId(hWnd, nullptr);
    windriver::Xdotool({"mousemove", "--sync", std::to_string(pt.x), std::to_string(pt.y)});
    windriver::Xdotool({"mousemove_relative", "--sync", "1", "1"});
    windriver::WaitUntilInputHandled(dwThread);
    windriver::Xdotool({"click", "1"});
    windriver::WaitUntilInputHandled(dwThread);
}

TEST(PickerXInputTest, ClickingThePickerThenACellPicksThatColour) {
    CPickerDlg dlg;
    const COLORREF crGold = RGB(0xFF, 0xD7, 0x00); // cell 97
    INT_PTR nResult = ui::Run([&] { return dlg.DoModal(); },
                              [&] {
                                  HWND hDlg = ui::WaitForWindow(u"Pickers");
                                  HWND hPicker = ui::Item(hDlg, IDC_TEST_PICKER_BACKGROUND);
                                  RECT rc{};
                                  ::GetWindowRect(hPicker, &rc);
                                  ClickOnScreen(hDlg, {(rc.left + rc.right) / 2 - 1, rc.top + 3});
                                  HWND hPopup = nullptr;
                                  // Looks up to 100 times, 20 ms apart, so about two seconds,
                                  // because the popup comes up some time after the click.
                                  for (int i = 0; i < 100 && hPopup == nullptr; ++i) {
                                      std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                      hPopup = ::FindWindowW(u"TessalineColorPopup", nullptr);
                                  }
                                  if (hPopup == nullptr) {
                                      throw std::runtime_error("no popup after the click");
                                  }
                                  auto* pPopup =
                                      dynamic_cast<CColorPopup*>(CWnd::FromHandlePermanent(hPopup));
                                  // Cell 97 is 6 * 14 + 13, the last cell of the seventh row.
                                  // Centre gives client coordinates, which have to become screen
                                  // coordinates for the real pointer.
                                  POINT pt = Centre(*pPopup, 97);
                                  ::ClientToScreen(hPopup, &pt);
                                  ClickOnScreen(hDlg, {pt.x - 1, pt.y - 1});
                                  // The popup has to be gone before OK is clicked, so that the
                                  // click reaches the dialog and the picker already holds the new
                                  // colour.
                                  ui::WaitUntilGone(hPopup);
                                  ui::ClickAndGoOn(hDlg, IDOK);
                              });
    EXPECT_EQ(nResult, IDOK);
    // OK runs the exchange that copies the picker's colour into the member, so this covers the
    // whole way from the pointer to the dialog's data.
    EXPECT_EQ(dlg.m_clrBackground, crGold);
}

} // namespace
