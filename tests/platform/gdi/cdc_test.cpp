// The MFC classes: CDC's filled rectangles and 3-D frames, handle wrappers, CClientDC.
#include <gtest/gtest.h>

#include "surface.h"

namespace {

// The expected pictures show this colour as r and the next one as b; a dot is a pixel that was not
// painted.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

TEST(CDC, FillSolidRectFillsAndLeavesTheBackgroundColourSet) {
    TestSurface s(6, 4);
    CDC* dc = CDC::FromHandle(s.dc());
    // This form takes x, y, width and height, so it covers columns 1 to 3 and rows 1 and 2.
    dc->FillSolidRect(1, 1, 3, 2, kRed);
    EXPECT_EQ(Joined(s.Picture(Legend())), Joined({"......", ".rrr..", ".rrr..", "......"}));
    EXPECT_EQ(dc->GetBkColor(), kRed) << "as MFC does, through SetBkColor";
    // This form takes edges. Put in order, they run from 4 to 5 across and from 2 to 4 down, which
    // is column 4 of rows 2 and 3.
    dc->FillSolidRect(CRect(5, 4, 4, 2), kBlue); // corners in reverse order
    EXPECT_EQ(Joined(s.Picture(Legend())), Joined({"......", ".rrr..", ".rrrb.", "....b."}));
}

TEST(CDC, Draw3dRectEdges) {
    // The first colour draws the top and left edges, each one pixel short; the second draws the
    // full right and bottom edges and so owns the two corners where the colours meet. At 2 x 2 one
    // red pixel is left, at 1 x 1 none. The inside is not painted.
    const struct {
        CRect rect;
        std::vector<std::string> expected;
    } cases[] = {
        {CRect(1, 1, 6, 5), {".......", ".rrrrb.", ".r...b.", ".r...b.", ".bbbbb.", "......."}},
        {CRect(0, 0, 2, 2), {"rb.....", "bb.....", ".......", ".......", ".......", "......."}},
        {CRect(2, 2, 3, 3), {".......", ".......", "..b....", ".......", ".......", "......."}},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh surface, so that an earlier frame cannot show up in its picture.
        TestSurface s(7, 6);
        CDC::FromHandle(s.dc())->Draw3dRect(c.rect, kRed, kBlue);
        EXPECT_EQ(Joined(s.Picture(Legend())), Joined(c.expected))
            << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom;
    }
}

TEST(CDC, FromHandleGivesOneWrapperPerHandleUntilTheDcGoes) {
    HDC h = ::CreateCompatibleDC(nullptr);
    CDC* first = CDC::FromHandle(h);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CDC::FromHandle(h), first);
    EXPECT_EQ(first->GetSafeHdc(), h);
    ::DeleteDC(h);
    // The DC was deleted through the plain API and not through its wrapper, yet the lookup must
    // not answer the old wrapper.
    EXPECT_EQ(CDC::FromHandle(h), nullptr) << "no wrapper for a deleted DC";

    CDC owned;
    ASSERT_TRUE(owned.CreateCompatibleDC(nullptr));
    EXPECT_EQ(CDC::FromHandle(owned.m_hDC), &owned) << "the attached object, not a wrapper";
}

TEST(CGdiObject, SelectionAnswersWrappersOfThePreviousObjects) {
    TestSurface s(2, 2);
    CDC* dc = CDC::FromHandle(s.dc());
    CPen pen(PS_SOLID, 1, kRed);
    // The result wraps a stock pen for which the test made no CPen of its own.
    CPen* old = dc->SelectObject(&pen);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->m_hObject, ::GetStockObject(BLACK_PEN));
    EXPECT_EQ(dc->GetCurrentPen(), &pen);
    // Putting the old pen back also frees the red one from the DC. That has to happen before the
    // end of the test, where pen is destroyed ahead of the surface.
    EXPECT_EQ(dc->SelectObject(old), &pen) << "the owner of the handle comes back";
    LOGPEN lp{};
    pen.GetLogPen(&lp);
    EXPECT_EQ(lp.lopnColor, kRed);

    CGdiObject* brush = dc->SelectStockObject(NULL_BRUSH);
    EXPECT_EQ(brush->m_hObject, ::GetStockObject(WHITE_BRUSH));
    dc->SelectObject(brush);

    HGDIOBJ handle = nullptr;
    {
        // The inner block ends the brush's life early; the copied handle value is then used only
        // to ask whether the object still exists.
        CBrush scoped(kBlue);
        handle = scoped.m_hObject;
        EXPECT_EQ(::GetObjectType(handle), static_cast<DWORD>(OBJ_BRUSH));
    }
    EXPECT_EQ(::GetObjectType(handle), 0u) << "the destructor deletes the brush";
}

