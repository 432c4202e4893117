// Rectangular regions and the DC's clip region.
#include <algorithm>

#include "objects.h"

using namespace gdi;

namespace {

// Keeps a region as a single rectangle and a DC's clip as an optional rectangle in its state.
// Corners given to a region pass through Normalized, which orders them and turns zero width or
// height into all zeros; TypeOf then reads the region type off the box. SelectClipRgn copies a
// region's box into the DC, IntersectClipRect narrows the DC's copy, and GetClipBox reports what
// ClipArea answers.
RECT Normalized(int x1, int y1, int x2, int y2) {
    RECT r{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    if (r.left == r.right || r.top == r.bottom) {
        r = {0, 0, 0, 0}; // an empty region has no position
    }
    return r;
}

int TypeOf(const RECT& r) {
    return IsRectEmpty(&r) ? NULLREGION : SIMPLEREGION;
}

} // namespace

HRGN CreateRectRgn(int x1, int y1, int x2, int y2) {
    auto region = std::make_unique<Region>();
    region->box = Normalized(x1, y1, x2, y2);
    return RegisterAs<HRGN>(std::move(region));
}

HRGN CreateRectRgnIndirect(const RECT* lprect) {
    return lprect ? CreateRectRgn(lprect->left, lprect->top, lprect->right, lprect->bottom)
                  : nullptr;
}

BOOL SetRectRgn(HRGN hrgn, int left, int top, int right, int bottom) {
    Region* region = LookupRegion(hrgn);
    if (region == nullptr) {
        return FALSE;
    }
    region->box = Normalized(left, top, right, bottom);
    return TRUE;
}

int GetRgnBox(HRGN hrgn, LPRECT lprc) {
    Region* region = LookupRegion(hrgn);
    if (region == nullptr || lprc == nullptr) {
        return ERROR;
    }
    *lprc = region->box;
    return TypeOf(region->box);
}

int OffsetRgn(HRGN hrgn, int x, int y) {
    Region* region = LookupRegion(hrgn);
    if (region == nullptr) {
        return ERROR;
    }
    // An empty box stays at all zeros; shifting it would give it a position.
    if (!IsRectEmpty(&region->box)) {
        OffsetRect(&region->box, x, y);
    }
    return TypeOf(region->box);
}

// The right and bottom edges are outside: a box 0,0,10,10 holds (9,9) but not (10,10).
BOOL PtInRegion(HRGN hrgn, int x, int y) {
    Region* region = LookupRegion(hrgn);
    return region != nullptr && PtInRect(&region->box, POINT{x, y});
}

int SelectClipRgn(HDC hdc, HRGN hrgn) {
    DeviceContext* dc = LookupDc(hdc);
    if (dc == nullptr) {
        return ERROR;
    }
    // No clip region differs from an empty one: reset() lifts the limit, while an empty box is
    // stored as a clip that admits no pixel.
    if (hrgn == nullptr) {
        dc->state.clip.reset();
        return SIMPLEREGION;
    }
    Region* region = LookupRegion(hrgn);
    if (region == nullptr) {
        return ERROR;
    }
    // Copied by value, so later changes to the region leave the DC's clip alone.
    dc->state.clip = region->box;
    return TypeOf(region->box);
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    DeviceContext* dc = LookupDc(hdc);
    if (dc == nullptr) {
        return ERROR;
    }
    RECT r = Normalized(left, top, right, bottom);
    // Without a clip region the intersection starts from the DC's whole ClipArea.
    RECT current = dc->state.clip.value_or(ClipArea(hdc));
    IntersectRect(&r, &r, &current);
    dc->state.clip = r;
    return TypeOf(r);
}

int GetClipBox(HDC hdc, LPRECT lprect) {
    if (LookupDc(hdc) == nullptr || lprect == nullptr) {
        return ERROR;
    }
    *lprect = ClipArea(hdc);
    if (IsRectEmpty(lprect)) {
        *lprect = {0, 0, 0, 0};
        return NULLREGION;
    }
    return SIMPLEREGION;
}
