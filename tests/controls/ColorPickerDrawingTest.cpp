// What the colour picker and its popup draw, read back pixel by pixel: the button's arrow as the
// theme or the classic look draws it, its frame and swatch; the popup's cells, boxes and marks.
// Runs with the theme on, and again under --classic (see CMakeLists.txt); also takes pictures of
// both for a person to look at (build/screenshots/editor/).
#include "tests/support/win32ui/WineGTest.h"

#include <afxdlgs.h>

#include <functional>
#include <string>
#include <vector>

#include "ControlDialogs.h"
#include "controls/ColorPicker.h"
#include "controls/ColorPopup.h"
#include "controls/NamedColors.h"
#include "tests/support/win32ui/PictureCheck.h"
#include "tools/windriver/UserActions.h"
#include "tools/windriver/WindowPicture.h"

extern "C" {
#include <uxtheme.h>
}

namespace {

// The pixels of a 32-bit surface that a paint function drew on.
struct Pixels {
    int nWidth = 0;
    std::vector<DWORD> bits;
    // Does no range check, so x and y must lie inside the picture. The surface holds red in bits
    // 16 to 23 while a COLORREF holds it in the lowest byte, so 0x00123456 is returned as
    // RGB(0x12, 0x34, 0x56).
    COLORREF At(int x, int y) const {
        DWORD v = bits[static_cast<size_t>(y * nWidth + x)];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
};

// Runs the paint function on a memory bitmap that starts out white, so areas it leaves alone
// compare equal between two pictures of the same size.
Pixels Paint(int nWidth, int nHeight, const std::function<void(HDC)>& paint) {
    BITMAPINFO bmi{};
    // The negative height puts the top row first, which is what makes y * nWidth + x the right
    // index in At. At 32 bits a pixel the rows need no padding.
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), nWidth, -nHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* pBits = nullptr;
    HDC hDC = ::CreateCompatibleDC(nullptr);
    HBITMAP hBitmap = ::CreateDIBSection(hDC, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    RECT rc = {0, 0, nWidth, nHeight};
    ::FillRect(hDC, &rc, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    paint(hDC);
    ::GdiFlush();
    Pixels pixels{nWidth, std::vector<DWORD>(static_cast<size_t>(nWidth * nHeight))};
    // GDI may batch its drawing, so the flush has to come before this direct read. The copy has to
    // come before DeleteObject, which frees the memory behind pBits.
    std::copy_n(static_cast<DWORD*>(pBits), pixels.bits.size(), pixels.bits.begin());
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hDC);
    return pixels;
}

// What a window shows, from its own DC: repainted whole first, or as its last drawing left it.
Pixels Grab(HWND hWnd, bool bRepaint = true) {
    // Without the repaint the picture holds only what earlier calls have already drawn; tests pass
    // false to prove that a control painted itself.
    if (bRepaint) {
        ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    RECT rc{};
    ::GetClientRect(hWnd, &rc);
    return Paint(rc.right, rc.bottom, [&](HDC hDC) {
        HDC hWindowDC = ::GetDC(hWnd);
        ::BitBlt(hDC, 0, 0, rc.right, rc.bottom, hWindowDC, 0, 0, SRCCOPY);
        ::ReleaseDC(hWnd, hWindowDC);
    });
}

// The right and bottom edges of rc are excluded, as usual for a RECT, and both pictures must cover
// it.
int CountDifferent(const Pixels& a, const Pixels& b, const RECT& rc) {
    int n = 0;
    for (int y = rc.top; y < rc.bottom; ++y) {
        for (int x = rc.left; x < rc.right; ++x) {
            n += a.At(x, y) != b.At(x, y);
        }
    }
    return n;
}

class CPickersDlg : public CDialog {
public:
    CPickersDlg() : CDialog(IDD_TEST_PICKERS) {}
    CColorPicker m_pickerBackground;
    CColorPicker m_pickerText;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        // DDX_Control attaches the member to the dialog's control while the dialog is being
        // created, so both pickers have their windows once Create returns.
        DDX_Control(pDX, IDC_TEST_PICKER_BACKGROUND, m_pickerBackground);
        DDX_Control(pDX, IDC_TEST_PICKER_TEXT, m_pickerText);
    }
};

const char* LookName() {
    return ::IsThemeActive() ? "themed" : "classic";
}

struct ColorPickerDrawingTest : ::testing::Test {
    CPickersDlg dlg;
    RECT rcItem{};
    ColorPickerDrawingTest() {
        dlg.Create(IDD_TEST_PICKERS);
        ::SetWindowPos(dlg.m_hWnd, nullptr, 200, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        // The dialog has to be visible, because Grab copies from the window's own DC.
        dlg.ShowWindow(SW_SHOW);
        dlg.m_pickerBackground.GetClientRect(&rcItem);
    }
    ~ColorPickerDrawingTest() override { dlg.DestroyWindow(); }
    // Calls DrawItem directly with a hand-made DRAWITEMSTRUCT, so a test can choose any item state
    // without mouse, keyboard or a change to the real button.
    Pixels DrawPicker(CColorPicker& picker, UINT nState) {
        return Paint(rcItem.right, rcItem.bottom, [&](HDC hDC) {
            DRAWITEMSTRUCT dis{};
            dis.CtlType = ODT_BUTTON;
            dis.CtlID = static_cast<UINT>(picker.GetDlgCtrlID());
            dis.itemAction = ODA_DRAWENTIRE;
            dis.itemState = nState;
            dis.hwndItem = picker.m_hWnd;
            dis.hDC = hDC;
            dis.rcItem = rcItem;
            picker.DrawItem(&dis);
        });
    }
    // The arrow as the system draws it by itself: the combo box theme's drop-down button, or
    // the classic scroll arrow.
    Pixels SystemArrow(const RECT& rcArrow, bool bPressed, bool bDisabled) {
        // The surface has the size DrawPicker uses, so rcArrow means the same pixels in both
        // pictures. Under a theme bDisabled plays no part: a disabled picker is expected to show
        // the same arrow as a normal one.
        return Paint(rcItem.right, rcItem.bottom, [&](HDC hDC) {
            if (::IsThemeActive()) {
                HTHEME hTheme = ::OpenThemeData(nullptr, u"COMBOBOX");
                ::DrawThemeBackground(hTheme, hDC, 1, bPressed ? 3 : 1, &rcArrow, &rcArrow);
                ::CloseThemeData(hTheme);
            } else {
                UINT nState = DFCS_SCROLLDOWN | (bPressed ? DFCS_PUSHED : 0) |
                              (bDisabled ? DFCS_INACTIVE : 0);
                // DrawFrameControl takes a RECT it may write to, hence the copy of the const
                // argument.
                RECT rc = rcArrow;
                ::DrawFrameControl(hDC, &rc, DFC_SCROLL, nState);
            }
        });
    }
};

TEST_F(ColorPickerDrawingTest, TheArrowIsTheThemesDropDownButtonOrTheClassicScrollArrow) {
    CColorPicker& picker = dlg.m_pickerBackground;
    const RECT rcArrow = picker.m_rcArrow;
    struct Case {
        const char* name;
        BOOL bPopupOpen;
        UINT nState;
        bool bPressed;
        bool bDisabled;
    };
    // Kept in the order of the cases, because the checks after the loop pick them by index: 0 is
    // normal, 1 pressed, 2 the open popup.
    std::vector<Pixels> drawn;
    for (const Case& c :
         {Case{"normal", FALSE, 0, false, false}, Case{"pressed", FALSE, ODS_SELECTED, true, false},
          Case{"while the popup is open", TRUE, 0, true, false},
          Case{"disabled", FALSE, ODS_DISABLED, false, true}}) {
        SCOPED_TRACE(::testing::Message() << c.name << ", " << LookName());
        // Setting the flag directly makes DrawItem see an open popup without one being created.
        picker.m_bPopupOpen = c.bPopupOpen;
        Pixels pixels = DrawPicker(picker, c.nState);
        // Only the arrow's rectangle is compared, since SystemArrow leaves the rest of its surface
        // white while the picker also draws a frame and swatch.
        EXPECT_EQ(CountDifferent(pixels, SystemArrow(rcArrow, c.bPressed, c.bDisabled), rcArrow),
                  0);
        drawn.push_back(std::move(pixels));
    }
    picker.m_bPopupOpen = FALSE;
    EXPECT_GT(CountDifferent(drawn[0], drawn[1], rcArrow), 0) << "pressed looks pressed";
    EXPECT_EQ(CountDifferent(drawn[1], drawn[2], rcArrow), 0) << "an open popup counts as pressed";
    // An arrow, not an empty area: a sixth of its pixels differ from its top-left one.
    const Pixels& normal = drawn[0];
    int nMarked = 0;
    for (int y = rcArrow.top; y < rcArrow.bottom; ++y) {
        for (int x = rcArrow.left; x < rcArrow.right; ++x) {
            nMarked += normal.At(x, y) != normal.At(rcArrow.left + 2, rcArrow.top + 2);
        }
    }
    // An arrow area of 17 by 18 pixels has 306, so more than 51 of them must differ from the
    // reference pixel.
    EXPECT_GT(nMarked, (rcArrow.right - rcArrow.left) * (rcArrow.bottom - rcArrow.top) / 6);
}

TEST_F(ColorPickerDrawingTest, FrameAndSwatchShowTheColourOrTheButtonFace) {
    CColorPicker& picker = dlg.m_pickerBackground;
    const int w = rcItem.right;
    const int h = rcItem.bottom;
    const int nArrow = picker.m_rcArrow.right - picker.m_rcArrow.left;
    const COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF clrFace = ::GetSysColor(COLOR_BTNFACE);
    struct Case {
        COLORREF cr;
        UINT nState;
        COLORREF clrSwatch;
    };
    // The last two cases both expect the button face: one through the colour value 0xFF000000, the
    // other because a disabled button hides its real colour.
    for (const Case& c :
         {Case{RGB(0x12, 0x34, 0x56), 0, RGB(0x12, 0x34, 0x56)}, Case{0xFF000000, 0, clrFace},
          Case{RGB(0x12, 0x34, 0x56), ODS_DISABLED, clrFace}}) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.cr << " state " << c.nState);
        picker.m_crColor = c.cr;
        Pixels p = DrawPicker(picker, c.nState);
        for (POINT pt : {POINT{0, 0}, POINT{w - 1, 0}, POINT{0, h - 1}, POINT{w - 1, h - 1},
                         POINT{w / 2, 0}, POINT{w / 2, h - 1}}) {
            EXPECT_EQ(p.At(pt.x, pt.y), clrShadow) << "frame at " << pt.x << "," << pt.y;
        }
        // The swatch: 3 pixels in, up to the arrow, one pixel lower than the inset.
        const int nRight = w - 3 - nArrow - 1; // the last column a null-pen rectangle fills
        for (POINT pt : {POINT{3, 3}, POINT{nRight - 1, 3}, POINT{3, h - 4},
                         POINT{nRight - 1, h - 4}, POINT{w / 3, h / 2}}) {
            EXPECT_EQ(p.At(pt.x, pt.y), c.clrSwatch) << "swatch at " << pt.x << "," << pt.y;
        }
        // Both points lie just outside the swatch. In the button-face cases too they must differ
        // from it, so a button filled entirely with the face colour would fail.
        EXPECT_NE(p.At(2, 2), c.clrSwatch) << "outside the swatch";
        EXPECT_NE(p.At(nRight, h / 2), c.clrSwatch) << "outside the swatch";
    }
    // The focus: a dotted rectangle one pixel inside the swatch.
    picker.m_crColor = RGB(0x12, 0x34, 0x56);
    // The two pictures differ only in ODS_FOCUS, so any pixel that changes belongs to the focus
    // mark.
    Pixels plain = DrawPicker(picker, 0);
    Pixels focused = DrawPicker(picker, ODS_FOCUS);
    // One more than the nRight of the loop above: here it is the exclusive right edge of the
    // swatch.
    const int nRight = w - 3 - nArrow;
    // Looks at row 4 alone. A dotted line leaves the pixels between its dots unchanged, so the
    // check asks for more than three changes and not for a full row.
    EXPECT_GT(CountDifferent(plain, focused, {4, 4, nRight - 1, 5}), 3) << "its top edge";
    EXPECT_EQ(CountDifferent(plain, focused, {6, 6, nRight - 3, h - 6}), 0) << "inside it";
}

TEST_F(ColorPickerDrawingTest, SetColorRedrawsTheButtonAtOnce) {
    CColorPicker& picker = dlg.m_pickerBackground;
    ::UpdateWindow(picker.m_hWnd);
    // Two different colours in turn, so a window that kept showing the first would fail on the
    // second.
    for (COLORREF cr : {RGB(0x20, 0xB2, 0xAA), RGB(0xDC, 0x14, 0x3C)}) {
        picker.SetColor(cr);
        // No message loop runs here: what the window shows came from SetColor itself.
        EXPECT_EQ(Grab(picker.m_hWnd, false).At(rcItem.right / 3, rcItem.bottom / 2), cr);
    }
}

// Opens the popup with a real click, moves the hot mark to cell 15 by message, and checks one
// picture of the whole window. It ends by moving to cell 16 to check the repainting.
TEST_F(ColorPickerDrawingTest, PopupShowsEveryCellsColourAndMarksTheChosenAndTheHotCell) {
    dlg.m_pickerBackground.SetTransparentText(u"transparent");
    dlg.m_pickerBackground.SetColor(RGB(0xFF, 0x00, 0xFF)); // Magenta, cell 54
    dlg.m_pickerText.SetColor(RGB(0x00, 0x80, 0x80));
    dlg.m_pickerText.SetFocus();
    // The look is part of the name, so the themed and the classic run do not overwrite each
    // other's pictures.
    std::string path = win32ui::ShotPath(std::string("color-pickers-") + LookName() + ".png");
    EXPECT_TRUE(windriver::SaveWindowPicture(dlg.m_hWnd, path)) << path;
    windriver::Click(dlg.m_pickerBackground.m_hWnd);
    // FromHandlePermanent returns the object MFC already holds for the window, or null, and never
    // a temporary wrapper; the cast can therefore reach the popup's own members.
    auto* pPopup = dynamic_cast<CColorPopup*>(
        CWnd::FromHandlePermanent(::FindWindowW(u"TessalineColorPopup", nullptr)));
    ASSERT_NE(pPopup, nullptr);
    RECT rcHot{};
    // The box is in the popup's client coordinates, as WM_MOUSEMOVE expects. SendMessage returns
    // after the popup has handled the move, so no message loop is needed.
    pPopup->GetBoxRect(15, &rcHot);
    ::SendMessageW(pPopup->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(rcHot.left + 9, rcHot.top + 9));
    // Ends the test here on failure, since the marks checked below depend on cell 15 being the hot
    // one.
    ASSERT_EQ(pPopup->m_nCurrent, 15);
    Pixels p = Grab(pPopup->m_hWnd);

    const COLORREF clrWindow = ::GetSysColor(COLOR_WINDOW);
    const COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    const int m = pPopup->m_nMargin;
    RECT rcClient{};
    pPopup->GetClientRect(&rcClient);
    EXPECT_EQ(p.At(0, 0), clrShadow);
    EXPECT_EQ(p.At(rcClient.right - 1, rcClient.bottom - 1), clrShadow);
    for (int i = 0; i < NAMED_COLOR_COUNT; ++i) {
        RECT rc{};
        pPopup->GetBoxRect(i, &rc);
        const int cy = (rc.top + rc.bottom) / 2;
        EXPECT_EQ(p.At((rc.left + rc.right) / 2, cy), g_aNamedColors[i].crColor) << "cell " << i;
        EXPECT_EQ(p.At(rc.left + m + 1, cy), clrShadow) << "swatch outline of cell " << i;
        // Cell 15 is under the mouse and cell 54 holds the colour set above; both get the same
        // mark.
        const bool bMarked = i == 15 || i == 54;
        // The literals are COLORREFs with red in the lowest byte: the mark's edge 0x3695F2 is
        // RGB(0xF2, 0x95, 0x36) and its fill 0xC2F1FC is RGB(0xFC, 0xF1, 0xC2).
        EXPECT_EQ(p.At(rc.left, rc.top), bMarked ? 0x3695F2u : clrWindow) << "cell " << i;
        EXPECT_EQ(p.At(rc.left + 1, rc.top + 1), bMarked ? 0xC2F1FCu : clrWindow) << "cell " << i;
    }

    // The top box: an outline 1 + 2m inside, and its text within.
    const RECT rcTop = pPopup->m_rcTransparent;
    // With a margin of 3 the outline is expected in column 7 of the box, checked at half height to
    // stay away from its corners.
    EXPECT_EQ(p.At(rcTop.left + 1 + 2 * m, (rcTop.top + rcTop.bottom) / 2), clrShadow);
    // The bottom box: an etched line over it, its text inside, clear of its edges.
    const RECT rcMore = pPopup->m_rcMore;
    EXPECT_EQ(p.At(rcMore.left + 2 * m, rcMore.top), clrShadow);
    EXPECT_EQ(p.At(rcMore.left + 2 * m, rcMore.top + 1), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    // The pixel just left of the line is still background, which pins the line's start to exactly
    // 2m.
    EXPECT_EQ(p.At(rcMore.left + 2 * m - 1, rcMore.top), clrWindow);
    for (const RECT& rcBox : {rcTop, rcMore}) {
        int nText = 0;
        bool bTouchesEdge = false;
        // Starts two rows down to pass the two rows of the etched line, and the columns stay 2m +
        // 2 away from each side so that outlines are not counted as text.
        for (int y = rcBox.top + 2; y < rcBox.bottom; ++y) {
            for (int x = rcBox.left + 2 * m + 2; x < rcBox.right - 2 * m - 2; ++x) {
                bool bDark = GetGValue(p.At(x, y)) < 0x60;
                nText += bDark;
                // Dark pixels in the first or last scanned row mean the text reaches the box's
                // edge and may be cut off.
                bTouchesEdge =
                    bTouchesEdge || (bDark && (y == rcBox.top + 2 || y == rcBox.bottom - 1));
            }
        }
        EXPECT_GT(nText, 20) << "the box shows its text";
        EXPECT_FALSE(bTouchesEdge) << "the text fits the box";
    }

    path = win32ui::ShotPath(std::string("color-popup-") + LookName() + ".png");
    EXPECT_TRUE(windriver::SaveWindowPicture(pPopup->m_hWnd, path)) << path;

    // Moving on repaints the cell it leaves and the one it enters, at once.
    RECT rcNext{};
    pPopup->GetBoxRect(16, &rcNext);
    ::SendMessageW(pPopup->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(rcNext.left + 9, rcNext.top + 9));
    // No repaint is forced, so the picture shows only what the popup drew while handling the move.
    // Cell 15 must have lost its mark, as it was merely hot and not chosen.
    Pixels after = Grab(pPopup->m_hWnd, false);
    EXPECT_EQ(after.At(rcHot.left, rcHot.top), clrWindow);
    EXPECT_EQ(after.At(rcNext.left, rcNext.top), 0x3695F2u);
    ::SendMessageW(pPopup->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 1);
}

} // namespace
