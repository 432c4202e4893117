// Device contexts: memory DCs and the screen, their attributes, SaveDC / RestoreDC, and the
// clip area that every drawing call paints within.
#include <algorithm>
#include <unordered_map>
#include <utility>

#include "objects.h"

namespace gdi {
namespace {

// The screen a DC of no window paints on: one surface per process, made on first use.
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr int kScreenDpi = 96;

// Never destroyed, like the object table.
std::unordered_map<HDC, std::unique_ptr<DeviceContext>>& Dcs() {
    // The map owns each context through a pointer, so a context's address stays valid when the map
    // grows; that address is also its handle.
    static auto* dcs = new std::unordered_map<HDC, std::unique_ptr<DeviceContext>>;
    return *dcs;
}

// Each copy of a state, current or saved, holds one reference to each of its objects. Every
// RetainState must therefore be matched by one ReleaseState, unless the copy's references pass to
// another state as in RestoreDC.
void RetainState(const DcState& s) {
    Retain(s.pen);
    Retain(s.brush);
    Retain(s.font);
    Retain(s.bitmap);
}

void ReleaseState(const DcState& s) {
    Release(s.pen);
    Release(s.brush);
    Release(s.font);
    Release(s.bitmap);
}

HDC NewDc(bool memory) {
    auto dc = std::make_unique<DeviceContext>();
    dc->memory = memory;
    dc->state.pen = reinterpret_cast<HPEN>(GetStockObject(BLACK_PEN));
    dc->state.brush = reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    dc->state.font = reinterpret_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    if (memory) {
        // A memory DC starts on the shared stock bitmap. A screen DC needs none, because SurfaceOf
        // never looks at its bitmap.
        dc->state.bitmap = StockBitmap();
    }
    RetainState(dc->state);
    // Taken before the move on the next line, which leaves dc empty.
    auto h = reinterpret_cast<HDC>(dc.get());
    Dcs().emplace(h, std::move(dc));
    return h;
}

BOOL DestroyDc(HDC hdc) {
    auto it = Dcs().find(hdc);
    if (it == Dcs().end()) {
        return FALSE;
    }
    DeviceContext& dc = *it->second;
    // States saved but never restored still hold references, which would otherwise outlive the DC.
    for (const DcState& s : dc.saved) {
        ReleaseState(s);
    }
    ReleaseState(dc.state);
    // Looked up by handle after the release, as the bitmap may be gone by then. If selectedInto
    // kept naming the dead DC, RestoreDC on another DC would refuse this bitmap. Stock bitmaps are
    // skipped since many DCs share them.
    if (Bitmap* b = LookupBitmap(dc.state.bitmap); b != nullptr && !b->stock) {
        b->selectedInto = nullptr;
    }
    Dcs().erase(it);
    return TRUE;
}

} // namespace

DeviceContext* LookupDc(HDC hdc) {
    auto it = Dcs().find(hdc);
    return it == Dcs().end() ? nullptr : it->second.get();
}

Surface& ScreenSurface() {
    static Surface screen(kScreenWidth, kScreenHeight);
    return screen;
}

// Null means an unknown DC or one whose bitmap no longer exists; callers must check.
Surface* SurfaceOf(HDC hdc) {
    DeviceContext* dc = LookupDc(hdc);
    if (dc == nullptr) {
        return nullptr;
    }
    if (!dc->memory) {
        return &ScreenSurface();
    }
    Bitmap* b = LookupBitmap(dc->state.bitmap);
    return b ? &b->surface : nullptr;
}

// Right and bottom are exclusive. An unknown DC gives an empty area, so nothing is painted.
RECT ClipArea(HDC hdc) {
    RECT area{0, 0, 0, 0};
    Surface* s = SurfaceOf(hdc);
    if (s == nullptr) {
        return area;
    }
    area = {0, 0, s->width, s->height};
    // The lookup cannot fail here, because SurfaceOf has just found the same DC.
    const DcState& state = LookupDc(hdc)->state;
    if (state.clip) {
        IntersectRect(&area, &area, &*state.clip);
    }
    return area;
}

// Paints x0 up to but not including x1: with a clip from 0 to 100, a span from -5 to 10 fills
// columns 0 to 9. The clip must lie within the surface, as from ClipArea, since no other bounds
// are checked here.
void FillSpan(Surface& s, const RECT& clip, int y, int x0, int x1, DWORD pixel) {
    if (y < clip.top || y >= clip.bottom) {
        return;
    }
    x0 = std::max<int>(x0, clip.left);
    x1 = std::min<int>(x1, clip.right);
    if (x0 < x1) {
        std::fill(&s.At(x0, y), &s.At(x0, y) + (x1 - x0), pixel);
    }
}

void FillArea(Surface& s, const RECT& clip, const RECT& area, DWORD pixel) {
    // Rows are limited before the loop, so a very tall area costs no more than the clip's height.
    int top = std::max(area.top, clip.top);
    int bottom = std::min(area.bottom, clip.bottom);
    for (int y = top; y < bottom; ++y) {
        FillSpan(s, clip, y, area.left, area.right, pixel);
    }
}

} // namespace gdi