// Nobody tells MFC when a handle goes away, and handle values come back for new objects: the
// wrapper FromHandle gives is of the new object's kind, holds its handle, and the wrappers of
// handles long gone do not keep it from giving one.
TEST(CGdiObject, FromHandleOfAHandleThatCameBackWrapsTheNewObject) {
    // Reuse of handle values is up to the system, so this count is reported but not required.
    int nReused = 0;
    int nWrong = 0;
    for (int i = 0; i < 2000; ++i) {
        HGDIOBJ pen = ::CreatePen(PS_SOLID, 1, kRed);
        // Asking for the pen's wrapper matters: it leaves an entry for this handle value behind,
        // which a brush created with the same value must not inherit.
        ASSERT_TRUE(CGdiObject::FromHandle(pen)->IsKindOf(RUNTIME_CLASS(CPen)));
        ::DeleteObject(pen);
        HGDIOBJ brush = ::CreateSolidBrush(kBlue);
        nReused += brush == pen ? 1 : 0;
        CGdiObject* wrapper = CGdiObject::FromHandle(brush);
        // A null wrapper, one of another kind and one holding another handle all count as wrong.
        // The null test comes first because the other two use the pointer.
        nWrong += wrapper != nullptr && wrapper->IsKindOf(RUNTIME_CLASS(CBrush)) &&
                          wrapper->m_hObject == brush
                      ? 0
                      : 1;
        ::DeleteObject(brush);
    }
    EXPECT_EQ(nWrong, 0) << nReused << " handles came back";
}

TEST(CClientDC, OfNoWindowIsTheScreen) {
    CClientDC dc(nullptr);
    ASSERT_NE(dc.m_hDC, nullptr);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 96);
    CFont font;
    LOGFONT lf{};
    // A negative height is the size of the em, not of the cell. The cell measured below is taller:
    // an ascent of 12 and a descent of 3 give 15.
    lf.lfHeight = -13;
    lstrcpyn(lf.lfFaceName, u"Arial", LF_FACESIZE);
    font.CreateFontIndirect(&lf);
    // The font is declared after the DC and so is destroyed before it; the old font is therefore
    // selected back at the end.
    CFont* old = dc.SelectObject(&font);
    EXPECT_EQ(dc.GetTextExtent(u"XYxy", 4).cy, 15);
    CString face;
    dc.GetTextFace(face);
#ifdef TESSALINE_WINE
    // The build's Wine prefix lists Liberation Sans under the name Arial too, as Windows has it.
    EXPECT_EQ(face, CString(u"Arial"));
#else
    EXPECT_EQ(face, CString(u"Liberation Sans"));
#endif
    dc.SelectObject(old);
}

TEST(CRgn, ClipsTheDc) {
    TestSurface s(5, 3);
    CDC* dc = CDC::FromHandle(s.dc());
    CRgn rgn;
    // The right and bottom edges are exclusive, so the region is columns 1 and 2 of rows 0 and 1.
    // The fill asks for the whole surface, but no other pixel changes.
    rgn.CreateRectRgn(1, 0, 3, 2);
    dc->SelectClipRgn(&rgn);
    dc->FillSolidRect(0, 0, 5, 3, kRed);
    // A null region removes the clip, and the clip box is the full surface again.
    dc->SelectClipRgn(nullptr);
    CRect box;
    dc->GetClipBox(box);
    EXPECT_EQ(box, CRect(0, 0, 5, 3));
    EXPECT_EQ(Joined(s.Picture(Legend())), Joined({".rr..", ".rr..", "....."}));
}

} // namespace
