// Bitmaps of Wine's GDI written as PNG files: the pixels as GetDIBits gives them.
#include "gdiutil.h"

#include <vector>

#include "pngwrite.h"

bool SaveBitmapAsPng(HBITMAP hBitmap, const std::string& path, std::string* pError) {
    BITMAP info{};
    if (hBitmap == nullptr || ::GetObjectW(hBitmap, sizeof info, &info) != sizeof info) {
        if (pError != nullptr) {
            *pError = "not a bitmap";
        }
        return false;
    }
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = info.bmWidth;
    // A negative height asks for top-down rows, so row 0 of the buffer is the top row that the
    // writer's y = 0 refers to.
    format.bmiHeader.biHeight = -info.bmHeight; // top row first
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    // At 32 bits a pixel, rows need no padding to reach a DWORD boundary, so pixel (x, y) sits at
    // y * width + x.
    std::vector<DWORD> pixels(static_cast<size_t>(info.bmWidth) * info.bmHeight);
    HDC hdc = ::CreateCompatibleDC(nullptr);
    int rows = ::GetDIBits(hdc, hBitmap, 0, static_cast<UINT>(info.bmHeight), pixels.data(),
                           &format, DIB_RGB_COLORS);
    ::DeleteDC(hdc);
    // GetDIBits returns the number of rows it copied; a partial read counts as failure, and no
    // file is written.
    if (rows != info.bmHeight) {
        if (pError != nullptr) {
            *pError = "cannot read the bitmap's pixels";
        }
        return false;
    }
    const int width = info.bmWidth;
    return WriteRgbPng(
        path, width, info.bmHeight,
        [&](int y, std::uint8_t* rgb) {
            for (int x = 0; x < width; ++x) {
                DWORD p = pixels[static_cast<size_t>(y) * width + x]; // 0x00RRGGBB
                // The top byte is dropped, so no alpha reaches the file. A pixel 0x00112233 at x =
                // 2 stores 0x11, 0x22 and 0x33 in bytes 6, 7 and 8 of the row.
                rgb[static_cast<size_t>(x) * 3] = static_cast<std::uint8_t>(p >> 16);
                rgb[static_cast<size_t>(x) * 3 + 1] = static_cast<std::uint8_t>(p >> 8);
                rgb[static_cast<size_t>(x) * 3 + 2] = static_cast<std::uint8_t>(p);
            }
        },
        pError);
}
