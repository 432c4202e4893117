/*
 * Registers a window class on first use, creates one top-level window from a stored or default
 * rectangle, and routes its messages to three callbacks. The object's pointer travels through
 * CreateWindowExW into the window's user data, where WndProc finds it until WM_DESTROY clears it.
 * Painting goes through an off-screen bitmap; opening comes from a double-click, Enter or a posted
 * message. The rectangle is written to the profile after a move or resize and again on
 * destruction, while the handle is still set.
 */
#include "host/edit/HostWindow.h"

#include <afxwin.h>

namespace host {

namespace {

const char16_t* const kClassName = u"TessalineEditHost";
const char16_t* const kSection = u"Window";
constexpr UINT WM_OPEN_SOON = WM_APP + 1;

// A kept place is taken only when it is a sensible size and can be seen on the screen now.
bool Usable(const RECT& rc) {
    const int nWidth = rc.right - rc.left, nHeight = rc.bottom - rc.top;
    const int nLeft = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int nTop = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    // The virtual screen starts at negative coordinates when a monitor lies left of or above the
    // primary one, so right and bottom are origin plus size.
    const RECT rcScreen = {nLeft, nTop, nLeft + ::GetSystemMetrics(SM_CXVIRTUALSCREEN),
                           nTop + ::GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    RECT rcSeen{};
    // At least 40 by 20 pixels must overlap the screen: on a single 1920 by 1080 monitor, a window
    // whose left edge is at 1900 shows 20 columns and is refused.
    return nWidth >= 80 && nHeight >= 60 && nWidth <= 16384 && nHeight <= 16384 &&
           ::IntersectRect(&rcSeen, &rc, &rcScreen) && rcSeen.right - rcSeen.left >= 40 &&
           rcSeen.bottom - rcSeen.top >= 20;
}

RECT KeptPlace(bool* pMaximized) {
    CWinApp* pApp = AfxGetApp();
    RECT rc = {40, 40, 0, 0};
    // The defaults are client sizes, so the frame is added around them. That moves left and top
    // below zero, which is why only the width and height are carried over to the corner at 40, 40.
    RECT frame = {0, 0, HostWindow::kDefaultWidth, HostWindow::kDefaultHeight};
    ::AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    rc.right = rc.left + frame.right - frame.left;
    rc.bottom = rc.top + frame.bottom - frame.top;
    *pMaximized = false;
    if (pApp == nullptr) {
        return rc;
    }
    // Marks a value missing from the profile. Right and bottom need no test of their own: with
    // left at 100, a missing right gives a width of -32868, which Usable refuses.
    constexpr int kNone = -32768;
    RECT kept = {static_cast<int>(pApp->GetProfileInt(kSection, u"Left", kNone)),
                 static_cast<int>(pApp->GetProfileInt(kSection, u"Top", kNone)),
                 static_cast<int>(pApp->GetProfileInt(kSection, u"Right", kNone)),
                 static_cast<int>(pApp->GetProfileInt(kSection, u"Bottom", kNone))};
    if (kept.left != kNone && kept.top != kNone && Usable(kept)) {
        rc = kept;
        *pMaximized = pApp->GetProfileInt(kSection, u"Maximized", 0) != 0;
    }
    return rc;
}

} // namespace

HostWindow::HostWindow(const std::u16string& title, Handlers handlers)
    : m_handlers(std::move(handlers)) {
    HINSTANCE hInstance = ::GetModuleHandleW(nullptr);
    WNDCLASSW wc{};
    if (!::GetClassInfoW(hInstance, kClassName, &wc)) {
        wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = WndProc;
        wc.hInstance = hInstance;
        wc.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = kClassName;
        ::RegisterClassW(&wc);
    }
    RECT rc = KeptPlace(&m_bMaximized);
    // Messages sent while this call runs already reach the object through its last argument, with
    // m_handlers set but m_hWnd still null.
    m_hWnd = ::CreateWindowExW(0, kClassName, title.c_str(), WS_OVERLAPPEDWINDOW, rc.left, rc.top,
                               rc.right - rc.left, rc.bottom - rc.top, nullptr, nullptr, hInstance,
                               this);
}

HostWindow::~HostWindow() {
    // The handle is null if the window went first. Otherwise DestroyWindow runs WM_DESTROY before
    // it returns, so the closed handler is called from inside this destructor.
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) {
        ::DestroyWindow(m_hWnd);
    }
}

void HostWindow::Show() {
    ::ShowWindow(m_hWnd, m_bMaximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    ::UpdateWindow(m_hWnd);
}

// Draw relies on a device context whose clip box starts at the device origin, which a paint of
// part of the window does not give: it paints the whole client area into a bitmap, then copies it.
void HostWindow::Paint(HDC hDC) {
    RECT rc{};
    ::GetClientRect(m_hWnd, &rc);
    if (rc.right <= 0 || rc.bottom <= 0) {
        return;
    }
    HDC hMemDC = ::CreateCompatibleDC(hDC);
    // Made from hDC because a new memory context holds a monochrome bitmap, and one compatible
    // with that would lose the colours.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hDC, rc.right, rc.bottom);
    HGDIOBJ hOld = ::SelectObject(hMemDC, hBitmap);
    ::FillRect(hMemDC, &rc, ::GetSysColorBrush(COLOR_WINDOW));
    if (m_handlers.paint) {
        m_handlers.paint(hMemDC, rc);
    }
    ::BitBlt(hDC, 0, 0, rc.right, rc.bottom, hMemDC, 0, 0, SRCCOPY);
    ::SelectObject(hMemDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMemDC);
}

void HostWindow::OpenSoon() {
    ::PostMessageW(m_hWnd, WM_OPEN_SOON, 0, 0);
}

void HostWindow::KeepPlacement() {
    CWinApp* pApp = AfxGetApp();
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    // A minimized window is skipped, so the profile keeps what was written before.
    if (pApp == nullptr || !::GetWindowPlacement(m_hWnd, &wp) || wp.showCmd == SW_SHOWMINIMIZED) {
        return;
    }
    // This is the restored rectangle even while the window is maximized, so the maximized state is
    // stored separately.
    pApp->WriteProfileInt(kSection, u"Left", wp.rcNormalPosition.left);
    pApp->WriteProfileInt(kSection, u"Top", wp.rcNormalPosition.top);
    pApp->WriteProfileInt(kSection, u"Right", wp.rcNormalPosition.right);
    pApp->WriteProfileInt(kSection, u"Bottom", wp.rcNormalPosition.bottom);
    pApp->WriteProfileInt(kSection, u"Maximized", ::IsZoomed(m_hWnd) ? 1 : 0);
}

LRESULT CALLBACK HostWindow::WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* pCreate = reinterpret_cast<CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(hWnd, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(pCreate->lpCreateParams));
    }
    auto* pThis = reinterpret_cast<HostWindow*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    // WM_GETMINMAXINFO comes before WM_NCCREATE, and WM_NCDESTROY after the pointer is cleared;
    // both get the default handling.
    if (pThis == nullptr) {
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    }
    switch (message) {
    case WM_ERASEBKGND:
        return 1; // the paint fills the whole client area
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hDC = ::BeginPaint(hWnd, &ps);
        pThis->Paint(hDC);
        ::EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        pThis->Paint(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_OPEN_SOON:
    case WM_LBUTTONDBLCLK:
        if (pThis->m_handlers.open) {
            pThis->m_handlers.open();
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN && pThis->m_handlers.open) {
            pThis->m_handlers.open();
            return 0;
        }
        break;
    case WM_EXITSIZEMOVE:
        pThis->KeepPlacement();
        break;
    case WM_DESTROY:
        // Must come before m_hWnd is cleared, since it reads the placement through that handle.
        pThis->KeepPlacement();
        pThis->m_hWnd = nullptr;
        ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, 0);
        if (pThis->m_handlers.closed) {
            pThis->m_handlers.closed();
        }
        return 0;
    }
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

} // namespace host
