// Filled shapes and pixels: SetPixel / GetPixel, Rectangle, RoundRect, FillRect, FrameRect.
// A shape is painted row by row: the pen covers what lies between the outer outline and the
// outline inset by the pen's width, the brush covers the inside.
#include <algorithm>
#include <cmath>

#include "objects.h"

using namespace gdi;

namespace {

// Paints shapes as horizontal spans, and reads or writes single pixels, within the area ClipArea
// gives. Rectangle and RoundRect order their corners and call PaintShape, which asks an outer and
// an inner RoundedBox for one Span per row: pen pixels go between the two, brush pixels inside the
// inner one. FillRect takes its brush as an argument instead of from the DC, and FrameRect is four
// such fills. A Span is half-open, so x1 - x0 is its pixel count and a default one is empty.
struct Span {
    int x0 = 0;
    int x1 = 0; // exclusive
    bool empty() const { return x1 <= x0; }
};

// A rectangle whose corners are quarter ellipses ew wide and eh high; a pixel belongs to it
// when its centre does.
struct RoundedBox {
    RECT box{};
    double rx = 0;
    double ry = 0;

    RoundedBox(const RECT& r, int ew, int eh) : box(r) {
        // The inner outline may arrive with a negative ew or an inverted box. The lower bound
        // turns the former into square corners, and max(0, ...) keeps the upper bound from falling
        // below the lower, which std::clamp does not allow.
        rx = std::clamp(ew, 0, std::max<int>(0, r.right - r.left)) / 2.0;
        ry = std::clamp(eh, 0, std::max<int>(0, r.bottom - r.top)) / 2.0;
        if (rx == 0 || ry == 0) {
            rx = ry = 0;
        }
    }

