// The design-time preview on real pixels: layout choice, strip width, caret, glyphs, borders,
// header bar, the measured entry height, and what Draw leaves behind in the DC.
#include <gtest/gtest.h>

#include <gdiutil.h>
#include <memory>

#include "core/Exports.h"
#include "core/OrlenthExtension.h"
#include "surface.h"

namespace {

// Surfaces start out filled with this magenta, so a pixel that still has it was not painted by
// Draw.
constexpr COLORREF kUntouched = RGB(255, 0, 255);

class Preview : public testing::Test {
protected:
    COrlenthExtension ext;
    std::unique_ptr<TestSurface> surface;

    std::vector<COLORREF> pixels; // of the surface after the last Draw

    // Every call starts on a new surface, so nothing from an earlier drawing can satisfy a check.
    // The rectangle covers the whole surface, and the pixels are copied out for At.
    void Draw(int w, int h) {
        surface = std::make_unique<TestSurface>(w, h, kUntouched);
        RECT r{0, 0, w, h};
        ext.Draw(surface->dc(), &r);
        pixels = surface->Pixels();
    }
    COLORREF At(int x, int y) const {
        return pixels[static_cast<size_t>(y) * surface->width() + x];
    }

    // One top-level entry per call; icon and text as given, with n children.
    void AddEntry(LPCTSTR text, LPCTSTR icon, int nChildren, int bActive = 0) {
        CMenuItem item;
        item.m_strText = text;
        item.m_strIcon = icon;
        item.m_bActive = bActive;
        for (int i = 0; i < nChildren; ++i) {
            CMenuItem child;
            child.m_strText = u"child";
            item.m_children.Add(child);
        }
        ext.m_items.Add(item);
    }
    // A newly built extension already holds entries, so tests that need exact contents clear them
    // before calling AddEntry.
    void ClearEntries() { ext.m_items.SetSize(0); }

