// Text output: where DrawText places a line, what it returns, clipping, prefixes, colours and
// background modes. Placement is checked against TextOut at the expected position.
#include <gtest/gtest.h>

#include "surface.h"

namespace {

// Differs from the white surface and from the green background used below, so ink and cell can be
// told apart.
constexpr COLORREF kInk = RGB(0, 0, 255);

// A surface with a font selected, text in kInk and a transparent background. Its old_ is the
// previous font, separate from the base class's old_, which is the previous bitmap. This
// destructor runs before the base's, so the font is out of the DC and deleted while the DC still
// exists.
class TextSurface : public TestSurface {
public:
    TextSurface(int w, int h, LPCTSTR face = u"Arial", LONG height = -13) : TestSurface(w, h) {
        LOGFONT lf{};
        // A negative height asks for the height of the characters, a positive one for that of the
        // whole cell.
        lf.lfHeight = height;
        lf.lfWeight = FW_NORMAL;
        // Copies at most LF_FACESIZE - 1 characters and always ends the name with a zero.
        lstrcpyn(lf.lfFaceName, face, LF_FACESIZE);
        font_ = ::CreateFontIndirect(&lf);
        old_ = ::SelectObject(dc(), font_);
        ::SetTextColor(dc(), kInk);
        ::SetBkMode(dc(), TRANSPARENT);
    }
    ~TextSurface() {
        ::SelectObject(dc(), old_);
        ::DeleteObject(font_);
    }
    // Measures with the font selected in this DC, so the result holds for any surface made with
    // the same face and height.
    SIZE Extent(LPCTSTR text) const {
        SIZE size{};
        ::GetTextExtentPoint32W(dc(), text, lstrlenW(text), &size);
        return size;
    }

private:
    HFONT font_;
    HGDIOBJ old_;
};

TEST(DrawTextFormat, PlacesTheLineAsTextOutWouldAtTheAlignedPosition) {
    const struct {
        UINT format;
        RECT rect;
    } cases[] = {
        {DT_SINGLELINE | DT_NOPREFIX, {3, 2, 60, 30}},
        {DT_SINGLELINE | DT_CENTER, {0, 0, 60, 30}},
        {DT_SINGLELINE | DT_VCENTER, {5, 0, 60, 31}},
        {DT_SINGLELINE | DT_CENTER | DT_VCENTER, {1, 1, 58, 29}},
        {DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, {0, 0, 57, 28}},
        {DT_CENTER, {0, 4, 61, 30}}, // DT_VCENTER needs DT_SINGLELINE, so the top is used
    };
    for (const auto& c : cases) {
        // Both surfaces use the same font, so the pixels are equal only if the text landed in the
        // same place; no glyph shape has to be known.
        TextSurface drawn(64, 32);
        TextSurface expected(64, 32);
        RECT r = c.rect;
        ::DrawTextW(drawn.dc(), u"Menu", -1, &r, c.format);
        SIZE size = expected.Extent(u"Menu");
        int x = c.rect.left, y = c.rect.top;
        if (c.format & DT_CENTER) {
            // Half of the space left over goes before the text, rounded down: in {1,1,58,29} a
            // text 20 wide would start at 1 + (57 - 20) / 2 = 19.
            x += (c.rect.right - c.rect.left - size.cx) / 2;
        } else if (c.format & DT_RIGHT) {
            x = c.rect.right - size.cx;
        }
        if (c.format & DT_SINGLELINE && c.format & DT_VCENTER) {
            y += (c.rect.bottom - c.rect.top - size.cy) / 2;
        } else if (c.format & DT_SINGLELINE && c.format & DT_BOTTOM) {
            y = c.rect.bottom - size.cy;
        }
        ::TextOutW(expected.dc(), x, y, u"Menu", 4);
        EXPECT_EQ(drawn.Pixels(), expected.Pixels()) << "format " << std::hex << c.format;
    }
}

TEST(DrawTextFormat, ReturnsTheHeightAndMeasuresWithCalcRect) {
    TextSurface s(80, 60);
    TEXTMETRIC tm{};
    ::GetTextMetrics(s.dc(), &tm);
    RECT r{0, 0, 80, 60};
    EXPECT_EQ(::DrawTextW(s.dc(), u"Menu", -1, &r, DT_SINGLELINE), tm.tmHeight);
    r = {0, 0, 80, 61};
    EXPECT_EQ(::DrawTextW(s.dc(), u"Menu", -1, &r, DT_SINGLELINE | DT_VCENTER),
              (61 - tm.tmHeight) / 2 + tm.tmHeight)
        << "centred: from the top of the rectangle to the bottom of the text";
    r = {0, 0, 80, 60};
    // The pair \r\n counts as one line break, like the single \n, so there are three lines.
    EXPECT_EQ(::DrawTextW(s.dc(), u"one\r\ntwo\nthree", -1, &r, 0), 3 * tm.tmHeight);

    TextSurface measured(80, 60);
    // The rectangle starts without any size, so the width and height checked below can only come
    // from the measuring.
    RECT calc{5, 6, 5, 6};
    EXPECT_EQ(::DrawTextW(measured.dc(), u"Menu", -1, &calc, DT_SINGLELINE | DT_CALCRECT),
              tm.tmHeight);
    // The other surface has the same font, so its extent can serve as the measure.
    EXPECT_EQ(calc.right - calc.left, s.Extent(u"Menu").cx);
    EXPECT_EQ(calc.bottom - calc.top, tm.tmHeight);
    EXPECT_EQ(measured.Pixels(), TestSurface(80, 60).Pixels()) << "DT_CALCRECT draws nothing";
}

TEST(DrawTextFormat, ClipsToItsRectangleUnlessToldNotTo) {
    for (UINT extra : {0u, static_cast<UINT>(DT_NOCLIP)}) {
        TextSurface s(60, 20);
        // Ten pixels wide and seven high, so the text would run out to the right and below.
        RECT r{2, 2, 12, 9}; // narrower and lower than the text
        ::DrawTextW(s.dc(), u"WWWW", -1, &r, DT_SINGLELINE | extra);
        bool outside = false;
        std::vector<COLORREF> pixels = s.Pixels();
        for (int y = 0; y < s.height(); ++y) {
            for (int x = 0; x < s.width(); ++x) {
                bool in = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                // Anything but pure white counts as ink, including the paler pixels of smoothed
                // glyph edges.
                outside |=
                    !in && pixels[static_cast<size_t>(y) * s.width() + x] != RGB(255, 255, 255);
            }
        }
        EXPECT_EQ(outside, extra == DT_NOCLIP)
            << (extra ? "DT_NOCLIP: ink outside" : "clipped: no ink outside");
    }
}

TEST(DrawTextFormat, PrefixCharacters) {
    // The shown text is what TextOut, which knows no prefixes, has to draw for the same pixels: a
    // single & disappears, a doubled one leaves one, and DT_NOPREFIX keeps it.
    const struct {
        LPCTSTR text;
        UINT format;
        LPCTSTR shown;
    } cases[] = {
        {u"&File", 0, u"File"},
        {u"Save && exit", 0, u"Save & exit"},
        {u"&File", DT_NOPREFIX, u"&File"},
    };
    for (const auto& c : cases) {
        TextSurface drawn(90, 20);
        TextSurface expected(90, 20);
        RECT r{0, 0, 90, 20};
        ::DrawTextW(drawn.dc(), c.text, -1, &r, DT_SINGLELINE | c.format);
        ::TextOutW(expected.dc(), 0, 0, c.shown, lstrlenW(c.shown));
        EXPECT_EQ(drawn.Pixels(), expected.Pixels()) << Utf8FromWide(c.text);
    }
}

TEST(TextOutput, InkIsTheTextColourAndTheBackgroundModeDecidesTheCell) {
    // The square glyph of the icon font covers whole pixels in its middle.
    TextSurface s(24, 24, u"FontAwesome", 16);
    const WCHAR square[] = {0xF0C8, 0};
    ::TextOutW(s.dc(), 2, 2, square, 1);
    // The text starts at 2, 2, and the point lies 7 and 8 further in. A pixel on the glyph's edge
    // could be a mixed colour and not exactly kInk.
    EXPECT_EQ(s.At(2 + 7, 2 + 8), kInk);
    EXPECT_EQ(s.At(0, 0), RGB(255, 255, 255)) << "transparent: the cell is left alone";

    ::SetBkMode(s.dc(), OPAQUE);
    ::SetBkColor(s.dc(), RGB(0, 255, 0));
    // A space has no ink, so whatever is painted now is background alone.
    const WCHAR space[] = {u' ', 0};
    ::TextOutW(s.dc(), 0, 0, space, 1);
    SIZE cell = s.Extent(space);
    EXPECT_EQ(s.At(0, 0), RGB(0, 255, 0)) << "opaque: the cell takes the background colour";
    // The extent is exclusive: cx - 1 and cy - 1 are the cell's last pixel, and row cy is the
    // first below it.
    EXPECT_EQ(s.At(cell.cx - 1, cell.cy - 1), RGB(0, 255, 0));
    EXPECT_EQ(s.At(0, cell.cy), RGB(255, 255, 255)) << "below the cell";
}

TEST(TextOutput, OpaqueRectangleInAnyCornerOrder) {
    TestSurface s(6, 4);
    ::SetBkColor(s.dc(), RGB(255, 0, 0));
    // Sorted, the corners are 1, 1 and 5, 3, which covers columns 1 to 4 and rows 1 to 2. The call
    // passes no text, so just the rectangle is painted, in the background colour.
    RECT r{5, 3, 1, 1};
    ::ExtTextOutW(s.dc(), 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
    EXPECT_EQ(Joined(s.Picture(Legend())), Joined({"......", ".rrrr.", ".rrrr.", "......"}));
}

} // namespace