    Span Row(int y) const {
        if (y < box.top || y >= box.bottom || box.right <= box.left) {
            return {};
        }
        // dy is how far the row's centre lies into a corner's height; it stays 0 between the
        // corners, where the row has full width.
        double centre = y + 0.5;
        double dy = 0;
        if (centre < box.top + ry) {
            dy = box.top + ry - centre;
        } else if (centre > box.bottom - ry) {
            dy = centre - (box.bottom - ry);
        }
        double inset = 0;
        if (dy > 0) {
            if (dy >= ry) {
                return {};
            }
            inset = rx - rx * std::sqrt(1.0 - (dy / ry) * (dy / ry));
        }
        Span s;
        // Rounds to the pixels whose centres lie inside. For a box 0..10 with rx = ry = 5, row 0
        // has dy 4.5 and inset about 2.82, so x0 = 3 and x1 = 7: pixels 3 to 6.
        s.x0 = static_cast<int>(std::ceil(box.left + inset - 0.5));
        s.x1 = static_cast<int>(std::floor(box.right - inset - 0.5)) + 1;
        return s;
    }
};

RECT Normalized(int l, int t, int r, int b) {
    return {std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

BOOL PaintShape(HDC hdc, RECT box, int ew, int eh) {
    DeviceContext* dc = LookupDc(hdc);
    Surface* surface = SurfaceOf(hdc);
    if (dc == nullptr || surface == nullptr) {
        return FALSE;
    }
    Pen* pen = LookupPen(dc->state.pen);
    Brush* brush = LookupBrush(dc->state.brush);
    bool hasPen = pen != nullptr && pen->log.lopnStyle != PS_NULL;
    bool hasBrush = brush != nullptr && brush->log.lbStyle != BS_NULL;
    // A pen of width 0 still draws one pixel.
    int width = hasPen ? std::max<int>(1, pen->log.lopnWidth.x) : 0;

    RECT outer = box;
    if (!hasPen) {
        // Without a pen GDI leaves out the right column and the bottom row.
        outer.right -= 1;
        outer.bottom -= 1;
    } else if (pen->log.lopnStyle != PS_INSIDEFRAME && width > 1) {
        // A wide pen is centred on the outline.
        InflateRect(&outer, width / 2, width / 2);
        // An even width has no middle pixel, so right and bottom grow one less. A box from 10 to
        // 20 with width 4 becomes 8 to 21: the pen covers 8..11 on the left and 17..20 on the
        // right.
        outer.right -= width / 2 - (width - 1) / 2;
        outer.bottom -= width / 2 - (width - 1) / 2;
    }
    RECT inner = outer;
    InflateRect(&inner, -width, -width);
    RoundedBox outerShape(outer, ew, eh);
    RoundedBox innerShape(inner, ew - 2 * width, eh - 2 * width);

    const RECT clip = ClipArea(hdc);
    const DWORD penPixel = hasPen ? PixelFromColor(pen->log.lopnColor) : 0;
    const DWORD brushPixel = hasBrush ? PixelFromColor(brush->log.lbColor) : 0;
    for (int y = std::max(outer.top, clip.top); y < std::min(outer.bottom, clip.bottom); ++y) {
        Span o = outerShape.Row(y);
        if (o.empty()) {
            continue;
        }
        // Without a pen the brush gets the whole row. With one, an empty inner span means a row
        // within the top or bottom border, or a shape too narrow for an inside, and the pen takes
        // it all.
        Span i = hasPen ? innerShape.Row(y) : o;
        if (i.empty()) {
            FillSpan(*surface, clip, y, o.x0, o.x1, penPixel);
            continue;
        }
        if (hasPen) {
            FillSpan(*surface, clip, y, o.x0, i.x0, penPixel);
            FillSpan(*surface, clip, y, i.x1, o.x1, penPixel);
        }
        if (hasBrush) {
            FillSpan(*surface, clip, y, i.x0, i.x1, brushPixel);
        }
    }
    return TRUE;
}

} // namespace

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    Surface* surface = SurfaceOf(hdc);
    RECT clip = ClipArea(hdc);
    if (surface == nullptr || !PtInRect(&clip, POINT{x, y})) {
        return static_cast<COLORREF>(-1);
    }
    // The high byte of color is dropped both here and in the returned value.
    surface->At(x, y) = PixelFromColor(color & 0x00FFFFFF);
    return color & 0x00FFFFFF;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    Surface* surface = SurfaceOf(hdc);
    RECT clip = ClipArea(hdc);
    if (surface == nullptr || !PtInRect(&clip, POINT{x, y})) {
        return CLR_INVALID;
    }
    return ColorFromPixel(surface->At(x, y));
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    return PaintShape(hdc, Normalized(left, top, right, bottom), 0, 0);
}

BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height) {
    return PaintShape(hdc, Normalized(left, top, right, bottom), std::abs(width), std::abs(height));
}

int FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
    Surface* surface = SurfaceOf(hDC);
    Brush* brush = LookupBrush(hbr);
    if (surface == nullptr || brush == nullptr || lprc == nullptr) {
        return FALSE;
    }
    // A null brush paints nothing but still counts as success.
    if (brush->log.lbStyle != BS_NULL) {
        FillArea(*surface, ClipArea(hDC), *lprc, PixelFromColor(brush->log.lbColor));
    }
    return TRUE;
}

int FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
    if (lprc == nullptr || IsRectEmpty(lprc)) {
        return FALSE;
    }
    const RECT& r = *lprc;
    // Edges are one pixel thick and lie inside the rectangle: for right = 20 the last column is
    // 19. Corners are filled twice with the same colour.
    RECT edges[] = {{r.left, r.top, r.right, r.top + 1},
                    {r.left, r.bottom - 1, r.right, r.bottom},
                    {r.left, r.top, r.left + 1, r.bottom},
                    {r.right - 1, r.top, r.right, r.bottom}};
    for (const RECT& e : edges) {
        if (!FillRect(hDC, &e, hbr)) {
            return FALSE;
        }
    }
    return TRUE;
}
