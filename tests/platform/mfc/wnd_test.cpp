// CWnd over Wine: the handle map (owners and temporary wrappers), taking windows over by
// creation and by subclassing, the messages a window of ours receives, and CWinApp's loop.
#include "tests/support/win32ui/gtest_winelib.h"

#include <afxwin.h>

#include <string>
#include <vector>

#include "tools/windriver/MessageLog.h"
#include "tools/windriver/UserActions.h"

using namespace windriver;

namespace {

// Checks how CWnd objects are tied to real windows and how messages reach their handlers.
// CRecordingWnd notes each handled message in m_events as it arrives, so the tests can read the
// order and content of what happened from the front or back of that list. Plain windows start with
// no object and get one through FromHandle, Attach or SubclassWindow, which differ in whether the
// object owns the window. Fields that steer a handler, such as the answer to creation, must be set
// before the call that sends the message. The last test runs an application's message loop until
// it is told to quit.
class CRecordingWnd : public CWnd {
public:
    std::vector<std::string> m_events;
    // The answer to WM_CREATE: 0 lets creation go on, -1 refuses the window.
    int m_nCreateAnswer = 0;
    bool m_bDeleteAfterNcDestroy = false;
    // Points to a flag of the test, which must live until the window is gone. Null means that
    // nobody is asking.
    bool* m_pDeleted = nullptr;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) {
        m_events.push_back("create " + Utf8FromWide(lpCreateStruct->lpszName));
        return m_nCreateAnswer;
    }
    void OnSize(UINT, int cx, int cy) {
        m_events.push_back("size " + std::to_string(cx) + "x" + std::to_string(cy));
    }
    // Shared by painting on screen and printing into a given DC, so the pixel read from a printed
    // picture also speaks for the screen.
    void Paint(CDC& dc) {
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, RGB(0x12, 0x34, 0x56));
    }
    void OnPaint() {
        // Constructing the CPaintDC begins the paint and validates the update region. Without it
        // Windows would go on sending WM_PAINT.
        CPaintDC dc(this);
        Paint(dc);
        m_events.push_back("paint");
    }
    // Pictures of the window ask it to paint into their own DC.
    LRESULT OnPrintClient(WPARAM wParam, LPARAM) {
        // wParam carries the caller's DC. FromHandle only wraps it, so the DC stays with the
        // caller.
        Paint(*CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        m_events.push_back("print");
        return 0;
    }
    void OnDestroy() { m_events.push_back("destroy"); }
    // Runs after WM_NCDESTROY, when the window is gone but the object is still whole. It sets a
    // flag and adds no event, so "destroy" stays the last entry in the list.
    void PostNcDestroy() override {
        if (m_pDeleted != nullptr) {
            *m_pDeleted = true;
        }
    }
    DECLARE_MESSAGE_MAP()
};

// The handlers above are not virtual, apart from PostNcDestroy: a message reaches them only
// through its entry here.
BEGIN_MESSAGE_MAP(CRecordingWnd, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_MESSAGE(WM_PRINTCLIENT, &CRecordingWnd::OnPrintClient)
ON_WM_DESTROY()
END_MESSAGE_MAP()

HWND MakePlainWindow(LPCWSTR lpszClass = u"Static", DWORD style = WS_OVERLAPPED) {
    // The window has no CWnd object, so the caller destroys it or hands it to an owner.
    return ::CreateWindowExW(0, lpszClass, u"", style, 0, 0, 100, 50, nullptr, nullptr,
                             ::GetModuleHandleW(nullptr), nullptr);
}

TEST(HandleMap, TemporaryWrappersLastUntilIdle) {
    HWND hWnd = MakePlainWindow();
    CWnd* first = CWnd::FromHandle(hWnd);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_hWnd, hWnd);
    EXPECT_EQ(CWnd::FromHandle(hWnd), first) << "one wrapper per handle";
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr) << "a temporary wrapper owns nothing";
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);

    AfxLockTempMaps();
    // Locks are counted: the first unlock goes from two to one and answers FALSE, the second
    // reaches zero, drops the temporary wrappers and answers TRUE.
    AfxLockTempMaps();
    EXPECT_FALSE(AfxUnlockTempMaps()) << "a nested lock keeps them";
    EXPECT_TRUE(AfxUnlockTempMaps());
    // The first wrapper may be gone by now, so only the handle is compared, never the old pointer.
    CWnd* again = CWnd::FromHandle(hWnd);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->m_hWnd, hWnd);
    EXPECT_TRUE(::IsWindow(hWnd)) << "dropping a wrapper leaves the window alone";
    ::DestroyWindow(hWnd);
}