using namespace gdi;

HDC CreateCompatibleDC(HDC) {
    return NewDc(true);
}

BOOL DeleteDC(HDC hdc) {
    DeviceContext* dc = LookupDc(hdc);
    // Screen DCs are refused here and memory DCs in ReleaseDC, so each kind has one way to be
    // destroyed.
    return dc != nullptr && dc->memory ? DestroyDc(hdc) : FALSE;
}

HDC GetDC(HWND) {
    // Each call makes a new DC with default attributes, whatever the window, and it lives until
    // ReleaseDC.
    return NewDc(false);
}

int ReleaseDC(HWND, HDC hdc) {
    DeviceContext* dc = LookupDc(hdc);
    return dc != nullptr && !dc->memory ? DestroyDc(hdc) : 0;
}

int SaveDC(HDC hdc) {
    DeviceContext* dc = LookupDc(hdc);
    if (dc == nullptr) {
        return 0;
    }
    RetainState(dc->state);
    dc->saved.push_back(dc->state);
    // The new depth serves as the level to restore, so the first save returns 1 and 0 is left to
    // mean failure.
    return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int nSavedDC) {
    DeviceContext* dc = LookupDc(hdc);
    if (dc == nullptr) {
        return FALSE;
    }
    int depth = static_cast<int>(dc->saved.size());
    // Negative values count back from the newest: at depth 3, -1 gives level 3 and -3 gives level
    // 1. Zero fails the range test below.
    int level = nSavedDC < 0 ? depth + 1 + nSavedDC : nSavedDC;
    if (level < 1 || level > depth) {
        return FALSE;
    }
    // A bitmap change is not undone when the bitmap went into another DC meanwhile.
    DcState restored = dc->saved[static_cast<size_t>(level - 1)];
    // Checked before anything is changed, so a refusal leaves the DC and its saved states as they
    // were.
    if (Bitmap* b = LookupBitmap(restored.bitmap);
        b != nullptr && !b->stock && b->selectedInto != nullptr && b->selectedInto != hdc) {
        return FALSE;
    }
    // Drops the states above the chosen one. At depth 3 and level 2 this releases index 2; index 1
    // is left out because its references pass to the current state.
    for (int i = level; i < depth; ++i) {
        ReleaseState(dc->saved[static_cast<size_t>(i)]);
    }
    // The old bitmap is unmarked before the restored one is marked below; in the other order, a
    // bitmap that is in both states would end up unmarked.
    if (Bitmap* b = LookupBitmap(dc->state.bitmap); b != nullptr && !b->stock) {
        b->selectedInto = nullptr;
    }
    ReleaseState(dc->state);
    dc->state = restored; // keeps the references the saved copy held
    if (Bitmap* b = LookupBitmap(dc->state.bitmap); b != nullptr && !b->stock) {
        b->selectedInto = hdc;
    }
    // The restored level goes too, so at level 2 only the first saved state remains.
    dc->saved.resize(static_cast<size_t>(level - 1));
    return TRUE;
}

int GetDeviceCaps(HDC hdc, int index) {
    Surface* s = SurfaceOf(hdc);
    if (s == nullptr) {
        return 0;
    }
    switch (index) {
    case TECHNOLOGY:
        return DT_RASDISPLAY;
    case HORZRES:
        // The screen's size is reported even for a memory DC, not that of its bitmap.
        return ScreenSurface().width;
    case VERTRES:
        return ScreenSurface().height;
    case BITSPIXEL:
        return 32;
    case PLANES:
        return 1;
    case LOGPIXELSX:
    case LOGPIXELSY:
        return kScreenDpi;
    default:
        return 0;
    }
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
    DeviceContext* dc = LookupDc(hdc);
    if (dc == nullptr) {
        return CLR_INVALID;
    }
    // Stores the new colour and returns the former one, so a caller can put it back later.
    return std::exchange(dc->state.textColor, color);
}

COLORREF GetTextColor(HDC hdc) {
    DeviceContext* dc = LookupDc(hdc);
    return dc ? dc->state.textColor : CLR_INVALID;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
    DeviceContext* dc = LookupDc(hdc);
    if (dc == nullptr) {
        return CLR_INVALID;
    }
    return std::exchange(dc->state.bkColor, color);
}

COLORREF GetBkColor(HDC hdc) {
    DeviceContext* dc = LookupDc(hdc);
    return dc ? dc->state.bkColor : CLR_INVALID;
}

int SetBkMode(HDC hdc, int mode) {
    DeviceContext* dc = LookupDc(hdc);
    // Neither valid mode is 0, so 0 can signal failure; a rejected mode leaves the current one in
    // place.
    if (dc == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) {
        return 0;
    }
    return std::exchange(dc->state.bkMode, mode);
}

int GetBkMode(HDC hdc) {
    DeviceContext* dc = LookupDc(hdc);
    return dc ? dc->state.bkMode : 0;
}
