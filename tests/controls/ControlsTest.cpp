// The icon list's drawing, the font list's faces and the theme binding, on Wine's controls and GDI.
#include "tests/support/win32ui/WineGTest.h"

#include <afxdlgs.h>

#include <algorithm>
#include <memory>

#include "ControlDialogs.h"
#include "controls/FontComboBox.h"
#include "controls/IconComboBox.h"
#include "controls/VisualStyles.h"
#include "tests/support/win32ui/UiScript.h"

namespace {

// A 32-bit bitmap to draw an item into, read back pixel by pixel.
class CItemCanvas {
public:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 18;
    CItemCanvas() {
        BITMAPINFO bmi{};
        // The negative height makes the bitmap top-down, so row 0 comes first in memory and at()
        // can index with y * kWidth + x. At 32 bits a row needs no padding, which keeps that
        // formula exact.
        bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        m_hDC = ::CreateCompatibleDC(nullptr);
        m_hBitmap = ::CreateDIBSection(m_hDC, &bmi, DIB_RGB_COLORS,
                                       reinterpret_cast<void**>(&m_pBits), nullptr, 0);
        m_hOld = ::SelectObject(m_hDC, m_hBitmap);
        ::SelectObject(m_hDC, ::GetStockObject(DEFAULT_GUI_FONT));
    }
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first, then the bitmap and the context are released.
    ~CItemCanvas() {
        ::SelectObject(m_hDC, m_hOld);
        ::DeleteObject(m_hBitmap);
        ::DeleteDC(m_hDC);
    }
    HDC dc() const { return m_hDC; }
    COLORREF at(int x, int y) const {
        // The bitmap holds 0x00RRGGBB while a COLORREF is 0x00BBGGRR, so the channels are
        // reordered: 0x00FF8000 in memory comes back as RGB(255, 128, 0), which is 0x000080FF. The
        // unused top byte is dropped, so results compare directly with GetSysColor.
        DWORD v = m_pBits[y * kWidth + x];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    // Pixels of the rectangle that are not clrBackground.
    int Marked(int left, int top, int right, int bottom, COLORREF clrBackground) const {
        // Right and bottom are exclusive: (2, 0, 16, 14) covers 14 by 14, or 196 pixels. Nothing
        // is clipped, so the rectangle must lie within the canvas.
        int n = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                n += at(x, y) != clrBackground;
            }
        }
        return n;
    }

private:
    HDC m_hDC;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld;
    DWORD* m_pBits = nullptr;
};

struct IconComboBoxTest : ::testing::Test {
    HWND hParent = ::CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr,
                                     nullptr, nullptr);
    CIconComboBox combo;
    CItemCanvas canvas;
    IconComboBoxTest() {
        HWND hCombo = ::CreateWindowExW(
            0, u"COMBOBOX", u"", WS_CHILD | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
            0, 0, 200, 200, hParent, reinterpret_cast<HMENU>(5065), nullptr, nullptr);
        // The window must be attached before the list is filled, because FillIconList works
        // through the combo object.
        combo.SubclassWindow(hCombo);
        FillIconList(combo, u"");
    }
    // The child combo box is destroyed along with its parent. This body runs before the members
    // are destructed, so the combo object still exists while its window goes away.
    ~IconComboBoxTest() override { ::DestroyWindow(hParent); }
    // Calls DrawItem directly with a hand-made request, so no window has to be shown or painted.
    // An nItem of -1 becomes 0xFFFFFFFF, the item number for a combo box with nothing selected.
    // Successive calls draw over the same canvas, so a row must also cover what the previous one
    // left.
    void Draw(int nItem, UINT nState) {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_COMBOBOX;
        dis.CtlID = 5065;
        dis.itemID = static_cast<UINT>(nItem);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = nState;
        dis.hwndItem = combo.m_hWnd;
        dis.hDC = canvas.dc();
        dis.rcItem = {0, 0, CItemCanvas::kWidth, CItemCanvas::kHeight};
        combo.DrawItem(&dis);
    }
};

