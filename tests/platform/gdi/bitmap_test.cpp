// Bitmaps: DIB resources in their stored layouts, GetObject, block transfers, selection rules.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "surface.h"
#include <embedres.h>

namespace {

// 2 x 2 pictures: red, green on the top row; blue, white below.
constexpr BYTE kBottomUp24[] = {
    40,  0, 0,   0,   2,   0,   0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0, //
    0,   0, 0,   0,   0,   0,   0, 0, 0, 0, 0, 0, 0, 0, 0,  0,                          //
    255, 0, 0,   255, 255, 255, 0, 0, // bottom row first: blue, white, padding
    0,   0, 255, 0,   255, 0,   0, 0, // then the top row: red, green, padding
};
// The height field FE FF FF FF is -2 in little-endian order. A negative height means that the top
// row is stored first, so red and green come before blue and white. Each pixel is blue, green, red
// and an unused byte, and rows of 32-bit pixels need no padding.
constexpr BYTE kTopDown32[] = {
    40,  0, 0,   0, 2,   0,   0,   0, 0xFE, 0xFF, 0xFF, 0xFF, 1, 0, 32, 0, 0, 0, 0, 0, //
    16,  0, 0,   0, 0,   0,   0,   0, 0,    0,    0,    0,    0, 0, 0,  0, 0, 0, 0, 0, //
    0,   0, 255, 0, 0,   255, 0,   0,                                                  //
    255, 0, 0,   0, 255, 255, 255, 0,
};
// The pixels are indices into the colour table, whose size of 4 entries stands in the header. The
// bottom row comes first: 2, 3 is blue, white, and 0, 1 above it is red, green. Two bytes pad each
// row to a multiple of four.
constexpr BYTE kPalette8[] = {
    40, 0, 0,   0, 2, 0,   0, 0, 2,   0, 0, 0, 1,   0,   8,   0, 0, 0, 0, 0, 8, 0, 0, 0, //
    0,  0, 0,   0, 0, 0,   0, 0, 4,   0, 0, 0, 0,   0,   0,   0,                         //
    0,  0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0, // colour table
    2,  3, 0,   0,                                               // bottom row
    0,  1, 0,   0,                                               // top row
};
// The header announces 40 bytes, but the data stops after 16, before the header itself is
// complete.
constexpr BYTE kTruncated[] = {40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0};

const AFX_RESOURCE kResources[] = {
    {RT_BITMAP, MAKEINTRESOURCE(701), kBottomUp24, sizeof kBottomUp24},
    {RT_BITMAP, MAKEINTRESOURCE(702), kTopDown32, sizeof kTopDown32},
    {RT_BITMAP, MAKEINTRESOURCE(703), kPalette8, sizeof kPalette8},
    {RT_BITMAP, MAKEINTRESOURCE(704), kTruncated, sizeof kTruncated},
};
// The tests do not mention this object by name; they reach the pictures through LoadBitmap, with
// the module handle and the id.
const AFX_RESOURCE_TABLE kTable(kResources, sizeof kResources / sizeof kResources[0]);

HINSTANCE ThisModule() {
    HMODULE h = nullptr;
    // With this flag the second argument is an address inside the wanted module and not a name,
    // hence the cast. The array serves because it lives in the same module as the tests.
    GetModuleHandleEx(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(kResources),
                      &h);
    return h;
}

TEST(BitmapResource, ReadsDibResourcesInTheirStoredLayouts) {
    // These three resources store the same picture, so one table of expected colours serves them
    // all.
    for (int id : {701, 702, 703}) {
        HBITMAP bitmap = ::LoadBitmap(ThisModule(), MAKEINTRESOURCE(id));
        ASSERT_NE(bitmap, nullptr) << "resource " << id;
        BITMAP bm{};
        ASSERT_EQ(::GetObject(bitmap, sizeof bm, &bm), static_cast<int>(sizeof bm));
        EXPECT_EQ(bm.bmWidth, 2);
        EXPECT_EQ(bm.bmHeight, 2);
        EXPECT_EQ(bm.bmBitsPixel, 32) << "loaded as a screen-compatible bitmap";
        HDC dc = ::CreateCompatibleDC(nullptr);
        // The previous bitmap is kept so that it can be selected again before the clean-up; a
        // bitmap still held by a DC would outlive its DeleteObject.
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        // Rows are listed from the top, as GetPixel counts y, whatever order the resource stores
        // them in.
        const COLORREF expected[2][2] = {{RGB(255, 0, 0), RGB(0, 255, 0)},
                                         {RGB(0, 0, 255), RGB(255, 255, 255)}};
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 2; ++x) {
                EXPECT_EQ(::GetPixel(dc, x, y), expected[y][x])
                    << "resource " << id << " pixel " << x << "," << y;
            }
        }
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
        ::DeleteObject(bitmap);
    }
    EXPECT_EQ(::LoadBitmap(ThisModule(), MAKEINTRESOURCE(704)), nullptr) << "truncated data";
    EXPECT_EQ(::LoadBitmap(ThisModule(), MAKEINTRESOURCE(799)), nullptr) << "no such resource";
}