TEST(HandleMap, AttachOwnsDetachReleases) {
    HWND hWnd = MakePlainWindow();
    {
        CWnd owner;
        ASSERT_TRUE(owner.Attach(hWnd));
        EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), &owner);
        // FromHandle finds a permanent owner before it would make a temporary wrapper.
        EXPECT_EQ(CWnd::FromHandle(hWnd), &owner);
        CWnd other;
        EXPECT_FALSE(other.Attach(hWnd)) << "a handle has one owner";
        EXPECT_FALSE(owner.Attach(MakePlainWindow())) << "an object has one window";
        // Detach also takes the handle out of the map, so the end of this block destroys nothing.
        EXPECT_EQ(owner.Detach(), hWnd);
        EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    }
    EXPECT_TRUE(::IsWindow(hWnd)) << "a detached window outlives the object";
    {
        CWnd owner;
        ASSERT_TRUE(owner.Attach(hWnd));
    }
    EXPECT_FALSE(::IsWindow(hWnd)) << "an owner destroys its window with itself";
}

TEST(CreateEx, MessagesFromTheFirstOnGoThroughTheMap) {
    MessageLog log;
    // The handle doesn't exist before CreateEx, so the log has to watch all windows to catch the
    // very first messages.
    log.WatchAll();
    CRecordingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, u"Recorder", WS_OVERLAPPEDWINDOW, 0, 0, 200, 120, nullptr,
                             nullptr));
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
    std::string problem = log.Compare({
        {WM_GETMINMAXINFO, kSent | kOptional},
        {WM_NCCREATE, kSent},
        {WM_NCCALCSIZE, kSent},
        {WM_CREATE, kSent},
    });
    EXPECT_EQ(problem, "");
    // Calling front() on an empty vector is undefined, so the test must stop here if nothing was
    // recorded.
    ASSERT_FALSE(wnd.m_events.empty());
    EXPECT_EQ(wnd.m_events.front(), "create Recorder");

    wnd.MoveWindow(0, 0, 300, 200);
    RECT client{};
    wnd.GetClientRect(&client);
    // WM_SIZE carries the client size, which is less than 300x200 by the caption and borders.
    // Reading it from the window keeps the test independent of their widths.
    EXPECT_EQ(wnd.m_events.back(),
              "size " + std::to_string(client.right) + "x" + std::to_string(client.bottom));

    bool deleted = false;
    wnd.m_pDeleted = &deleted;
    // Kept aside because DestroyWindow clears m_hWnd, and the map is asked about the old handle
    // afterwards.
    HWND hWnd = wnd.m_hWnd;
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(wnd.m_events.back(), "destroy");
    EXPECT_TRUE(deleted) << "PostNcDestroy after the last message";
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

TEST(CreateEx, RefusedCreationLeavesNoWindowBehind) {
    CRecordingWnd wnd;
    wnd.m_nCreateAnswer = -1;
    EXPECT_FALSE(
        wnd.CreateEx(0, nullptr, u"Refused", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr));
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    // Wine destroys the refused window without WM_DESTROY (only WM_NCDESTROY reaches it).
    EXPECT_EQ(wnd.m_events, (std::vector<std::string>{"create Refused"}));
}

TEST(CPaintDC, PaintsThroughRealGdi) {
    CRecordingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, u"Painter", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, nullptr,
                             nullptr));
    wnd.Invalidate();
    // UpdateWindow sends WM_PAINT straight to the window, so the event is recorded without a
    // message loop.
    wnd.UpdateWindow();
    EXPECT_EQ(wnd.m_events.back(), "paint");

    // The window draws into a bitmap of ours on request, wherever X puts it on screen.
    HDC hScreen = ::GetDC(nullptr);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    // Made from the screen DC, because a new memory DC holds a monochrome bitmap and one made to
    // match it could not keep the colour.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, 40, 30);
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    ASSERT_TRUE(::PrintWindow(wnd.m_hWnd, hMem, 0));
    EXPECT_EQ(wnd.m_events.back(), "print");
    // The middle of the 40x30 picture. A popup without borders is all client area, so the fill
    // covers this point.
    EXPECT_EQ(::GetPixel(hMem, 20, 15), RGB(0x12, 0x34, 0x56));
    ::SelectObject(hMem, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMem);
    ::ReleaseDC(nullptr, hScreen);
    wnd.DestroyWindow();
}