TEST_F(IconComboBoxTest, RowsAreEighteenPixelsHigh) {
    MEASUREITEMSTRUCT mis{ODT_COMBOBOX, 5065, 3, 0, 0, 0};
    combo.MeasureItem(&mis);
    EXPECT_EQ(mis.itemHeight, 18u);
}

// The glyph sits in the 14-pixel box two pixels in; the name starts 20 pixels in.
TEST_F(IconComboBoxTest, IconRowsShowAGlyphThenTheNameAndNoneOnlyItsName) {
    const COLORREF clrWindow = ::GetSysColor(COLOR_WINDOW);
    Draw(0, 0);
    EXPECT_EQ(canvas.Marked(0, 0, 20, 18, clrWindow), 0) << "(None) has no glyph";
    EXPECT_GT(canvas.Marked(20, 0, 160, 18, clrWindow), 10) << "(None) shows its name";

    Draw(1, 0);
    int nGlyph = canvas.Marked(2, 0, 16, 14, clrWindow);
    EXPECT_GT(nGlyph, 10) << "500px draws its glyph";
    // The two strips are columns 0 to 1 and 16 to 18. Column 19, directly before the name, is left
    // out of this check.
    EXPECT_EQ(canvas.Marked(0, 0, 2, 18, clrWindow) + canvas.Marked(16, 0, 19, 18, clrWindow), 0)
        << "nothing outside the glyph box before the name";
    EXPECT_EQ(canvas.Marked(0, 14, 20, 18, clrWindow), 0) << "the glyph stays in the top 14 rows";
    EXPECT_GT(canvas.Marked(20, 0, 160, 18, clrWindow), 10);

    // A different icon, a different glyph: the code comes from the catalogue row.
    std::vector<COLORREF> first;
    // The pixels are copied before the next Draw overwrites them. Both copies go column by column,
    // so the vectors compare position by position.
    for (int x = 2; x < 16; ++x) {
        for (int y = 0; y < 14; ++y) {
            first.push_back(canvas.at(x, y));
        }
    }
    Draw(2, 0);
    std::vector<COLORREF> second;
    for (int x = 2; x < 16; ++x) {
        for (int y = 0; y < 14; ++y) {
            second.push_back(canvas.at(x, y));
        }
    }
    EXPECT_NE(first, second);
}

TEST_F(IconComboBoxTest, SelectedRowsUseTheHighlightColours) {
    Draw(1, ODS_SELECTED);
    const COLORREF clrHighlight = ::GetSysColor(COLOR_HIGHLIGHT);
    // These are opposite corners of the 160 by 18 row, so the highlight has to fill the whole row
    // and not only the space behind the text.
    EXPECT_EQ(canvas.at(0, 0), clrHighlight);
    EXPECT_EQ(canvas.at(159, 17), clrHighlight);
    int nGlyph = canvas.Marked(2, 0, 16, 14, clrHighlight);
    EXPECT_GT(nGlyph, 10);
    // Anti-aliased edges mix the colours; the glyph's own pixels are the highlight text colour.
    int nText = 0;
    for (int x = 2; x < 16; ++x) {
        for (int y = 0; y < 14; ++y) {
            nText += canvas.at(x, y) == ::GetSysColor(COLOR_HIGHLIGHTTEXT);
        }
    }
    EXPECT_GT(nText, 0);
}

TEST_F(IconComboBoxTest, NoSelectionDrawsOnlyAFocusRectangle) {
    Draw(-1, 0);
    const COLORREF clrWindow = ::GetSysColor(COLOR_WINDOW);
    EXPECT_EQ(canvas.Marked(1, 1, 159, 17, clrWindow), 0);
    // A focus rectangle is dotted, marking roughly every other pixel, or about 80 of the 160 in
    // the top row. The limit of 40 leaves room for a different pattern, while the check above
    // keeps the interior empty.
    EXPECT_GT(canvas.Marked(0, 0, 160, 1, clrWindow), 40);
}

// Collects face names into the vector passed through lParam, leaving out the vertical variants,
// whose names start with '@'. A return of 0 would stop the enumeration at that font.
int CALLBACK NoteFace(const LOGFONTW* lf, const TEXTMETRICW*, DWORD, LPARAM lParam) {
    if (lf->lfFaceName[0] != u'@') {
        reinterpret_cast<std::vector<std::u16string>*>(lParam)->emplace_back(lf->lfFaceName);
    }
    return 1;
}