    // The height of "XYxy" in the menu font, measured here on a DC of our own.
    int TextHeight() const {
        LOGFONT lf{};
        // A negative height asks for the character height instead of the cell height. At 96 dots
        // per inch, 10 points become MulDiv(10, 96, 72) = 13, so lfHeight is -13.
        lf.lfHeight = -MulDiv(ext.m_nFontSize, 96, 72);
        // The style number combines two choices: 0 is plain, 1 italic, 2 bold and 3 bold italic.
        lf.lfWeight = ext.m_nFontStyle < 2 ? FW_NORMAL : FW_BOLD;
        lf.lfItalic = ext.m_nFontStyle % 2;
        lstrcpyn(lf.lfFaceName, ext.m_strFontName, LF_FACESIZE);
        // One pixel is enough, as the surface only supplies a DC to measure on and nothing is
        // drawn.
        TestSurface s(1, 1);
        HFONT font = ::CreateFontIndirect(&lf);
        HGDIOBJ old = ::SelectObject(s.dc(), font);
        SIZE size{};
        ::GetTextExtentPoint32W(s.dc(), u"XYxy", 4, &size);
        ::SelectObject(s.dc(), old);
        ::DeleteObject(font);
        return size.cy;
    }
    // The border counts once, not twice, because neighbouring boxes overlap by a row. With
    // paddings of 15, a border of 1 and text 15 high the result is 46.
    int ItemHeight() const {
        return ext.m_nPaddingTop + ext.m_nPaddingBottom + ext.m_nBorderWidth + TextHeight();
    }
};

TEST_F(Preview, NarrowAtTheBreakpointAndStackedOnePixelWider) {
    // The widths 480 and 481 below only straddle the breakpoint while it has this value.
    ASSERT_EQ(ext.m_nBreakpoint, 480);
    const int H = ItemHeight();
    Draw(480, 200);
    EXPECT_EQ(At(240, H / 2), ext.m_clrBackground) << "the header bar spans the width";
    EXPECT_EQ(At(0, 0), ext.m_clrBackgroundActive) << "outlined in the active background";
    EXPECT_EQ(At(479, H - 1), ext.m_clrBackgroundActive);
    // The bar occupies rows 0 to H - 1, so row H is the first one below it.
    EXPECT_EQ(At(240, H), kUntouched) << "one bar, nothing below";

    Draw(481, 300);
    EXPECT_EQ(At(240, H / 2), kUntouched) << "stacked boxes in the icon strip only";
    EXPECT_EQ(At(0, H / 2), ext.m_clrBorderActive) << "the first entry's box";
    // Each box starts H - 1 rows after the one before, so the sixth starts at 5 * (H - 1); adding
    // H / 2 samples its left border well away from the corners.
    EXPECT_EQ(At(0, 5 * (H - 1) + H / 2), ext.m_clrBorder) << "the sixth entry's box";
}

TEST_F(Preview, StripWidthInTheSlidingModes) {
    // The expected strip width is the icon size plus twice the right padding and twice the border:
    // 16 + 30 + 2 = 48, and 20 + 20 + 4 = 44. The column right is the first one outside the boxes.
    const struct {
        int mode, iconSize, paddingRight, borderWidth, width, right;
    } cases[] = {
        {1, 16, 15, 1, 481, 48},                           // the defaults
        {2, 16, 15, 1, 481, 48}, {0, 16, 15, 1, 481, 481}, // the full width
        {1, 20, 10, 2, 600, 44}, {1, 16, 15, 1, 47, 47},   // narrower than the strip: not narrowed
    };
    for (const auto& c : cases) {
        ext.m_nMode = c.mode;
        ext.m_nIconSize = c.iconSize;
        ext.m_nPaddingRight = c.paddingRight;
        ext.m_nBorderWidth = c.borderWidth;
        // A width of 47 would otherwise fall under the breakpoint and give the header bar, so the
        // breakpoint is lowered to keep the stacked layout.
        ext.m_nBreakpoint = c.width < 480 ? 10 : 480;
        Draw(c.width, 100);
        // The border width differs between cases, so the height is measured again for each.
        const int y = ItemHeight() / 2;
        std::string name = "mode " + std::to_string(c.mode) + " width " + std::to_string(c.width);
        EXPECT_EQ(At(c.right - 1, y), ext.m_clrBorderActive) << name << ": right border";
        // When the boxes fill the surface there is no column to their right to sample.
        if (c.right < c.width) {
            EXPECT_EQ(At(c.right, y), kUntouched) << name << ": right of the strip";
        }
    }
}

TEST_F(Preview, CaretOnlyForTwoChildrenOrMore) {
    // In mode 0 the boxes keep the full width, which leaves room for the caret beside the text.
    ext.m_nMode = 0;
    const int H = ItemHeight();
    // An empty text puts the caret at the left padding plus the arrow offset.
    const int x0 = ext.m_nPaddingLeft + ext.m_nArrowOffset;
    // The window read below is 9 by 7 pixels, larger than the 7 by 4 caret, so a caret shifted by
    // a single pixel changes the picture.
    const int y0 = (H - 8) / 2;
    const std::vector<std::string> caret = {
        ".........", ".........", ".#######.", "..#####..", "...###...", "....#....", ".........",
    };
    for (int children : {0, 1, 2, 3}) {
        ClearEntries();
        AddEntry(u"", u"", children);
        Draw(600, 60);
        std::vector<std::string> picture;
        for (int y = y0; y < y0 + 7; ++y) {
            std::string row;
            for (int x = x0; x < x0 + 9; ++x) {
                COLORREF c = At(x, y);
                // A colour that is neither text nor background becomes '?', which occurs in no
                // expected picture, so stray or blended pixels fail the test.
                row += c == ext.m_clrText ? '#' : c == ext.m_clrBackground ? '.' : '?';
            }
            picture.push_back(row);
        }
        const std::vector<std::string> none(7, ".........");
        EXPECT_EQ(Joined(picture), Joined(children >= 2 ? caret : none)) << children << " children";
    }
}

TEST_F(Preview, GlyphForAKnownIconOnly) {
    const int H = ItemHeight();
    // The icon square is placed from the right edge of the 48 pixel strip: with a padding of 15
    // and a size of 16 it starts at column 17.
    const int left = 48 - ext.m_nPaddingRight - ext.m_nIconSize;
    const int top = (H - ext.m_nIconSize) / 2;
    for (LPCTSTR icon : {u"home", u"no-such-icon", u""}) {
        ClearEntries();
        AddEntry(u"HOME", icon, 0);
        Draw(481, 60);
        int inked = 0;
        for (int y = top; y < top + ext.m_nIconSize; ++y) {
            for (int x = left; x < left + ext.m_nIconSize; ++x) {
                inked += At(x, y) != ext.m_clrBackground;
            }
        }
        const bool known = CString(icon) == u"home";
        // A known icon must ink more than 20 pixels, a loose bound that does not depend on the
        // exact glyph shape. The others must ink none, which also shows that the text "HOME" does
        // not reach into the icon square.
        EXPECT_EQ(inked > 20, known) << "\"" << Utf8FromWide(icon) << "\": " << inked << " pixels";
        if (!known) {
            EXPECT_EQ(inked, 0) << Utf8FromWide(icon);
        }
        EXPECT_EQ(At(0, H / 2), ext.m_clrBorder) << "the box is drawn all the same";
    }
}

// With transparent backgrounds the inside of each box must keep the surface colour, so the whole
// picture can be predicted and compared pixel by pixel.
TEST_F(Preview, TransparentBackgroundsLeaveOnlyOnePixelBorders) {
    for (int mode : {0, 1}) {
        ext.m_nMode = mode;
        ext.m_clrBackground = CLR_TRANSPARENT_VALUE;
        ext.m_clrBackgroundActive = CLR_TRANSPARENT_VALUE;
        ext.m_clrBorder = RGB(0, 0, 255);
        ext.m_clrBorderActive = RGB(255, 0, 0);
        // Square corners are needed because the expected picture draws the border lines right into
        // them.
        ext.m_nBorderRadius = 0;
        ClearEntries();
        AddEntry(u"", u"", 0, 0);
        AddEntry(u"", u"", 0, 1);
        // A single child draws no caret, so this box is as empty as the others.
        AddEntry(u"", u"", 1, 0);
        const int W = 481, H = ItemHeight(), right = mode == 0 ? W : 48;
        // The three boxes end at row 3 * H - 3, so the last two rows of the surface must stay
        // untouched.
        Draw(W, 3 * H);
        // Boxes advance by H - 1, so neighbours share a row; later boxes paint over it.
        std::vector<std::string> expected(static_cast<size_t>(3 * H), std::string(W, '?'));
        for (auto& row : expected) {
            row = std::string(W, 'm');
        }
        // The boxes are laid down in drawing order. The active middle one therefore turns the row
        // shared with the first box red, and the third turns the row shared with the middle one
        // blue.
        for (int k = 0; k < 3; ++k) {
            const char c = k == 1 ? 'r' : 'b';
            const int top = k * (H - 1);
            for (int x = 0; x < right; ++x) {
                expected[top][x] = expected[top + H - 1][x] = c;
            }
            for (int y = top; y < top + H; ++y) {
                expected[y][0] = expected[y][right - 1] = c;
            }
        }
        std::map<COLORREF, char> legend = {
            {kUntouched, 'm'}, {RGB(0, 0, 255), 'b'}, {RGB(255, 0, 0), 'r'}};
        EXPECT_EQ(Joined(surface->Picture(legend)), Joined(expected)) << "mode " << mode;
    }
}

TEST_F(Preview, TitleAndToggleOnEitherSide) {
    const int W = 300, H = ItemHeight();
    const int border = ext.m_nBorderWidth, padL = ext.m_nPaddingLeft, padR = ext.m_nPaddingRight;
    // The toggle is 24 pixels wide. With a border of 1 and side paddings of 15, position 0 puts it
    // at column 16 and the title at 55; position 1 puts it at 300 - 15 - 1 - 24 = 260 and the
    // title at 16.
    const struct {
        int position, barsLeft, titleLeft;
    } cases[] = {
        {0, border + padL, border + 2 * padL + 24},
        {1, W - padR - border - 24, border + padL},
    };
    for (const auto& c : cases) {
        ext.m_nTogglePosition = c.position;
        SCOPED_TRACE(testing::Message() << "toggle position " << c.position);
        // The drawing without a title serves as the baseline: whatever differs from it later is
        // the ink of the title alone.
        ext.m_strTitle = u"";
        Draw(W, 100);
        const std::vector<COLORREF> untitled = surface->Pixels();
        const int top = (H - 14) / 2;
        for (int y = top; y < top + 14; ++y) {
            // Within the 14 rows this is true for 0, 1, 6, 7, 12 and 13: three bars two pixels
            // high with gaps of four.
            const bool bar = (y - top) % 6 < 2;
            for (int x = c.barsLeft; x < c.barsLeft + 24; ++x) {
                // Comparing the two conditions checks both directions, so a gap painted in the
                // text colour fails just as a missing bar does.
                ASSERT_EQ(At(x, y) == ext.m_clrText, bar) << x << "," << y;
            }
            EXPECT_EQ(At(c.barsLeft - 1, y), ext.m_clrBackground) << y;
            EXPECT_EQ(At(c.barsLeft + 24, y), ext.m_clrBackground) << y;
        }

        ext.m_strTitle = u"Menu";
        Draw(W, 100);
        const std::vector<COLORREF> titled = surface->Pixels();
        // The starting values lie outside the bar, so a title that was not drawn leaves left at W
        // and fails the upper bound below.
        int left = W, topInk = H;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                if (titled[static_cast<size_t>(y) * W + x] !=
                    untitled[static_cast<size_t>(y) * W + x]) {
                    left = std::min(left, x);
                    topInk = std::min(topInk, y);
                }
            }
        }
        EXPECT_GE(left, c.titleLeft) << "the title's first inked column";
        // Two columns of slack allow for the blank space a font leaves before its first letter.
        EXPECT_LE(left, c.titleLeft + 2) << "the title's first inked column";
        EXPECT_GE(topInk, ext.m_nPaddingTop);
    }
}

