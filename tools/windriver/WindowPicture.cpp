/*
 * Forces a window to repaint, copies its own device context into a 32-bit memory bitmap and hands
 * that row by row to the PNG writer as RGB bytes. Waiting for pending painting is limited to 100
 * rounds of 20 ms, about two seconds, after which the picture is taken as the window stands. A
 * separate helper creates a folder path one level at a time; saving a picture does not call it, so
 * the target folder has to exist beforehand.
 */
#include "tools/windriver/WindowPicture.h"

#include <cstdio>
#include <vector>

#include <sys/stat.h>

#include <pngwrite.h>

namespace windriver {

// Searching from index 1 skips a leading slash: "/a/b" makes "/a", then the whole path once no
// slash is left. Results of mkdir are ignored because existing levels fail harmlessly; a real
// failure shows only when something is written there.
void MakeFolders(const std::string& path) {
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        ::mkdir(path.substr(0, slash).c_str(), 0777);
        if (slash == std::string::npos) {
            break;
        }
    }
}

namespace {

// Hidden controls are passed over, as they do not paint and could keep the wait going to its
// limit.
BOOL CALLBACK NoteChildPaintPending(HWND hChild, LPARAM lParam) {
    if (::IsWindowVisible(hChild) && ::GetUpdateRect(hChild, nullptr, FALSE)) {
        *reinterpret_cast<bool*>(lParam) = true;
        return FALSE;
    }
    return TRUE;
}

bool HasPaintPending(HWND hWnd) {
    bool bPending = ::GetUpdateRect(hWnd, nullptr, FALSE) != FALSE;
    if (!bPending) {
        ::EnumChildWindows(hWnd, NoteChildPaintPending, reinterpret_cast<LPARAM>(&bPending));
    }
    return bPending;
}

} // namespace

bool SaveWindowPicture(HWND hWnd, const std::string& pngPath) {
    RECT rc{};
    if (!::GetWindowRect(hWnd, &rc) || rc.right <= rc.left || rc.bottom <= rc.top) {
        return false;
    }
    const int width = rc.right - rc.left;
    const int height = rc.bottom - rc.top;
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = width;
    // A negative height makes the bitmap top-down, so row 0 in memory is the top row, the order in
    // which the rows are read below.
    bmi.bmiHeader.biHeight = -height;
    bmi.bmiHeader.biPlanes = 1;
    // At 32 bits each pixel fills one DWORD and rows need no padding, which is why row y starts at
    // y * width.
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    HDC hScreen = ::GetDC(nullptr);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    ::ReleaseDC(nullptr, hScreen);
    // The bitmap owns this memory, so the pixels must be read before DeleteObject.
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(hDC, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    // Wine's PrintWindow and WM_PRINT draw a dialog's background without its controls; the
    // window's own DC holds what it shows once it has painted.
    ::RedrawWindow(hWnd, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    // A window of another thread repaints when that thread gets to it: wait until neither the
    // window nor any of its controls has anything left to paint.
    for (int i = 0; i < 100 && HasPaintPending(hWnd); ++i) {
        ::Sleep(20);
    }
    // The window DC has its origin at the corner of the frame, matching the size taken from
    // GetWindowRect; a client DC would leave out the caption and borders.
    HDC hWindowDC = ::GetWindowDC(hWnd);
    BOOL bDrawn = ::BitBlt(hDC, 0, 0, width, height, hWindowDC, 0, 0, SRCCOPY);
    ::ReleaseDC(hWnd, hWindowDC);
    ::GdiFlush();

    bool bWritten = false;
    if (bDrawn) {
        const auto* pixels = static_cast<const DWORD*>(pBits);
        std::string error;
        bWritten = WriteRgbPng(
            pngPath, width, height,
            [&](int y, std::uint8_t* rgb) {
                const DWORD* line = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
                for (int x = 0; x < width; ++x) {
                    // A pixel is laid out as 0x00RRGGBB: 0x00123456 becomes the bytes 0x12, 0x34,
                    // 0x56.
                    rgb[x * 3] = static_cast<std::uint8_t>((line[x] >> 16) & 0xFF);
                    rgb[x * 3 + 1] = static_cast<std::uint8_t>((line[x] >> 8) & 0xFF);
                    rgb[x * 3 + 2] = static_cast<std::uint8_t>(line[x] & 0xFF);
                }
            },
            &error);
    }
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hDC);
    return bWritten;
}

} // namespace windriver
