// Bitmaps: 32-bit surfaces made empty or from a DIB resource, and block transfers.
#include <algorithm>
#include <cstring>

#include "winbase.h"
#include "objects.h"

using namespace gdi;

namespace {

// Creates 32-bit bitmaps and moves or fills pixels in device contexts. Creation from a size, from
// caller's bits or from a DIB resource ends in NewBitmap, which bounds the size and registers the
// object; the callers then fill its surface through LookupBitmap. Pixels taken from a DIB or from
// caller's bits are stored as 0x00RRGGBB with the top byte cleared. BitBlt copies for SRCCOPY and
// hands other raster codes to PatBlt, and both paint only inside ClipArea.
HBITMAP NewBitmap(int width, int height) {
    // The product is taken in 64 bits, as 65536 by 65536 would overflow an int. The limit admits
    // 16384 by 16384 exactly.
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > (1LL << 28)) {
        return nullptr;
    }
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->surface = Surface(width, height);
    return RegisterAs<HBITMAP>(std::move(bitmap));
}

// A DIB as resources store it: BITMAPINFOHEADER, a colour table for up to 8 bits per pixel,
// then rows padded to 4 bytes, bottom-up unless the height is negative.
HBITMAP BitmapFromDib(const BYTE* data, DWORD size) {
    BITMAPINFOHEADER info{};
    if (data == nullptr || size < sizeof info) {
        return nullptr;
    }
    // Copied out rather than cast, so the resource data need not be aligned for the structure.
    std::memcpy(&info, data, sizeof info);
    // A longer header is accepted, which is why the colour table is found through biSize and not
    // through the size of the structure.
    if (info.biSize < sizeof info || info.biSize > size || info.biCompression != BI_RGB ||
        info.biPlanes != 1 || info.biWidth <= 0 || info.biHeight == 0) {
        return nullptr;
    }
    const int bits = info.biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) {
        return nullptr;
    }
    const int width = info.biWidth;
    const bool bottomUp = info.biHeight > 0;
    const int height = bottomUp ? info.biHeight : -info.biHeight;
    // A biClrUsed of 0 means a full table: 16 entries at 4 bits, 256 at 8.
    const size_t colours = bits <= 8 ? (info.biClrUsed ? info.biClrUsed : (1u << bits)) : 0;
    const size_t tableOffset = info.biSize;
    const size_t pixelsOffset = tableOffset + colours * 4;
    // Rounds a row up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // units, so 16 bytes for 15 of data.
    const size_t stride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
    // Data too short for all its rows is refused before a bitmap is registered, so this failure
    // leaves nothing to release.
    if (pixelsOffset + stride * static_cast<size_t>(height) > size) {
        return nullptr;
    }
    HBITMAP h = NewBitmap(width, height);
    if (h == nullptr) {
        return nullptr;
    }
    Surface& s = LookupBitmap(h)->surface;
    const BYTE* table = data + tableOffset;
    for (int row = 0; row < height; ++row) {
        const BYTE* src = data + pixelsOffset + stride * static_cast<size_t>(row);
        // In a bottom-up DIB of height 10, stored row 0 is the lowest line and lands at y = 9.
        int y = bottomUp ? height - 1 - row : row;
        for (int x = 0; x < width; ++x) {
            DWORD pixel = 0;
            if (bits >= 24) {
                const BYTE* p = src + static_cast<size_t>(x) * (bits / 8);
                pixel = (DWORD(p[2]) << 16) | (DWORD(p[1]) << 8) | p[0]; // stored B, G, R
            } else {
                size_t bit = static_cast<size_t>(x) * bits;
                // The leftmost pixel sits in the highest bits of a byte. At 4 bits, x = 3 starts
                // at bit 12: byte 1, shift 8 - 4 - 4 = 0, the low half.
                unsigned index = (src[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                // An index beyond a shortened table leaves the pixel black instead of reading
                // pixel data as colours.
                if (index < colours) {
                    const BYTE* q = table + index * 4;
                    pixel = (DWORD(q[2]) << 16) | (DWORD(q[1]) << 8) | q[0];
                }
            }
            s.At(x, y) = pixel;
        }
    }
    return h;
}

} // namespace

HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy) {
    // The DC only has to exist; the bitmap is 32-bit whichever DC is given.
    return LookupDc(hdc) ? NewBitmap(cx, cy) : nullptr;
}