TEST_F(Preview, ItemHeightIsPaddingsBorderAndTextHeight) {
    const struct {
        int fontSize, style, padTop, padBottom, border;
    } cases[] = {{10, 0, 15, 15, 1}, {20, 0, 15, 15, 1}, {12, 3, 4, 9, 3}, {8, 2, 0, 0, 0}};
    for (const auto& c : cases) {
        ext.m_nFontSize = c.fontSize;
        ext.m_nFontStyle = c.style;
        ext.m_nPaddingTop = c.padTop;
        ext.m_nPaddingBottom = c.padBottom;
        ext.m_nBorderWidth = c.border;
        const int textHeight = TextHeight();
        const int H = c.padTop + c.padBottom + c.border + textHeight;
        for (int width : {300, 600}) {
            // An impossible height is stored first, so the value checked afterwards must come from
            // this Draw. The two widths cover the header bar and the stacked layout.
            ext.m_nItemHeight = -1;
            Draw(width, 100);
            EXPECT_EQ(ext.m_nItemHeight, H) << "size " << c.fontSize << " width " << width;
        }
        int w = 0, h = 0;
        ext.GetMinimumSize(w, h);
        EXPECT_EQ(w, 10);
        // The minimum height counts both borders of a single box, while the entry height counts
        // one. With paddings 4 and 9 and a border of 3, that is the text height plus 19 against
        // plus 16.
        EXPECT_EQ(h, textHeight + c.padTop + c.padBottom + 2 * c.border)
            << "one border width more than the entry height";

        // The published toggle padding follows the last preview.
        const int T = (H - (2 * c.border + 14)) / 2;
        // For the first case H is 46, so T is (46 - 16) / 2 = 15 and the line reads "padding: 15px
        // 10px 14px 10px;". GetCSS has to come after Draw, since the value depends on the height
        // measured there.
        const std::string padding = "   padding: " + std::to_string(T) + "px 10px " +
                                    std::to_string(T - 1) + "px 10px;\r\n";
        EXPECT_NE(Utf8FromCString(ext.GetCSS()).find(padding), std::string::npos)
            << "expected \"" << padding << "\" for an entry height of " << H;
    }
    ext.m_nFontSize = 10;
    ext.m_nFontStyle = 0;
    ext.m_nPaddingTop = ext.m_nPaddingBottom = 15;
    ext.m_nBorderWidth = 1;
    // The other checks compare one measurement with another; this fixed number ties them to a
    // known font, so a different substitute for Arial is noticed.
    EXPECT_EQ(TextHeight(), 15) << "Arial 10 points is Liberation Sans -13";
}

