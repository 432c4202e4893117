/*
 * Saves a picture of a window as a PNG file and creates folder paths. SaveWindowPicture makes the
 * window repaint, copies its window DC into a 32-bit bitmap in memory, and then converts that
 * bitmap to RGB row by row for libpng. The two functions are independent: saving does not create
 * the folders of its path. Failure is reported by a false result, not by an exception of its own.
 */
#include "host/WindowPicture.h"

// libpng as Debian builds it, for Linux: Winelib's _WIN32 would give its callbacks the Windows
// calling convention.
#pragma push_macro("_WIN32")
#pragma push_macro("__WIN32__")
#undef _WIN32
#undef __WIN32__
#include <png.h>
#pragma pop_macro("__WIN32__")
#pragma pop_macro("_WIN32")

#include <cstdio>

#include <sys/stat.h>
#include <vector>

namespace host {

void MakeFolders(const std::string& path) {
    // Each round makes one more level: for "/a/b" the search starts at 1 to skip the root, giving
    // "/a" and then "/a/b". The last round has no slash left, so substr takes the whole path. The
    // result of mkdir is ignored, so levels that already exist do not stop the loop.
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        ::mkdir(path.substr(0, slash).c_str(), 0777);
        if (slash == std::string::npos) {
            break;
        }
    }
}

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
    // A negative height asks for a top-down bitmap, so row 0 is the top of the picture, the order
    // in which PNG rows are written.
    bmi.bmiHeader.biHeight = -height;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    HDC hScreen = ::GetDC(nullptr);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    ::ReleaseDC(nullptr, hScreen);
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(hDC, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    // Wine's PrintWindow and WM_PRINT draw a dialog's background without its controls; the
    // window's own DC holds what it shows once it has painted.
    ::RedrawWindow(hWnd, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    HDC hWindowDC = ::GetWindowDC(hWnd);
    BOOL bDrawn = ::BitBlt(hDC, 0, 0, width, height, hWindowDC, 0, 0, SRCCOPY);
    ::ReleaseDC(hWnd, hWindowDC);
    ::GdiFlush();

    bool bWritten = false;
    if (bDrawn) {
        // Three bytes per pixel. The vector is built before setjmp, so a jump back from libpng
        // does not skip its destructor.
        std::vector<png_byte> row(static_cast<size_t>(width) * 3);
        FILE* file = std::fopen(pngPath.c_str(), "wb");
        png_structp png =
            file ? png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr)
                 : nullptr;
        png_infop info = png ? png_create_info_struct(png) : nullptr;
        // libpng reports an error by jumping back here with a nonzero value; the writing block is
        // then skipped and bWritten is still false for the cleanup below.
        if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
            png_init_io(png, file);
            png_set_IHDR(png, info, static_cast<png_uint_32>(width),
                         static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                         PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
            png_write_info(png, info);
            // Reading the bits directly is valid only after the GdiFlush above, since GDI may
            // batch its drawing. At 32 bits per pixel the rows have no padding, so y * width + x
            // finds a pixel.
            const auto* pixels = static_cast<const DWORD*>(pBits);
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    DWORD v = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) +
                                     static_cast<size_t>(x)];
                    // A pixel holds blue in its lowest byte: 0x00336699 is written as 0x33, 0x66,
                    // 0x99.
                    row[static_cast<size_t>(x) * 3] = static_cast<png_byte>((v >> 16) & 0xFF);
                    row[static_cast<size_t>(x) * 3 + 1] = static_cast<png_byte>((v >> 8) & 0xFF);
                    row[static_cast<size_t>(x) * 3 + 2] = static_cast<png_byte>(v & 0xFF);
                }
                png_write_row(png, row.data());
            }
            png_write_end(png, info);
            bWritten = true;
        }
        if (png != nullptr) {
            png_destroy_write_struct(&png, info ? &info : nullptr);
        }
        if (file != nullptr) {
            // fclose comes first in the condition so that it runs even after a failed write; it
            // also flushes, so a full disk may show only here.
            bWritten = std::fclose(file) == 0 && bWritten;
        }
    }
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hDC);
    return bWritten;
}

} // namespace host
