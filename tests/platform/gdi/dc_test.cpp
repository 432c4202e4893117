// Device contexts: attributes, device capabilities, stock objects, selection and SaveDC.
#include <gtest/gtest.h>

#include "surface.h"

namespace {

TEST(DeviceContext, AttributesAnswerTheirPreviousValues) {
    TestSurface s(2, 2);
    HDC dc = s.dc();
    EXPECT_EQ(::GetTextColor(dc), RGB(0, 0, 0)) << "default text colour";
    EXPECT_EQ(::GetBkColor(dc), RGB(255, 255, 255)) << "default background colour";
    EXPECT_EQ(::GetBkMode(dc), OPAQUE) << "default background mode";
    // Each setter answers the value it replaced, so the second call must give back the colour set
    // by the first.
    EXPECT_EQ(::SetTextColor(dc, RGB(1, 2, 3)), RGB(0, 0, 0));
    EXPECT_EQ(::SetTextColor(dc, RGB(4, 5, 6)), RGB(1, 2, 3));
    EXPECT_EQ(::SetBkColor(dc, RGB(7, 8, 9)), RGB(255, 255, 255));
    EXPECT_EQ(::SetBkMode(dc, TRANSPARENT), OPAQUE);
    // A refused mode answers 0 instead of the previous mode and leaves TRANSPARENT in force, as
    // the next check shows.
    EXPECT_EQ(::SetBkMode(dc, 7), 0) << "an unknown mode is refused";
    EXPECT_EQ(::GetBkMode(dc), TRANSPARENT);
}

TEST(DeviceContext, CapabilitiesOfMemoryAndScreen) {
    TestSurface s(2, 2);
    HDC screen = ::GetDC(nullptr);
    // The memory DC must report the same resolution and depth as the screen; the two differ in
    // their object type, checked after the loop.
    for (HDC dc : {s.dc(), screen}) {
        EXPECT_EQ(::GetDeviceCaps(dc, LOGPIXELSY), 96);
        EXPECT_EQ(::GetDeviceCaps(dc, LOGPIXELSX), 96);
        EXPECT_EQ(::GetDeviceCaps(dc, BITSPIXEL), 32);
    }
    EXPECT_EQ(::GetObjectType(screen), static_cast<DWORD>(OBJ_DC));
    EXPECT_EQ(::GetObjectType(s.dc()), static_cast<DWORD>(OBJ_MEMDC));
    RECT box;
    ::GetClipBox(screen, &box);
    // With its origin at 0, the right and bottom edges of the clip box equal the width and height
    // in pixels.
    EXPECT_EQ(box.right, ::GetDeviceCaps(screen, HORZRES));
    EXPECT_EQ(box.bottom, ::GetDeviceCaps(screen, VERTRES));
    EXPECT_EQ(::ReleaseDC(nullptr, screen), 1);
    // Without a DC the answer is 0, not the usual 96, so a caller that divides by it has to check
    // first.
    EXPECT_EQ(::GetDeviceCaps(nullptr, LOGPIXELSY), 0);
}

TEST(StockObjects, KindsAndContents) {
    const struct {
        int index;
        DWORD type;
    } cases[] = {{WHITE_BRUSH, OBJ_BRUSH}, {BLACK_BRUSH, OBJ_BRUSH},    {NULL_BRUSH, OBJ_BRUSH},
                 {BLACK_PEN, OBJ_PEN},     {NULL_PEN, OBJ_PEN},         {WHITE_PEN, OBJ_PEN},
                 {SYSTEM_FONT, OBJ_FONT},  {DEFAULT_GUI_FONT, OBJ_FONT}};
    for (const auto& c : cases) {
        HGDIOBJ h = ::GetStockObject(c.index);
        EXPECT_EQ(::GetObjectType(h), c.type) << "stock object " << c.index;
        // Code that deletes whatever object it was handed may therefore pass a stock object too.
        // The same handle is asked for its type again below to show that it survived.
        EXPECT_TRUE(::DeleteObject(h)) << "deleting a stock object succeeds and does nothing";
        EXPECT_EQ(::GetObjectType(h), c.type) << "stock object " << c.index << " after delete";
    }
    LOGBRUSH lb{};
    ::GetObject(::GetStockObject(NULL_BRUSH), sizeof lb, &lb);
    // The null brush is a real object with a valid handle; its style is what makes it paint
    // nothing.
    EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_NULL));
    LOGPEN lp{};
    ::GetObject(::GetStockObject(NULL_PEN), sizeof lp, &lp);
    EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_NULL));
    LOGFONT lf{};
    EXPECT_EQ(::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf),
              static_cast<int>(sizeof lf));
    // The negative value is an em of 11 pixels, as in any LOGFONT.
    EXPECT_EQ(lf.lfHeight, -11);
    EXPECT_EQ(lf.lfWeight, FW_NORMAL);
    EXPECT_EQ(CString(lf.lfFaceName), CString(u"MS Shell Dlg"));
    // An index outside the known ones yields null, so the result needs a check when the index is
    // not a constant.
    EXPECT_EQ(::GetStockObject(-1), nullptr);
}