HBITMAP CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitCount, const void* lpBits) {
    if (nPlanes != 1 || nBitCount != 32) {
        return nullptr; // only 32-bit surfaces are emulated
    }
    HBITMAP h = NewBitmap(nWidth, nHeight);
    if (h != nullptr && lpBits != nullptr) {
        Surface& s = LookupBitmap(h)->surface;
        const auto* src = static_cast<const DWORD*>(lpBits);
        // Reads width times height DWORDs from lpBits, so the caller must supply that many. Rows
        // of 32-bit pixels need no padding.
        std::transform(src, src + s.pixels.size(), s.pixels.begin(),
                       [](DWORD p) { return p & 0x00FFFFFF; });
    }
    return h;
}

HBITMAP LoadBitmapW(HINSTANCE hInstance, LPCWSTR lpBitmapName) {
    HRSRC info = FindResource(hInstance, lpBitmapName, RT_BITMAP);
    if (info == nullptr) {
        return nullptr;
    }
    HGLOBAL data = LoadResource(hInstance, info);
    // A bitmap resource has no file header, so its data starts at the BITMAPINFOHEADER that
    // BitmapFromDib expects.
    return BitmapFromDib(static_cast<const BYTE*>(LockResource(data)),
                         SizeofResource(hInstance, info));
}

// Returns the number of bytes copied, at most the surface's: a 4 by 4 bitmap gives 64 even if cb
// is larger.
LONG GetBitmapBits(HBITMAP hbit, LONG cb, LPVOID lpvBits) {
    Bitmap* bitmap = LookupBitmap(hbit);
    if (bitmap == nullptr || cb <= 0 || lpvBits == nullptr) {
        return 0;
    }
    // The surface holds 0x00RRGGBB values, which little-endian memory stores as B, G, R, 0.
    size_t bytes = std::min(static_cast<size_t>(cb), bitmap->surface.pixels.size() * 4);
    std::memcpy(lpvBits, bitmap->surface.pixels.data(), bytes);
    return static_cast<LONG>(bytes);
}

BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop) {
    Surface* dst = SurfaceOf(hdc);
    if (dst == nullptr) {
        return FALSE;
    }
    if (rop != SRCCOPY) {
        // These codes use no source, so hdcSrc may be null here.
        return PatBlt(hdc, x, y, cx, cy, rop);
    }
    Surface* src = SurfaceOf(hdcSrc);
    if (src == nullptr) {
        return FALSE;
    }
    RECT clip = ClipArea(hdc);
    // Source pixels outside the source surface are left out, as from a clipped source.
    for (int row = 0; row < cy; ++row) {
        int dy = y + row;
        int sy = y1 + row;
        if (dy < clip.top || dy >= clip.bottom || sy < 0 || sy >= src->height) {
            continue;
        }
        for (int col = 0; col < cx; ++col) {
            int dx = x + col;
            int sx = x1 + col;
            // With x1 = -2 the first two columns have no source pixel, and the destination keeps
            // what it had there.
            if (dx >= clip.left && dx < clip.right && sx >= 0 && sx < src->width) {
                dst->At(dx, dy) = src->At(sx, sy);
            }
        }
    }
    return TRUE;
}

BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop) {
    DeviceContext* dc = LookupDc(hdc);
    Surface* dst = SurfaceOf(hdc);
    if (dc == nullptr || dst == nullptr) {
        return FALSE;
    }
    DWORD pixel = 0;
    if (rop == WHITENESS) {
        pixel = 0xFFFFFF;
    } else if (rop == PATCOPY) {
        Brush* brush = LookupBrush(dc->state.brush);
        if (brush == nullptr || brush->log.lbStyle == BS_NULL) {
            // A hollow brush paints nothing, which still counts as success.
            return TRUE;
        }
        pixel = PixelFromColor(brush->log.lbColor);
    } else if (rop != BLACKNESS) {
        return FALSE;
    }
    // A negative extent reaches back from the start: x = 10 with w = -4 covers columns 6 to 9.
    RECT area{std::min(x, x + w), std::min(y, y + h), std::max(x, x + w), std::max(y, y + h)};
    FillArea(*dst, ClipArea(hdc), area, pixel);
    return TRUE;
}
