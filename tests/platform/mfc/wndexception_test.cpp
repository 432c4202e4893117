// An exception that a message handler lets out: the window procedure tells the user with the
// exception's message, as for a failed command, and the window goes on; a CUserException has been
// told already; a window whose creation threw is not made.
#include "tests/support/win32ui/gtest_winelib.h"

#include <afxwin.h>

#include <functional>
#include <string>

#include "tests/platform/mfc/window_test_ids.h"
#include "tools/windriver/UserActions.h"

using namespace windriver;

namespace {

// Lets exceptions out of message handlers and checks what the user is shown and whether the window
// still works. Each case gives the dialog a function that throws, sends ID_FAIL to run it, and
// later sends ID_COUNT to show that commands are still handled. The steps are queued before
// DoModal and their order matters: the first send doesn't return while a message box is up, so the
// step that reads and closes the box runs inside the box's own loop. A second window throws during
// its creation and must not come into being.
constexpr UINT ID_FAIL = 2001;
constexpr UINT ID_COUNT = 2002;

class CFailingDlg : public CDialog {
public:
    CFailingDlg() : CDialog(IDD_EMPTY) {}
    // Must be set before ID_FAIL is sent, since calling an empty std::function throws an exception
    // of its own.
    std::function<void()> m_fail;
    int m_nCounted = 0;

protected:
    void OnFail() { m_fail(); }
    void OnCount() { ++m_nCounted; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFailingDlg, CDialog)
ON_COMMAND(ID_FAIL, &CFailingDlg::OnFail)
ON_COMMAND(ID_COUNT, &CFailingDlg::OnCount)
END_MESSAGE_MAP()

// A message box of this thread: a dialog window other than hDlg.
BOOL CALLBACK FindBox(HWND hWnd, LPARAM lParam) {
    // Works in both directions: it comes in holding the dialog to pass over and goes out holding
    // the box that was found.
    auto* pFound = reinterpret_cast<HWND*>(lParam);
    char16_t szClass[16] = {};
    ::GetClassNameW(hWnd, szClass, 16);
    // Dialogs and message boxes share the class #32770, so the class alone can't tell the box from
    // the dialog under it.
    if (hWnd != *pFound && ::IsWindowVisible(hWnd) && std::u16string(szClass) == u"#32770") {
        *pFound = hWnd;
        // FALSE ends the enumeration at the first match. Going on would compare later windows with
        // the box instead of the dialog.
        return FALSE;
    }
    return TRUE;
}

HWND MessageBoxOver(HWND hDlg) {
    // The dialog's own handle stands for "nothing found", because FindBox never stores it.
    HWND hFound = hDlg;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&hFound));
    return hFound == hDlg ? nullptr : hFound;
}

std::u16string StaticText(HWND hBox) {
    std::u16string text;
    for (HWND hChild = ::GetWindow(hBox, GW_CHILD); hChild != nullptr;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        char16_t szClass[16] = {};
        char16_t szText[256] = {};
        ::GetClassNameW(hChild, szClass, 16);
        ::GetWindowTextW(hChild, szText, 256);
        if (std::u16string(szClass) == u"Static" && szText[0] != 0) {
            // Static controls without text are passed over, and the last one with text wins. At
            // most 255 characters are read.
            text = szText;
        }
    }
    return text;
}

TEST(HandlerException, IsReportedWithItsMessageAndTheWindowGoesOn) {
    const struct {
        const char* name;
        std::function<void()> fail;
        const char16_t* message; // null: no message box
    } cases[] = {
        {"archive", [] { AfxThrowArchiveException(CArchiveException::endOfFile); },
         u"unexpected end of data"},
        {"file", [] { AfxThrowFileException(CFileException::accessDenied, 5, u"C:\\menu.tsl"); },
         u"access denied: C:\\menu.tsl"},
        {"no message", [] { throw new CException; }, u"An unexpected error occurred."},
        {"told already", [] { AfxThrowUserException(); }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HangGuard guard;
        CFailingDlg dlg;
        dlg.m_fail = c.fail;
        std::u16string shown;
        bool bBox = false;
        WhenIdle([&] { dlg.SendMessage(WM_COMMAND, ID_FAIL); });
        // A case without a box queues no step for one, so the next step to run is the closing one.
        if (c.message != nullptr) {
            // Inside the message box's own loop.
            WhenIdle([&] {
                HWND hBox = MessageBoxOver(dlg.m_hWnd);
                bBox = hBox != nullptr;
                if (bBox) {
                    shown = StaticText(hBox);
                    ::PostMessageW(hBox, WM_COMMAND, IDOK, 0);
                }
            });
        }
        WhenIdle([&] {
            // Keeps a box seen earlier and also catches one that is still up, so a box in the
            // "told already" case fails the test.
            bBox = bBox || MessageBoxOver(dlg.m_hWnd) != nullptr;
            dlg.SendMessage(WM_COMMAND, ID_COUNT);
            // Ends the dialog with IDOK, which DoModal returns below.
            Click(::GetDlgItem(dlg.m_hWnd, IDOK));
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(bBox, c.message != nullptr);
        if (c.message != nullptr) {
            EXPECT_EQ(shown, c.message);
        }
        EXPECT_EQ(dlg.m_nCounted, 1) << "the next command is handled";
    }
}

class CRefusingWnd : public CWnd {
protected:
    // Throws instead of answering WM_CREATE. CreateEx has to turn that into FALSE and not let the
    // exception through to its caller.
    int OnCreate(LPCREATESTRUCT) { AfxThrowMemoryException(); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRefusingWnd, CWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(HandlerException, InCreationLeavesNoWindow) {
    CRefusingWnd wnd;
    EXPECT_FALSE(wnd.CreateEx(0, nullptr, u"Refused", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                              nullptr));
    EXPECT_EQ(wnd.m_hWnd, nullptr);
}

} // namespace
