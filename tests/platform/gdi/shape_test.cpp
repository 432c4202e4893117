// Rectangle, RoundRect, FillRect, FrameRect and pixels, checked pixel by pixel on tiny surfaces.
#include <gtest/gtest.h>

#include "surface.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
// RGB leaves the top byte zero, so no colour made with it can equal this value.
constexpr COLORREF kHollow = 0xFFFFFFFF; // stands for the stock NULL_BRUSH in the cases

// One drawing and the picture it must give. The picture also sets the surface's size, so it needs
// at least one row and all its rows must be equally long.
struct ShapeCase {
    const char* name;
    int penStyle; // PS_NULL selects the stock null pen
    int penWidth;
    COLORREF brush;
    RECT rect;
    std::vector<std::string> expected;
};

// Selects a pen and a brush for the case and hands both back. The caller has to select other
// objects before deleting them; a stock object may be passed to DeleteObject as well, which does
// no harm.
void SelectTools(HDC dc, const ShapeCase& c, HPEN* pen, HBRUSH* brush) {
    *pen = c.penStyle == PS_NULL ? reinterpret_cast<HPEN>(::GetStockObject(NULL_PEN))
                                 : ::CreatePen(c.penStyle, c.penWidth, RGB(0, 0, 0));
    *brush = c.brush == kHollow ? reinterpret_cast<HBRUSH>(::GetStockObject(NULL_BRUSH))
                                : ::CreateSolidBrush(c.brush);
    ::SelectObject(dc, *pen);
    ::SelectObject(dc, *brush);
}

// {1,1,6,5} with a one-pixel pen covers columns 1 to 5 and rows 1 to 4; the null pen takes one
// more off, leaving columns 1 to 4 and rows 1 to 3. The three-pixel pen on {2,2,7,7} follows an
// outline through 2 and 6 and reaches one pixel to either side, covering 1 to 3 and 5 to 7, so
// only the pixel at 4, 4 stays open.
const ShapeCase kRectangles[] = {
    {"one-pixel pen around the brush, right and bottom edges excluded",
     PS_SOLID,
     1,
     kRed,
     {1, 1, 6, 5},
     {"........", ".#####..", ".#rrr#..", ".#rrr#..", ".#####..", "........"}},
    {"null pen: one pixel less wide and high",
     PS_NULL,
     1,
     kRed,
     {1, 1, 6, 5},
     {"........", ".rrrr...", ".rrrr...", ".rrrr...", "........", "........"}},
    {"inside frame: the whole pen width inside the rectangle",
     PS_INSIDEFRAME,
     2,
     kRed,
     {1, 0, 7, 6},
     {".######.", ".######.", ".##rr##.", ".##rr##.", ".######.", ".######."}},
    {"wide solid pen centred on the outline",
     PS_SOLID,
     3,
     kHollow,
     {2, 2, 7, 7},
     {".........", ".#######.", ".#######.", ".#######.", ".###.###.", ".#######.", ".#######.",
      ".#######.", "........."}},
    {"hollow brush leaves the inside alone",
     PS_SOLID,
     1,
     kHollow,
     {0, 0, 4, 3},
     {"####.", "#..#.", "####."}},
    {"corners given in reverse order",
     PS_SOLID,
     1,
     kRed,
     {4, 3, 0, 0},
     {"####.", "#rr#.", "####."}},
};

TEST(Rectangle, PaintsPenAndBrushByTheirRules) {
    for (const ShapeCase& c : kRectangles) {
        // The first row's length is the width, the number of rows the height.
        const int w = static_cast<int>(c.expected[0].size());
        const int h = static_cast<int>(c.expected.size());
        TestSurface s(w, h);
        HPEN pen;
        HBRUSH brush;
        SelectTools(s.dc(), c, &pen, &brush);
        EXPECT_TRUE(::Rectangle(s.dc(), c.rect.left, c.rect.top, c.rect.right, c.rect.bottom));
        EXPECT_EQ(Joined(s.Picture(Legend())), Joined(c.expected)) << c.name;

        // A RoundRect without corner ellipses is the same rectangle.
        s.Fill(RGB(255, 255, 255));
        // Fill brings its own brush and does not select it, so the case's pen and brush are still
        // in the DC for this second drawing.
        EXPECT_TRUE(
            ::RoundRect(s.dc(), c.rect.left, c.rect.top, c.rect.right, c.rect.bottom, 0, 0));
        EXPECT_EQ(Joined(s.Picture(Legend())), Joined(c.expected)) << "RoundRect: " << c.name;
        ::SelectObject(s.dc(), ::GetStockObject(BLACK_PEN));
        ::SelectObject(s.dc(), ::GetStockObject(WHITE_BRUSH));
        ::DeleteObject(pen);
        ::DeleteObject(brush);
    }
}