TEST_F(Preview, PutsBackWhatItChangedInTheDc) {
    for (int width : {300, 600}) {
        // The surface is built here instead of through the Draw helper, because the DC needs its
        // unusual font, colours and clip region before the extension draws.
        surface = std::make_unique<TestSurface>(width, 120, kUntouched);
        HDC dc = surface->dc();
        LOGFONT lf{};
        lf.lfHeight = -20;
        HFONT font = ::CreateFontIndirect(&lf);
        ::SelectObject(dc, font);
        ::SetTextColor(dc, RGB(1, 2, 3));
        ::SetBkMode(dc, OPAQUE);
        HRGN rgn = ::CreateRectRgn(0, 0, 50, 50);
        ::SelectClipRgn(dc, rgn);
        RECT r{0, 0, width, 120};
        ext.Draw(dc, &r);
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_FONT), reinterpret_cast<HGDIOBJ>(font));
        EXPECT_EQ(::GetTextColor(dc), RGB(1, 2, 3));
        EXPECT_EQ(::GetBkMode(dc), OPAQUE);
        RECT box;
        ::GetClipBox(dc, &box);
        // The region set above was only 50 by 50, so a clip box as large as the surface shows that
        // no clipping is left after Draw.
        EXPECT_EQ(box.right, width) << "the clip region is removed, not put back";
        EXPECT_EQ(box.bottom, 120);
        // The test selects no pen or brush itself, so the DC must be back to the stock ones it
        // started with.
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), ::GetStockObject(BLACK_PEN));
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_BRUSH), ::GetStockObject(WHITE_BRUSH));
        ::SelectObject(dc, ::GetStockObject(SYSTEM_FONT));
        // GDI does not delete a font that is still selected into a DC, which is why the system
        // font is selected first. Success also shows that Draw left the handle valid.
        EXPECT_TRUE(::DeleteObject(font));
        ::DeleteObject(rgn);
    }
}

