/*
 * Keeps a memory DC and its bitmap together for the object's lifetime. The constructor creates
 * both, selects the bitmap and paints it white; the destructor undoes that. SavePng writes the
 * bitmap and turns a failure into an exception.
 */
#include "host/preview/Surface.h"

#include <gdiutil.h>
#include <stdexcept>

namespace host {

Surface::Surface(int width, int height) : bounds_{0, 0, width, height} {
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    // A throwing constructor gets no destructor call, so whichever handle was made is released
    // here.
    if (dc_ == nullptr || bitmap_ == nullptr) {
        if (dc_ != nullptr) {
            DeleteDC(dc_);
        }
        if (bitmap_ != nullptr) {
            DeleteObject(bitmap_);
        }
        throw std::runtime_error("cannot create a drawing surface of " + std::to_string(width) +
                                 " x " + std::to_string(height));
    }
    previous_ = static_cast<HBITMAP>(SelectObject(dc_, bitmap_));
    FillRect(dc_, &bounds_, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

Surface::~Surface() {
    // GDI does not delete a bitmap that is still selected into a DC.
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

void Surface::SavePng(const std::string& path) const {
    std::string error;
    if (!SaveBitmapAsPng(bitmap_, path, &error)) {
        throw std::runtime_error(error.empty() ? "cannot write the picture" : error);
    }
}

} // namespace host