class CFontsDlg : public CDialog {
public:
    CFontsDlg() : CDialog(IDD_TEST_FONTS) {}
    CFontComboBox m_comboFont;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        // Attaches m_comboFont to the dialog's control during the first data exchange, while the
        // dialog initialises.
        DDX_Control(pDX, IDC_TEST_FONT_LIST, m_comboFont);
    }
};

TEST(FontComboBoxTest, ListsEveryInstalledFaceOnceWithoutVerticalVariants) {
    CFontsDlg dlg;
    std::vector<std::u16string> faces;
    // DoModal returns only after the dialog ends, so the items are copied while its window still
    // exists, and the click on OK then lets DoModal return.
    ui::Run([&] { return dlg.DoModal(); },
            [&] {
                HWND hDlg = ui::WaitForWindow(u"Fonts");
                faces = ui::ComboItems(hDlg, IDC_TEST_FONT_LIST);
                ui::ClickAndGoOn(hDlg, IDOK);
            });
    // With an empty list, the loop and the duplicate search below would pass without checking
    // anything.
    ASSERT_FALSE(faces.empty());
    for (const auto& face : faces) {
        EXPECT_NE(face[0], u'@');
    }
    // This finds only neighbouring duplicates. Ones further apart fail the last comparison, where
    // the system's list has its duplicates removed and this one does not.
    EXPECT_EQ(std::adjacent_find(faces.begin(), faces.end()), faces.end()) << "a face listed twice";
    // Debian's fonts that the project installs.
    for (const char16_t* face : {u"FontAwesome", u"Liberation Sans", u"Liberation Serif"}) {
        EXPECT_NE(std::find(faces.begin(), faces.end(), face), faces.end());
    }
    // Every face the system has, whatever its type and character sets.
    std::vector<std::u16string> system;
    HDC hDC = ::GetDC(nullptr);
    LOGFONTW lf{};
    // With DEFAULT_CHARSET and an empty face name, the enumeration covers every character set and
    // can report one face several times. Hence the sort and unique below; unique removes only
    // neighbours, so the sort must come first.
    lf.lfCharSet = DEFAULT_CHARSET;
    ::EnumFontFamiliesExW(hDC, &lf, NoteFace, reinterpret_cast<LPARAM>(&system), 0);
    ::ReleaseDC(nullptr, hDC);
    std::sort(system.begin(), system.end());
    system.erase(std::unique(system.begin(), system.end()), system.end());
    std::vector<std::u16string> sorted = faces;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, system);
}

// The program runs with Wine's Light theme on, or with theming off under --classic (see main).
struct VisualStylesTest : ::testing::Test {
    HWND hWnd = ::CreateWindowExW(0, u"COMBOBOX", u"", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr,
                                  nullptr, nullptr);
    ~VisualStylesTest() override { ::DestroyWindow(hWnd); }
};

