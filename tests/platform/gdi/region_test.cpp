// Rectangular regions and the clip region: what GetClipBox reports and what drawing may touch.
#include <gtest/gtest.h>

#include "surface.h"

namespace {

// Boxes are compared as text because RECT has no equality operator, and a failure then prints the
// coordinates.
std::string Box(const RECT& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

TEST(Region, BoxesAndTypes) {
    // Corners are sorted before the offset applies: {1,2,5,6} moved by 3, -2 gives {4,0,8,4}. An
    // empty region has nothing to move, so its box stays at the origin even after an offset of 5,
    // 5.
    const struct {
        RECT corners;
        int dx, dy;
        RECT box;
        int type;
    } cases[] = {
        {{1, 2, 5, 6}, 0, 0, {1, 2, 5, 6}, SIMPLEREGION},
        {{5, 6, 1, 2}, 0, 0, {1, 2, 5, 6}, SIMPLEREGION}, // corners in any order
        {{1, 2, 5, 6}, 3, -2, {4, 0, 8, 4}, SIMPLEREGION},
        {{3, 3, 3, 8}, 0, 0, {0, 0, 0, 0}, NULLREGION}, // no width: empty, at the origin
        {{3, 3, 3, 8}, 5, 5, {0, 0, 0, 0}, NULLREGION},
    };
    for (const auto& c : cases) {
        HRGN rgn =
            ::CreateRectRgn(c.corners.left, c.corners.top, c.corners.right, c.corners.bottom);
        // ERROR is the only failure here; NULLREGION is a valid answer for the empty rows.
        EXPECT_NE(::OffsetRgn(rgn, c.dx, c.dy), ERROR);
        // Starting from -1 makes a box that was never written differ from the (0,0,0,0) of an
        // empty region.
        RECT box{-1, -1, -1, -1};
        EXPECT_EQ(::GetRgnBox(rgn, &box), c.type) << Box(c.corners);
        EXPECT_EQ(Box(box), Box(c.box)) << Box(c.corners) << " offset " << c.dx << "," << c.dy;
        ::DeleteObject(rgn);
    }
    RECT box;
    EXPECT_EQ(::GetRgnBox(nullptr, &box), ERROR);
}

TEST(ClipRegion, ClipBoxFollowsTheSelectedRegion) {
    TestSurface s(10, 8);
    RECT box;
    EXPECT_EQ(::GetClipBox(s.dc(), &box), SIMPLEREGION);
    EXPECT_EQ(Box(box), "(0,0,10,8)") << "no clip region: the whole bitmap";

    const struct {
        RECT region;
        int type;
        const char* box;
    } cases[] = {
        {{2, 1, 6, 4}, SIMPLEREGION, "(2,1,6,4)"},
        {{-5, -5, 4, 20}, SIMPLEREGION, "(0,0,4,8)"}, // within the bitmap
        {{20, 20, 30, 30}, NULLREGION, ""},
    };
    // Each selection replaces the clip of the row before, so the rows do not narrow one another.
    // The box is the region cut to the 10x8 bitmap: {-5,-5,4,20} becomes (0,0,4,8).
    for (const auto& c : cases) {
        HRGN rgn = ::CreateRectRgnIndirect(&c.region);
        ::SelectClipRgn(s.dc(), rgn);
        ::DeleteObject(rgn); // the DC keeps a copy
        EXPECT_EQ(::GetClipBox(s.dc(), &box), c.type) << Box(c.region);
        if (*c.box == 0) {
            // Empty, however written: the stand-in gives (0,0,0,0), Wine the crossed bounds.
            EXPECT_TRUE(::IsRectEmpty(&box)) << Box(box);
        } else {
            EXPECT_EQ(Box(box), c.box) << Box(c.region);
        }
    }
    EXPECT_EQ(::SelectClipRgn(s.dc(), nullptr), SIMPLEREGION);
    ::GetClipBox(s.dc(), &box);
    EXPECT_EQ(Box(box), "(0,0,10,8)") << "selecting no region removes the clip";
}

TEST(ClipRegion, DrawingStaysInside) {
    TestSurface s(8, 6);
    // Right and bottom are exclusive, so the region covers columns 2 to 5 and rows 1 to 3.
    HRGN rgn = ::CreateRectRgn(2, 1, 6, 4);
    ::SelectClipRgn(s.dc(), rgn);
    HBRUSH red = ::CreateSolidBrush(RGB(255, 0, 0));
    // The fill asks for the whole surface, so whatever stays white was held back by the clip.
    RECT all{0, 0, 8, 6};
    ::FillRect(s.dc(), &all, red);
    ::SelectObject(s.dc(), ::GetStockObject(NULL_PEN));
    // Documented as -1 outside the clip region; Wine answers the colour, and paints nothing.
    EXPECT_EQ(::SetPixel(s.dc(), 0, 0, RGB(0, 0, 255)),
              RunningOnWine() ? RGB(0, 0, 255) : static_cast<COLORREF>(-1));
    // Column 5, row 3 is the last pixel inside the region, next to both exclusive edges.
    EXPECT_EQ(::SetPixel(s.dc(), 5, 3, RGB(0, 0, 255)), RGB(0, 0, 255));
    EXPECT_EQ(Joined(s.Picture(Legend())),
              Joined({"........", "..rrrr..", "..rrrr..", "..rrrb..", "........", "........"}));

    // IntersectClipRect narrows the clip further.
    ::SelectClipRgn(s.dc(), nullptr);
    // The clip had to go first: Fill draws through the DC, and with the region still selected the
    // pixels outside it would not be whitened.
    s.Fill(RGB(255, 255, 255));
    ::SelectClipRgn(s.dc(), rgn);
    ::IntersectClipRect(s.dc(), 0, 0, 3, 8);
    ::FillRect(s.dc(), &all, red);
    ::SelectClipRgn(s.dc(), nullptr);
    // (2,1,6,4) and (0,0,3,8) share (2,1,3,4), which is one column of three pixels.
    EXPECT_EQ(Joined(s.Picture(Legend())),
              Joined({"........", "..r.....", "..r.....", "..r.....", "........", "........"}));
    ::DeleteObject(red);
    ::DeleteObject(rgn);
}

TEST(ClipRegion, SelectObjectOfARegionAnswersItsType) {
    TestSurface s(4, 4);
    HRGN rgn = ::CreateRectRgn(0, 0, 2, 2);
    // For a region SelectObject answers the region's type and not the previous object, so there is
    // no handle to put back. The DC works on a copy, and the handle remains the test's to delete.
    EXPECT_EQ(reinterpret_cast<INT_PTR>(::SelectObject(s.dc(), rgn)), SIMPLEREGION);
    RECT box;
    ::GetClipBox(s.dc(), &box);
    EXPECT_EQ(Box(box), "(0,0,2,2)");
    ::DeleteObject(rgn);
}

} // namespace