TEST(RoundRect, CutsSymmetricCornersAndKeepsTheEdgesStraight) {
    // The third case asks for an ellipse larger than the rectangle, 20x20 in 9x7, and must still
    // keep the middle of each edge on the outline. The second has corners of unequal width and
    // height.
    const struct {
        int w, h, ew, eh;
    } cases[] = {{10, 8, 6, 6}, {12, 12, 4, 8}, {9, 7, 20, 20}, {16, 10, 4, 4}};
    for (const auto& c : cases) {
        TestSurface s(c.w, c.h);
        // An inside frame keeps the outline within 0 to w - 1 and 0 to h - 1, so the outermost
        // pixels of the surface are the ones to look at.
        HPEN pen = ::CreatePen(PS_INSIDEFRAME, 1, RGB(0, 0, 0));
        HBRUSH brush = ::CreateSolidBrush(kRed);
        ::SelectObject(s.dc(), pen);
        ::SelectObject(s.dc(), brush);
        ::RoundRect(s.dc(), 0, 0, c.w, c.h, c.ew, c.eh);
        // The exact curve is not fixed here. The checks ask only for open corners, straight edge
        // middles, a filled centre and symmetry.
        std::vector<std::string> p = s.Picture(Legend());
        std::string picture = Joined(p);
        SCOPED_TRACE(testing::Message()
                     << c.w << "x" << c.h << " ellipse " << c.ew << "x" << c.eh << picture);
        // The corner pixels lie outside the ellipses.
        EXPECT_EQ(p[0][0], '.');
        EXPECT_EQ(p[0][c.w - 1], '.');
        EXPECT_EQ(p[c.h - 1][0], '.');
        EXPECT_EQ(p[c.h - 1][c.w - 1], '.');
        // The middles of the four edges are pen, the centre is brush.
        EXPECT_EQ(p[0][c.w / 2], '#');
        EXPECT_EQ(p[c.h - 1][c.w / 2], '#');
        EXPECT_EQ(p[c.h / 2][0], '#');
        EXPECT_EQ(p[c.h / 2][c.w - 1], '#');
        EXPECT_EQ(p[c.h / 2][c.w / 2], 'r');
        // Mirror images left to right and top to bottom.
        for (int y = 0; y < c.h; ++y) {
            std::string reversed(p[y].rbegin(), p[y].rend());
            EXPECT_EQ(p[y], reversed) << "row " << y;
            // Rows pair up from the outside in: with a height of 8, row 0 with row 7 and row 3
            // with row 4.
            EXPECT_EQ(p[y], p[c.h - 1 - y]) << "row " << y;
        }
        ::SelectObject(s.dc(), ::GetStockObject(BLACK_PEN));
        ::SelectObject(s.dc(), ::GetStockObject(WHITE_BRUSH));
        ::DeleteObject(pen);
        ::DeleteObject(brush);
    }
}

TEST(FillRect, FillsWithoutPenAndFrameRectDrawsOnePixel) {
    TestSurface s(6, 5);
    HBRUSH red = ::CreateSolidBrush(kRed);
    // Both calls leave out the right and bottom edges, so the rectangle spans columns 1 to 4 and
    // rows 1 to 3.
    RECT r{1, 1, 5, 4};
    ::FillRect(s.dc(), &r, red);
    EXPECT_EQ(Joined(s.Picture(Legend())),
              Joined({"......", ".rrrr.", ".rrrr.", ".rrrr.", "......"}));
    // Without whitening, the red of the first fill would hide whether FrameRect leaves the inside
    // alone.
    s.Fill(RGB(255, 255, 255));
    ::FrameRect(s.dc(), &r, red);
    EXPECT_EQ(Joined(s.Picture(Legend())),
              Joined({"......", ".rrrr.", ".r..r.", ".rrrr.", "......"}));
    ::DeleteObject(red);
}

TEST(SetPixel, AnswersTheColourSetOrMinusOneOutside) {
    TestSurface s(3, 3);
    EXPECT_EQ(::SetPixel(s.dc(), 1, 1, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(::GetPixel(s.dc(), 1, 1), RGB(1, 2, 3));
    // One point a single step beyond each side; valid coordinates run from 0 to 2.
    const POINT outside[] = {{-1, 0}, {0, -1}, {3, 0}, {0, 3}};
    for (const POINT& p : outside) {
        // Documented as -1; Wine answers the colour, and paints nothing.
        EXPECT_EQ(::SetPixel(s.dc(), p.x, p.y, 0), RunningOnWine() ? 0 : static_cast<COLORREF>(-1))
            << p.x << "," << p.y;
        // Reading outside the bitmap answers CLR_INVALID on Wine as well, so this check needs no
        // second case.
        EXPECT_EQ(::GetPixel(s.dc(), p.x, p.y), CLR_INVALID) << p.x << "," << p.y;
    }
    // Without a DC the answer is -1 on both platforms.
    EXPECT_EQ(::SetPixel(nullptr, 0, 0, 0), static_cast<COLORREF>(-1));
}

} // namespace
