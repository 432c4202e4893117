// The layer's own view of GDI: objects behind the handles, the surfaces they paint on, and the
// device-context state. Shared by the sources in this folder only.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "gdiutil.h"
#include "wingdi.h"

namespace gdi {

// A 32-bit raster: one 0x00RRGGBB value per pixel, rows top-down.
struct Surface {
    int width = 0;
    int height = 0;
    std::vector<DWORD> pixels;

    Surface() = default;
    Surface(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0) {}
    DWORD& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    DWORD At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// COLORREF (0x00BBGGRR) to and from the surface's 0x00RRGGBB.
constexpr DWORD PixelFromColor(COLORREF c) {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr COLORREF ColorFromPixel(DWORD p) {
    return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
}

struct Object {
    explicit Object(DWORD t) : type(t) {}
    virtual ~Object() = default;
    DWORD type;
    bool stock = false;
    int selections = 0;         // current and saved DC states that hold it
    bool deletePending = false; // DeleteObject came while a DC held it
};

struct Pen : Object {
    Pen() : Object(OBJ_PEN) {}
    LOGPEN log{};
};

struct Brush : Object {
    Brush() : Object(OBJ_BRUSH) {}
    LOGBRUSH log{};
};

class RealizedFont;

struct Font : Object {
    Font() : Object(OBJ_FONT) {}
    LOGFONTW log{};
    std::shared_ptr<RealizedFont> realized; // found on first use
};

struct Region : Object {
    Region() : Object(OBJ_REGION) {}
    RECT box{}; // empty when the region is
};

struct Bitmap : Object {
    Bitmap() : Object(OBJ_BITMAP) {}
    Surface surface;
    WORD bitsPixel = 32;
    HDC selectedInto = nullptr; // a bitmap lives in one DC at a time
};

struct DcState {
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HFONT font = nullptr;
    HBITMAP bitmap = nullptr; // memory DCs only
    COLORREF textColor = 0x000000;
    COLORREF bkColor = 0xFFFFFF;
    int bkMode = OPAQUE;
    std::optional<RECT> clip; // device coordinates; none: the whole surface
};

struct DeviceContext {
    bool memory = false;
    DcState state;
    std::vector<DcState> saved;
};

// Handles. Lookups answer null for a handle that is not (or no longer) an object of that kind.
// Any kind of handle is accepted where the layer looks one up.
HGDIOBJ Register(std::unique_ptr<Object> object);
template <typename H> H RegisterAs(std::unique_ptr<Object> object) {
    return reinterpret_cast<H>(Register(std::move(object)));
}
Object* Lookup(const void* h);
template <typename T> T* LookupAs(const void* h, DWORD type) {
    Object* o = Lookup(h);
    return o != nullptr && o->type == type ? static_cast<T*>(o) : nullptr;
}
inline Pen* LookupPen(const void* h) {
    return LookupAs<Pen>(h, OBJ_PEN);
}
inline Brush* LookupBrush(const void* h) {
    return LookupAs<Brush>(h, OBJ_BRUSH);
}
inline Font* LookupFont(const void* h) {
    return LookupAs<Font>(h, OBJ_FONT);
}
inline Region* LookupRegion(const void* h) {
    return LookupAs<Region>(h, OBJ_REGION);
}
inline Bitmap* LookupBitmap(const void* h) {
    return LookupAs<Bitmap>(h, OBJ_BITMAP);
}

DeviceContext* LookupDc(HDC hdc);
// The pixels the DC paints on, and the rectangle it may paint in (surface ∩ clip region).
Surface* SurfaceOf(HDC hdc);
RECT ClipArea(HDC hdc);

// Selection bookkeeping: an object held by a DC state cannot be deleted.
void Retain(const void* h);
void Release(const void* h);

// The stock 1 x 1 bitmap of a new memory DC, and the screen's surface.
HBITMAP StockBitmap();
Surface& ScreenSurface();

// The font a DC draws with (its selected font, realised on first use).
RealizedFont& CurrentFont(HDC hdc);

// Painting primitives, clipped to `clip`: a horizontal run [x0, x1) of row y, and a rectangle.
void FillSpan(Surface& s, const RECT& clip, int y, int x0, int x1, DWORD pixel);
void FillArea(Surface& s, const RECT& clip, const RECT& area, DWORD pixel);

} // namespace gdi