TEST(Bitmap, IsSelectedIntoOneMemoryDcAtATime) {
    HDC first = ::CreateCompatibleDC(nullptr);
    HDC second = ::CreateCompatibleDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(first, 3, 3);
    HGDIOBJ stock = ::SelectObject(first, bitmap);
    EXPECT_NE(stock, nullptr);
    // The refused selection changes nothing in the first DC, which has to let the bitmap go before
    // another can take it.
    EXPECT_EQ(::SelectObject(second, bitmap), nullptr) << "already in the first DC";
    ::SelectObject(first, stock);
    EXPECT_NE(::SelectObject(second, bitmap), nullptr) << "free again";
    // Deleting a selected bitmap is accepted; it goes with the DC that holds it.
    EXPECT_TRUE(::DeleteObject(bitmap));
    // The handle still names a bitmap because the second DC holds it. Deleting that DC completes
    // the pending deletion, and the type then becomes 0.
    EXPECT_EQ(::GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP));
    ::DeleteDC(second);
    EXPECT_EQ(::GetObjectType(bitmap), 0u);
    ::DeleteDC(first);

    HDC screen = ::GetDC(nullptr);
    HBITMAP other = ::CreateCompatibleBitmap(screen, 2, 2);
    EXPECT_EQ(::SelectObject(screen, other), nullptr) << "only memory DCs hold bitmaps";
    ::ReleaseDC(nullptr, screen);
    ::DeleteObject(other);
    EXPECT_EQ(::CreateCompatibleBitmap(nullptr, 0, 5), nullptr);
}

TEST(BitBlt, CopiesWithinTheDestinationClip) {
    // The source is red except for one blue pixel at its bottom right corner, which shows which
    // source column ends up where.
    TestSurface src(3, 2, RGB(255, 0, 0));
    ::SetPixel(src.dc(), 2, 1, RGB(0, 0, 255));
    TestSurface dst(6, 4);
    // The right and bottom edges are exclusive, so the region covers columns 0 to 3. SelectClipRgn
    // works with a copy, which leaves this region to the test to delete.
    HRGN clip = ::CreateRectRgn(0, 0, 4, 4);
    ::SelectClipRgn(dst.dc(), clip);
    // The target is columns 2 to 4 of rows 1 and 2. The clip lets columns 2 and 3 through; the
    // blue pixel belongs to column 4 and is dropped. A partly clipped transfer still succeeds.
    EXPECT_TRUE(::BitBlt(dst.dc(), 2, 1, 3, 2, src.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(Joined(dst.Picture(Legend())), Joined({"......", "..rr..", "..rr..", "......"}));
    ::SelectClipRgn(dst.dc(), nullptr);
    // Without the clip, source columns 1 and 2 land on columns 0 and 1, so the blue pixel (2, 1)
    // appears at (1, 1). The red pixels of the first transfer stay beside it.
    EXPECT_TRUE(::BitBlt(dst.dc(), 0, 0, 2, 2, src.dc(), 1, 0, SRCCOPY));
    EXPECT_EQ(Joined(dst.Picture(Legend())), Joined({"rr....", "rbrr..", "..rr..", "......"}));
    ::DeleteObject(clip);
}

} // namespace
