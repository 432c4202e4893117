// The stand-in's bitmaps written as PNG files.
#include "gdiutil.h"
#include "objects.h"
#include "pngwrite.h"

using namespace gdi;

// Looks up a bitmap handle and passes its surface to the PNG writer through a callback that fills
// one row of RGB bytes at a time. A handle of another kind fails with a message, if the caller
// wants one.
bool SaveBitmapAsPng(HBITMAP hBitmap, const std::string& path, std::string* pError) {
    Bitmap* bitmap = LookupBitmap(hBitmap);
    if (bitmap == nullptr) {
        if (pError != nullptr) {
            *pError = "not a bitmap";
        }
        return false;
    }
    const Surface& s = bitmap->surface;
    return WriteRgbPng(
        path, s.width, s.height,
        [&s](int y, std::uint8_t* rgb) {
            for (int x = 0; x < s.width; ++x) {
                // The top byte is dropped: 0x00FF8040 becomes FF, 80, 40.
                DWORD p = s.At(x, y);
                rgb[static_cast<size_t>(x) * 3] = static_cast<std::uint8_t>(p >> 16);
                rgb[static_cast<size_t>(x) * 3 + 1] = static_cast<std::uint8_t>(p >> 8);
                rgb[static_cast<size_t>(x) * 3 + 2] = static_cast<std::uint8_t>(p);
            }
        },
        pError);
}