TEST_F(VisualStylesTest, ThemedOpensOnceForAWindowAndListAndKeepsTheHandleWhenAsked) {
    if (!::IsThemeActive()) {
        GTEST_SKIP() << "runs without --classic";
    }
    CVisualStyles styles;
    EXPECT_TRUE(styles.AppThemed());
    EXPECT_FALSE(styles.m_bFreeLibrary) << "the common controls had the library loaded already";
    HTHEME hTheme = styles.OpenTheme(hWnd, u"COMBOBOX");
    ASSERT_NE(hTheme, nullptr);
    EXPECT_EQ(std::u16string(styles.m_szClassList), u"COMBOBOX");
    // The cache compares only the length of the list asked for, ignoring case.
    EXPECT_EQ(styles.OpenTheme(hWnd, u"combo"), hTheme);
    EXPECT_EQ(styles.OpenTheme(hWnd, nullptr), hTheme) << "the class name is ComboBox";

    CItemCanvas canvas;
    RECT rc = {0, 0, 17, 18};
    // No theme handle is passed in: drawing relies on the one OpenTheme stored, so it has to come
    // before the closing calls.
    EXPECT_EQ(styles.DrawBackground(canvas.dc(), 1, 1, &rc, nullptr), S_OK);
    // S_OK is also 0, so the return value cannot tell a kept handle from a closed one. The checks
    // of m_hTheme after each call do that.
    EXPECT_EQ(styles.CloseTheme(TRUE), 0);
    EXPECT_EQ(styles.m_hTheme, hTheme);
    EXPECT_EQ(styles.CloseTheme(FALSE), S_OK);
    EXPECT_EQ(styles.m_hTheme, nullptr);
    EXPECT_EQ(styles.m_szClassList[0], 0);
    EXPECT_EQ(styles.CloseTheme(FALSE), 0) << "nothing left to close";

    // Another list for the same window opens anew.
    HTHEME hButton = styles.OpenTheme(hWnd, u"BUTTON");
    // The cache was emptied above, so there is no earlier handle this call could reuse.
    EXPECT_NE(hButton, nullptr);
    EXPECT_EQ(std::u16string(styles.m_szClassList), u"BUTTON");
}

TEST_F(VisualStylesTest, ADestroyedWindowsThemeIsForgottenAndANewWindowOpensAnew) {
    if (!::IsThemeActive()) {
        GTEST_SKIP() << "runs without --classic";
    }
    CVisualStyles styles;
    HTHEME hTheme = styles.OpenTheme(hWnd, u"COMBOBOX");
    ASSERT_NE(hTheme, nullptr);
    HWND hOther = ::CreateWindowExW(0, u"COMBOBOX", u"", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr,
                                    nullptr, nullptr);
    styles.OpenTheme(hOther, u"COMBOBOX");
    // The class list is the same as before, yet the stored window changes: a cached theme is
    // reused only for the window it was opened for.
    EXPECT_EQ(styles.m_hWndTheme, hOther);
    ::DestroyWindow(hOther);
    EXPECT_EQ(styles.CloseTheme(FALSE), 0) << "the window is gone: nothing is asked of the engine";
    EXPECT_EQ(styles.m_hTheme, nullptr);
}

TEST_F(VisualStylesTest, ClassicDrawsNothingThemed) {
    if (::IsThemeActive()) {
        GTEST_SKIP() << "runs with --classic";
    }
    CVisualStyles styles;
    EXPECT_FALSE(styles.AppThemed());
    EXPECT_EQ(styles.OpenTheme(hWnd, u"COMBOBOX"), nullptr);
    // A failed open must not record the window, and the close that follows then finds nothing to
    // do.
    EXPECT_EQ(styles.m_hWndTheme, nullptr);
    EXPECT_EQ(styles.CloseTheme(FALSE), 0);
}

TEST_F(VisualStylesTest, MissingFunctionsDegradeQuietly) {
    CVisualStyles styles;
    // Clearing the pointers after construction imitates a theme library without these functions.
    // Each wrapper has to check its own pointer before calling through it.
    styles.m_pfnIsAppThemed = nullptr;
    styles.m_pfnOpenThemeData = nullptr;
    styles.m_pfnDrawThemeBackground = nullptr;
    EXPECT_FALSE(styles.AppThemed());
    EXPECT_EQ(styles.OpenTheme(hWnd, u"COMBOBOX"), nullptr);
    CItemCanvas canvas;
    RECT rc = {0, 0, 17, 18};
    // The fallback result 1 is S_FALSE, which SUCCEEDED accepts, so a caller has to compare with
    // S_OK to learn whether anything was drawn.
    EXPECT_EQ(styles.DrawBackground(canvas.dc(), 1, 1, &rc, nullptr), 1);
}

TEST_F(VisualStylesTest, AnInstanceThatFoundTheLibraryLoadedLeavesItLoaded) {
    { CVisualStyles first; }
    { CVisualStyles second; }
    // Each instance above is destroyed at its closing brace, before this check. GetModuleHandleW
    // adds no reference, so asking does not itself keep the library loaded.
    EXPECT_NE(::GetModuleHandleW(u"uxtheme.dll"), nullptr);
}

} // namespace