TEST(Selection, AnswersThePreviousObjectAndDefersDeletingSelectedOnes) {
    TestSurface s(2, 2);
    HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    HGDIOBJ old = ::SelectObject(s.dc(), pen);
    EXPECT_EQ(old, ::GetStockObject(BLACK_PEN));
    // Windows (and Wine) accept the deletion but keep the pen while the DC holds it.
    EXPECT_TRUE(::DeleteObject(pen));
    EXPECT_EQ(::GetObjectType(pen), static_cast<DWORD>(OBJ_PEN)) << "still in use";
    // The call still answers the pen's handle, although this same call ends its last use and
    // completes the deletion. The value is good for comparing but no longer names an object.
    EXPECT_EQ(::SelectObject(s.dc(), old), pen);
    EXPECT_EQ(::GetObjectType(pen), 0u) << "gone once the DC let it go";
    EXPECT_EQ(::SelectObject(s.dc(), pen), nullptr) << "a deleted handle cannot be selected";
    // The earlier DeleteObject was accepted and has taken effect, so a second one for the same
    // handle fails.
    EXPECT_FALSE(::DeleteObject(pen));
}

TEST(SaveDC, RestoresObjectsColoursAndClip) {
    TestSurface s(6, 6);
    HDC dc = s.dc();
    HBRUSH red = ::CreateSolidBrush(RGB(255, 0, 0));
    // Levels count from 1. This one stores the default state: white brush, black text and no clip
    // region.
    const int level = ::SaveDC(dc);
    EXPECT_EQ(level, 1);
    ::SelectObject(dc, red);
    ::SetTextColor(dc, RGB(9, 9, 9));
    HRGN rgn = ::CreateRectRgn(0, 0, 2, 2);
    ::SelectClipRgn(dc, rgn);
    // The second level stores the red brush, the text colour 9, 9, 9 and the 2 x 2 clip.
    EXPECT_EQ(::SaveDC(dc), 2);
    ::SetTextColor(dc, RGB(8, 8, 8));
    // A negative argument counts back from the current state, so -1 undoes the change to 8, 8, 8
    // and nothing else.
    EXPECT_TRUE(::RestoreDC(dc, -1));
    EXPECT_EQ(::GetTextColor(dc), RGB(9, 9, 9)) << "RestoreDC(-1) goes back one level";
    // A positive argument is a level as SaveDC returned it. Restoring it also removes it from the
    // stack, which is why asking for level 1 again fails below.
    EXPECT_TRUE(::RestoreDC(dc, level));
    EXPECT_EQ(::GetTextColor(dc), RGB(0, 0, 0));
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_BRUSH), ::GetStockObject(WHITE_BRUSH));
    RECT box;
    ::GetClipBox(dc, &box);
    // The clip was selected after level 1 had been saved, so the box has the surface's width of 6
    // again and not 2.
    EXPECT_EQ(box.right, 6) << "the clip region of the saved state";
    EXPECT_FALSE(::RestoreDC(dc, 1)) << "that level is gone";
    EXPECT_TRUE(::DeleteObject(red)) << "no state holds the brush any more";
    ::DeleteObject(rgn);
}

TEST(SaveDC, ASavedStateKeepsItsObjects) {
    TestSurface s(2, 2);
    HPEN pen = ::CreatePen(PS_SOLID, 1, 0);
    ::SelectObject(s.dc(), pen);
    ::SaveDC(s.dc());
    ::SelectObject(s.dc(), ::GetStockObject(BLACK_PEN));
    // At this point the DC has the black pen selected, and the red test's counterpart here, pen,
    // is referred to by the saved state alone.
    EXPECT_EQ(::GetObjectType(pen), static_cast<DWORD>(OBJ_PEN));
    ::RestoreDC(s.dc(), -1);
    EXPECT_EQ(::GetCurrentObject(s.dc(), OBJ_PEN), reinterpret_cast<HGDIOBJ>(pen))
        << "the saved state brings it back";
    ::SelectObject(s.dc(), ::GetStockObject(BLACK_PEN));
    // The restore emptied the stack and the black pen took this one's place, so nothing delays the
    // deletion and the handle is dead at once.
    EXPECT_TRUE(::DeleteObject(pen));
    EXPECT_EQ(::GetObjectType(pen), 0u);
}

} // namespace