TEST_F(Preview, DrawClipsToTheRectangle) {
    // Full-width boxes reach both sides of the rectangle, so its left and right edges are really
    // put to the test.
    ext.m_nMode = 0;
    surface = std::make_unique<TestSurface>(700, 200, kUntouched);
    RECT r{10, 0, 610, 100}; // six entries do not fit in 100 rows
    ext.Draw(surface->dc(), &r);
    pixels = surface->Pixels();
    for (int y = 0; y < 200; ++y) {
        ASSERT_EQ(At(5, y), kUntouched) << "left of the rectangle, row " << y;
        ASSERT_EQ(At(650, y), kUntouched) << "right of the rectangle, row " << y;
    }
    for (int x = 0; x < 700; ++x) {
        // The bottom of a rectangle is exclusive, so row 100 is already outside.
        ASSERT_EQ(At(x, 100), kUntouched) << "below the rectangle, column " << x;
    }
    // Row 50 is below the first, active entry, hence the ordinary border colour.
    EXPECT_EQ(At(10, 50), ext.m_clrBorder) << "the box's left border at the rectangle's left";
}

TEST_F(Preview, ReadsNoFontFileOnceDrawn) {
    // One drawing in each layout and one measurement come first, so that whatever has to be loaded
    // is loaded before the count is taken.
    Draw(600, 400);
    Draw(300, 400);
    int w, h;
    ext.GetMinimumSize(w, h);
    const long reads = GetFontFileReadCount();
    // Ten rounds pair each of the modes 0 to 2 with both widths, since the pairs repeat after six.
    for (int i = 0; i < 10; ++i) {
        ext.m_nMode = i % 3;
        Draw(i % 2 ? 600 : 300, 400);
        ext.GetMinimumSize(w, h);
    }
    // The count is compared with its earlier value, not with zero, because the first drawings may
    // read files.
    EXPECT_EQ(GetFontFileReadCount(), reads);
}

TEST(ToolbarBitmap, IsTheSixteenPixelMenuPicture) {
    // The test deletes this bitmap at the end, after selecting the old one back, since a bitmap
    // still selected into a DC cannot be deleted.
    HBITMAP bitmap = GetToolbarBitmap();
    ASSERT_NE(bitmap, nullptr);
    BITMAP bm{};
    ::GetObject(bitmap, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 16);
    EXPECT_EQ(bm.bmHeight, 16);
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    // The dark bar with its toggle is at the top, the light list below (stored bottom-up).
    EXPECT_EQ(::GetPixel(dc, 2, 2), RGB(255, 255, 255));
    EXPECT_EQ(::GetPixel(dc, 8, 1), RGB(0x22, 0x22, 0x22));
    // Row 14 is next to the bottom and row 1 next to the top, so a picture loaded upside down
    // would fail these two checks.
    EXPECT_EQ(::GetPixel(dc, 8, 14), RGB(0xF2, 0xF2, 0xF2));
    EXPECT_EQ(::GetPixel(dc, 0, 0), RGB(0xC0, 0xC0, 0xC0));
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::DeleteObject(bitmap);
}

} // namespace