// An edit control that counts its characters on their way in.
class CCountingEdit : public CWnd {
public:
    int m_nChars = 0;

protected:
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
        // Counted before the base call, which hands the character on to the edit control.
        ++m_nChars;
        CWnd::OnChar(nChar, nRepCnt, nFlags); // the edit control's own handling
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCountingEdit, CWnd)
ON_WM_CHAR()
END_MESSAGE_MAP()

TEST(SubclassWindow, TheMapSeesMessagesFirstAndTheControlStillWorks) {
    HWND hEdit = MakePlainWindow(u"Edit", WS_POPUP);
    CCountingEdit edit;
    ASSERT_TRUE(edit.SubclassWindow(hEdit));
    // The refused object is a temporary that dies at the end of this line, and the window must
    // come through that unharmed.
    EXPECT_FALSE(CCountingEdit().SubclassWindow(hEdit)) << "one owner";
    Type(hEdit, u"abc");
    EXPECT_EQ(edit.m_nChars, 3);
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, CString(u"abc")) << "Default passed each key to the edit control";

    // Gives the window its old procedure back and lets go of it, so the test destroys the window
    // itself at the end.
    EXPECT_EQ(edit.UnsubclassWindow(), hEdit);
    Type(hEdit, u"d");
    EXPECT_EQ(edit.m_nChars, 3) << "no longer ours";
    // The edit control has no owner now, so this is a temporary wrapper, used at once and not
    // kept.
    CWnd::FromHandle(hEdit)->GetWindowText(text);
    EXPECT_EQ(text, CString(u"abcd"));
    ::DestroyWindow(hEdit);
}

TEST(SubclassWindow, DestroyingTheWindowFreesTheObject) {
    HWND hEdit = MakePlainWindow(u"Edit", WS_POPUP);
    CCountingEdit edit;
    ASSERT_TRUE(edit.SubclassWindow(hEdit));
    ::DestroyWindow(hEdit);
    // The object saw the window's last message and let go of the handle, so its destructor has no
    // window left to destroy.
    EXPECT_EQ(edit.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hEdit), nullptr);
}

TEST(GetDlgItem, FindsChildrenByIdAsTheirOwnersOrTemporaries) {
    CWnd parent;
    ASSERT_TRUE(
        parent.CreateEx(0, nullptr, u"Parent", WS_OVERLAPPED, 0, 0, 200, 100, nullptr, nullptr));
    CWnd child;
    ASSERT_TRUE(child.Create(u"Button", u"Child", WS_VISIBLE, CRect(5, 5, 60, 25), &parent, 42));
    // A child with an owner comes back as that very object, not as a second wrapper for the same
    // handle.
    EXPECT_EQ(parent.GetDlgItem(42), &child);
    EXPECT_EQ(child.GetDlgCtrlID(), 42);
    EXPECT_EQ(child.GetParent(), &parent);
    EXPECT_EQ(parent.GetDlgItem(43), nullptr);
    // Made directly through the API, so no CWnd owns it and GetDlgItem has to answer with a
    // temporary wrapper.
    HWND hOther = ::CreateWindowExW(0, u"Button", u"Other", WS_CHILD, 0, 30, 50, 20, parent.m_hWnd,
                                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(44)),
                                    ::GetModuleHandleW(nullptr), nullptr);
    CWnd* other = parent.GetDlgItem(44);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->m_hWnd, hOther);
    EXPECT_EQ(CWnd::FromHandlePermanent(hOther), nullptr);
    parent.DestroyWindow();
    EXPECT_EQ(child.m_hWnd, nullptr) << "children go with their parent";
}

class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp(u"Window tests") {}
    int m_nIdle = 0;
    // Counts the pass and leaves its result to the base class, which decides whether more idle
    // work is wanted.
    BOOL OnIdle(LONG lCount) override {
        ++m_nIdle;
        return CWinApp::OnIdle(lCount);
    }
};

TEST(CWinApp, RunEndsWithTheQuitCodeAndIdlesOnTheWay) {
    CTestApp app;
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_EQ(CString(AfxGetAppName()), CString(u"Window tests"));
    HWND hWnd = MakePlainWindow();
    // The wrapper is not used after Run, since idle work may drop temporary wrappers. The window
    // is destroyed by its handle.
    CWnd* temporary = CWnd::FromHandle(hWnd);
    ASSERT_NE(temporary, nullptr);
    // Queued before Run, so the quit comes from inside the loop. Its code 7 is what Run returns.
    WhenIdle([] { ::PostQuitMessage(7); });
    EXPECT_EQ(app.Run(), 7);
    EXPECT_GT(app.m_nIdle, 0);
    ::DestroyWindow(hWnd);
}

} // namespace
