// Rectangle helpers and shapes at the ends of int's range: edges stop there instead of wrapping
// around, and shapes far larger than the surface paint what falls onto it.
#include <gtest/gtest.h>

#include <afxgdi.h>
#include <climits>

#include "surface.h"

namespace {

TEST(RectHelpers, MovedAndGrownEdgesStopAtTheEndsOfTheRange) {
    // Each edge stops by itself, so a move can change the size: in the second row left, INT_MAX -
    // 5 + 10, and right both end at INT_MAX, and the rectangle has no width left.
    struct Case {
        RECT start;
        int dx, dy;
        bool inflate;
        RECT expected;
    } cases[] = {
        {{0, 0, 10, 10}, 5, -5, false, {5, -5, 15, 5}},
        {{INT_MAX - 5, 0, INT_MAX, 10}, 10, 0, false, {INT_MAX, 0, INT_MAX, 10}},
        {{INT_MIN, INT_MIN + 3, 0, 0}, -10, -10, false, {INT_MIN, INT_MIN, -10, -10}},
        {{0, 0, 10, 10}, 2, 3, true, {-2, -3, 12, 13}},
        {{INT_MIN + 1, -5, INT_MAX - 1, 5}, 4, INT_MAX, true, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}},
        {{10, 10, -10, -10}, INT_MIN, INT_MIN, true, {INT_MAX, INT_MAX, INT_MIN, INT_MIN}},
    };
    for (const Case& c : cases) {
        RECT r = c.start;
        // Inflating subtracts from left and top and adds to right and bottom: {0,0,10,10} by 2, 3
        // gives {-2,-3,12,13}. With INT_MIN the signs turn round, so left goes up to INT_MAX and
        // right down to INT_MIN.
        ASSERT_TRUE(c.inflate ? InflateRect(&r, c.dx, c.dy) : OffsetRect(&r, c.dx, c.dy));
        EXPECT_TRUE(EqualRect(&r, &c.expected))
            << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
    // The true difference, 4294967295, does not fit an int, so the width stops at INT_MAX. The
    // height below is its negative counterpart.
    EXPECT_EQ(CRect(INT_MIN, 0, INT_MAX, 1).Width(), INT_MAX);
    EXPECT_EQ(CRect(0, INT_MAX, 1, INT_MIN).Height(), INT_MIN);
    EXPECT_EQ(CRect(2, 3, 12, 4).Width(), 10);
}

TEST(RectHelpers, ShapesOfExtremeSizePaintWhatFallsOntoTheSurface) {
    TestSurface s(10, 10);
    CDC* dc = CDC::FromHandle(s.dc());
    CBrush brush(RGB(0, 128, 0));
    CGdiObject* old = dc->SelectObject(&brush);
    dc->SelectStockObject(NULL_PEN);
    ASSERT_TRUE(::RoundRect(s.dc(), INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MIN, INT_MIN));
    EXPECT_EQ(s.At(5, 5), RGB(0, 128, 0));
    // The brush is destroyed before the surface, so it must leave the DC first.
    dc->SelectObject(old);
    dc->FillSolidRect(INT_MAX - 1, INT_MAX - 1, INT_MAX, INT_MAX, RGB(1, 2, 3));
    // The right and bottom edges come to INT_MAX - 5, far past the surface, so the last pixel is
    // covered too.
    dc->FillSolidRect(-5, -5, INT_MAX, INT_MAX, RGB(200, 0, 0));
    EXPECT_EQ(s.At(9, 9), RGB(200, 0, 0));
    // INT_MIN + INT_MAX is -1, so this frame ends left of and above the surface. The one below
    // surrounds it with its edges far outside, and neither may touch the red.
    dc->Draw3dRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX, RGB(0, 0, 9), RGB(0, 0, 9));
    RECT huge{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    dc->Draw3dRect(&huge, RGB(0, 0, 9), RGB(0, 0, 9));
    EXPECT_EQ(s.At(9, 9), RGB(200, 0, 0));
}

} // namespace
