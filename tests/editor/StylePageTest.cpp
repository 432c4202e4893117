// The Style page driven through the editor's sheet: what it shows for the settings it is given,
// and which settings come back after OK.
#include "tests/support/win32ui/WineGTest.h"

#include <afxdlgs.h>

#include "EditorFixtures.h"
#include "controls/ColorPicker.h"
#include "core/OrlenthExtension.h"
#include "res/resource.h"
#include "tests/support/win32ui/UiScript.h"
#include "tools/windriver/ColourPopup.h"

#include <chrono>
#include <stdexcept>
#include <thread>

using Items = std::vector<std::u16string>;

namespace {

// Runs the real property sheet over a COrlenthExtension and checks both directions: settings to
// controls, and controls back to settings. A test sets fields on the shared object, calls Edit
// with a script that reads or works the controls, and looks at the object again afterwards. Each
// script ends by clicking OK or Cancel, since Edit comes back only when the sheet is closed. The
// object lives as long as the test, so a second Edit starts from what the first one stored. The
// free helpers read combos, boxes and swatches, and work the colour popups and spins.
struct StylePageTest : ::testing::Test {
    COrlenthExtension object;
    fixtures::HostWindow host;

    // Runs the sheet with the Style page on top; the script gets the sheet and the page.
    void Edit(const std::function<void(HWND, HWND)>& script) {
        // The page index counts from 0, so 1 is the second page. The title check leaves the lambda
        // when it fails, so a script never runs against the wrong page.
        fixtures::RunProperties(object, host.hWnd, [&](HWND hSheet, HWND) {
            ::SendMessageW(hSheet, PSM_SETCURSEL, 1, 0);
            HWND hPage = ui::CurrentPage(hSheet);
            ASSERT_EQ(ui::Text(hPage), u"Style");
            script(hSheet, hPage);
        });
    }
};

std::u16string Selected(HWND hPage, int nID) {
    int nIndex = ui::ComboSelection(hPage, nID);
    // No selection is a negative index, which must be caught before the cast to size_t would turn
    // it into a huge subscript.
    return nIndex < 0 ? u"(none)" : ui::ComboItems(hPage, nID)[static_cast<size_t>(nIndex)];
}

std::u16string BoxText(HWND hPage, int nID) {
    return ui::Text(ui::Item(hPage, nID));
}

// The colour a picker shows: a pixel of its swatch, just right of the frame on the left.
COLORREF SwatchPixel(HWND hPicker) {
    ::RedrawWindow(hPicker, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT rc{};
    ::GetClientRect(hPicker, &rc);
    HDC hDC = ::GetDC(hPicker);
    // The point is 6 pixels in and halfway down. The forced repaint above makes the swatch current
    // before it is read.
    COLORREF cr = ::GetPixel(hDC, 6, rc.bottom / 2);
    ::ReleaseDC(hPicker, hDC);
    return cr;
}

// The pixel is read back from the X server, which on a busy machine can lag the paint: look
// again for a while before taking what is there as the swatch's colour.
COLORREF SwatchColor(HWND hPage, int nID, COLORREF crExpected) {
    HWND hPicker = ui::Item(hPage, nID);
    COLORREF cr = SwatchPixel(hPicker);
    // Up to 40 more looks, 50 ms apart, give the paint about two seconds. On a mismatch the last
    // pixel read is returned, so the caller's message shows the colour really found.
    for (int nTry = 0; cr != crExpected && nTry < 40; ++nTry) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        cr = SwatchPixel(hPicker);
    }
    return cr;
}

std::u16string Decimal(int n) {
    std::string text = std::to_string(n);
    // Widening char by char is enough here, because to_string gives only ASCII digits and perhaps
    // a minus sign.
    return {text.begin(), text.end()};
}

// The window with the keyboard focus on the thread of hWnd.
HWND FocusOf(HWND hWnd) {
    GUITHREADINFO info{};
    // GetGUIThreadInfo fails unless the size is filled in first. It is used because GetFocus
    // answers only for the calling thread's own queue.
    info.cbSize = sizeof(info);
    ::GetGUIThreadInfo(::GetWindowThreadProcessId(hWnd, nullptr), &info);
    return info.hwndFocus;
}

// Clicks a picker and answers the popup it opened.
HWND OpenPopup(HWND hPage, int nID) {
    ui::Click(hPage, nID);
    DWORD dwThread = ::GetWindowThreadProcessId(hPage, nullptr);
    // Polls 500 times at 10 ms, about five seconds, for a popup on the page's thread. The search
    // is by thread and not by picker, so an earlier popup must be gone before the next one is
    // opened.
    for (int i = 0; i < 500; ++i) {
        if (HWND hPopup = windriver::FindColourPopup(dwThread)) {
            return hPopup;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Throwing leaves the whole script at once, where a null handle would let the following steps
    // carry on without a popup.
    throw std::runtime_error("picker " + std::to_string(nID) + " opened no popup");
}

// In an open popup: the pointer onto the choice, then Enter, as a user would.
void Choose(HWND hPopup, const std::u16string& name) {
    POINT pt{};
    // The name is turned into a point inside the popup, so the choice is made through its mouse
    // handling. Posted messages keep their order: the move marks the cell before Enter takes it.
    if (!windriver::ColourChoicePoint(hPopup, name, &pt)) {
        throw std::runtime_error("the popup offers no such colour");
    }
    ::PostMessageW(hPopup, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    ::PostMessageW(hPopup, WM_KEYDOWN, VK_RETURN, 0);
    // Waiting here keeps the next OpenPopup from finding this popup again.
    ui::WaitUntilGone(hPopup);
}

// Closes the popup by Escape, without choosing, and waits for the same reason as Choose.
void Dismiss(HWND hPopup) {
    ::PostMessageW(hPopup, WM_KEYDOWN, VK_ESCAPE, 0);
    ui::WaitUntilGone(hPopup);
}

// Clicks on the upper or lower arrow of a spin control.
void ClickSpin(HWND hPage, int nID, bool bUp, int nTimes) {
    HWND hSpin = ui::Item(hPage, nID);
    RECT rc{};
    ::GetClientRect(hSpin, &rc);
    // Aims at the middle of one half: in a spin 20 pixels high, y is 5 for the upper arrow and 15
    // for the lower.
    LPARAM point = MAKELPARAM(rc.right / 2, bUp ? rc.bottom / 4 : rc.bottom * 3 / 4);
    // The messages are sent, not posted, so all the clicks have been handled when the caller reads
    // the box.
    for (int i = 0; i < nTimes; ++i) {
        ::SendMessageW(hSpin, WM_LBUTTONDOWN, MK_LBUTTON, point);
        ::SendMessageW(hSpin, WM_LBUTTONUP, 0, point);
    }
}

TEST_F(StylePageTest, ShowsTheDefaults) {
    Edit([](HWND hSheet, HWND hPage) {
        // Only the first five characters count, so any face whose name begins with Arial passes.
        EXPECT_EQ(Selected(hPage, IDC_FONT_NAME).substr(0, 5), u"Arial");
        EXPECT_EQ(Selected(hPage, IDC_FONT_SIZE), u"10");
        EXPECT_EQ(Selected(hPage, IDC_FONT_STYLE), u"normal");
        EXPECT_EQ(Selected(hPage, IDC_MENU_MODE), u"slide from left");
        EXPECT_EQ(Selected(hPage, IDC_FULL_WIDTH), u"true");
        EXPECT_EQ(Selected(hPage, IDC_TOGGLE_POSITION), u"left");
        EXPECT_EQ(Selected(hPage, IDC_TEXT_ALIGN), u"left");
        EXPECT_EQ(BoxText(hPage, IDC_TITLE), u"Menu");
        struct Box {
            int nID;
            const char16_t* text;
        };
        for (Box box :
             {Box{IDC_BREAKPOINT, u"480"}, Box{IDC_MAX_HEIGHT, u"340"}, Box{IDC_ICON_SIZE, u"16"},
              Box{IDC_ICON_OFFSET, u"0"}, Box{IDC_PADDING_LEFT, u"15"},
              Box{IDC_PADDING_RIGHT, u"15"}, Box{IDC_PADDING_TOP, u"15"},
              Box{IDC_PADDING_BOTTOM, u"15"}, Box{IDC_ARROW_OFFSET, u"4"},
              Box{IDC_BORDER_RADIUS, u"0"}, Box{IDC_DROPDOWN_PADDING_LEFT, u"20"},
              Box{IDC_DROPDOWN_PADDING_RIGHT, u"20"}, Box{IDC_DROPDOWN_PADDING_TOP, u"3"},
              Box{IDC_DROPDOWN_PADDING_BOTTOM, u"3"}, Box{IDC_DROPDOWN_BORDER_RADIUS, u"0"}}) {
            // The control's ID goes into the message, as the line is the same for every box in the
            // loop.
            EXPECT_EQ(BoxText(hPage, box.nID), box.text) << box.nID;
        }
        EXPECT_EQ(::SendMessageW(ui::Item(hPage, IDC_FIXED_POSITION), BM_GETCHECK, 0, 0),
                  BST_CHECKED);
        struct Swatch {
            int nID;
            COLORREF cr;
        };
        // COLORREF holds its bytes as 0x00BBGGRR. These defaults are all greys, which read the
        // same in either order, so swapped red and blue would not show here; the named colours in
        // EveryControlWritesItsOwnSetting cover that.
        for (Swatch swatch :
             {Swatch{IDC_CLR_TEXT, 0x777777}, Swatch{IDC_CLR_TEXT_HOVER, 0xFFFFFF},
              Swatch{IDC_CLR_TEXT_ACTIVE, 0xFFFFFF}, Swatch{IDC_CLR_BACKGROUND, 0x222222},
              Swatch{IDC_CLR_BACKGROUND_HOVER, 0x222222},
              Swatch{IDC_CLR_BACKGROUND_ACTIVE, 0x080808}, Swatch{IDC_CLR_BORDER, 0xE5E5E5},
              Swatch{IDC_CLR_BORDER_HOVER, 0xE5E5E5}, Swatch{IDC_CLR_BORDER_ACTIVE, 0xE5E5E5},
              Swatch{IDC_CLR_DROPDOWN_TEXT, 0x777777},
              Swatch{IDC_CLR_DROPDOWN_BACKGROUND, 0x222222},
              Swatch{IDC_CLR_DROPDOWN_TEXT_HOVER, 0xFFFFFF},
              Swatch{IDC_CLR_DROPDOWN_BACKGROUND_HOVER, 0x222222},
              Swatch{IDC_CLR_DROPDOWN_BORDER, 0xFFFFFF},
              Swatch{IDC_CLR_DROPDOWN_SHADOW, 0x000000}}) {
            EXPECT_EQ(SwatchColor(hPage, swatch.nID, swatch.cr), swatch.cr) << swatch.nID;
        }
        ui::ClickAndGoOn(hSheet, IDOK);
    });
}

TEST_F(StylePageTest, ListsHoldTheirItemsInOrder) {
    Edit([](HWND hSheet, HWND hPage) {
        // The order matters because these lists store the item's index: "bold italic" is 3,
        // "panel" is 2 and "false" is 0. Moving an item would change the meaning of settings
        // already saved.
        EXPECT_EQ(ui::ComboItems(hPage, IDC_FONT_STYLE),
                  (Items{u"normal", u"italic", u"bold", u"bold italic"}));
        EXPECT_EQ(ui::ComboItems(hPage, IDC_MENU_MODE),
                  (Items{u"default", u"slide from left", u"panel"}));
        EXPECT_EQ(ui::ComboItems(hPage, IDC_FULL_WIDTH), (Items{u"false", u"true"}));
        EXPECT_EQ(ui::ComboItems(hPage, IDC_TOGGLE_POSITION), (Items{u"left", u"right"}));
        EXPECT_EQ(ui::ComboItems(hPage, IDC_TEXT_ALIGN), (Items{u"left", u"center", u"right"}));
        // Here the number itself is stored, not its place in the list: index 12 is "20", and 20 is
        // what the setting receives.
        EXPECT_EQ(ui::ComboItems(hPage, IDC_FONT_SIZE),
                  (Items{u"6",  u"7",  u"8",  u"9",  u"10", u"11", u"12", u"13", u"14",
                         u"15", u"16", u"18", u"20", u"22", u"24", u"26", u"28", u"32",
                         u"36", u"40", u"48", u"56", u"64", u"72", u"80", u"96"}));
        Items fonts = ui::ComboItems(hPage, IDC_FONT_NAME);
        // Sorting has to ignore case. The comparison is strict, as is_sorted requires, so names
        // that compare equal may stand next to each other.
        EXPECT_TRUE(std::is_sorted(fonts.begin(), fonts.end(), [](const auto& a, const auto& b) {
            return CString(a.c_str()).CompareNoCase(b.c_str()) < 0;
        }));
        EXPECT_NE(std::find(fonts.begin(), fonts.end(), u"Liberation Sans"), fonts.end());
        ui::ClickAndGoOn(hSheet, IDCANCEL);
    });
}

TEST_F(StylePageTest, OkWithNothingChangedKeepsEverySetting) {
    // Values off the defaults, transparent ones among them, so that a setting the page loses or
    // swaps shows.
    object.m_clrBackground = CLR_PICKER_TRANSPARENT;
    object.m_clrDropdownShadow = CLR_PICKER_TRANSPARENT;
    object.m_clrBorderHover = 0x010203;
    object.m_nDropdownBorderRadius = 7;
    // The defaults test finds this box checked, so 0 is the value that would reveal a lost
    // setting.
    object.m_bFixedPosition = 0;
    object.m_nReserved1 = 44;
    object.m_nMode = 2;
    object.m_nTextAlign = 1;
    object.m_strTitle = u"Navigation";
    CMemFile before;
    {
        // The inner block ends the archive's life before the file is used: its destructor flushes
        // the buffer, and without that the file could be short.
        CArchive ar(&before, CArchive::store);
        object.Serialize(ar);
    }
    Edit([](HWND hSheet, HWND hPage) {
        // A transparent colour has no pixel value of its own; the swatch shows the button face
        // colour for it.
        EXPECT_EQ(SwatchColor(hPage, IDC_CLR_BACKGROUND, ::GetSysColor(COLOR_BTNFACE)),
                  ::GetSysColor(COLOR_BTNFACE));
        for (int nID :
             {IDC_DROPDOWN_BORDER_RADIUS, IDC_DROPDOWN_BORDER_RADIUS_SPIN, IDC_FIXED_POSITION}) {
            // Hidden controls still take part: the radius box is out of sight yet holds 7, and
            // that 7 has to come back after OK.
            EXPECT_FALSE(::IsWindowVisible(ui::Item(hPage, nID))) << nID;
        }
        EXPECT_EQ(BoxText(hPage, IDC_DROPDOWN_BORDER_RADIUS), u"7");
        ui::ClickAndGoOn(hSheet, IDOK);
    });
    CMemFile after;
    {
        CArchive ar(&after, CArchive::store);
        object.Serialize(ar);
    }
    // Stops here on a difference, since both buffers below are sized from the first file.
    ASSERT_EQ(after.GetLength(), before.GetLength());
    std::vector<BYTE> a(static_cast<size_t>(before.GetLength())), b(a.size());
    // Writing left both positions at the end, where a read would return nothing.
    before.SeekToBegin();
    after.SeekToBegin();
    before.Read(a.data(), static_cast<UINT>(a.size()));
    after.Read(b.data(), static_cast<UINT>(b.size()));
    // Comparing the serialized bytes covers every setting that is stored, including those no line
    // here names.
    EXPECT_EQ(a, b);
}

TEST_F(StylePageTest, ASizeNotOfferedShowsNoneAndStaysUntilOneIsPicked) {
    // 17 falls in the gap between the offered 16 and 18.
    object.m_nFontSize = 17;
    Edit([](HWND hSheet, HWND hPage) {
        EXPECT_EQ(ui::ComboSelection(hPage, IDC_FONT_SIZE), CB_ERR);
        ui::ClickAndGoOn(hSheet, IDOK);
    });
    EXPECT_EQ(object.m_nFontSize, 17);

    Edit([](HWND hSheet, HWND hPage) {
        // The object still holds 17, so this run starts with no selection and the pick alone
        // accounts for the change.
        ui::PickItem(hPage, IDC_FONT_SIZE, 12); // "20"
        ui::ClickAndGoOn(hSheet, IDOK);
    });
    EXPECT_EQ(object.m_nFontSize, 20);
    CString value;
    // A picked size is also kept as text in the breakpoint map under the key "-1", so the field
    // and the map entry must agree.
    ASSERT_TRUE(object.m_mapBreakpoints.Lookup(u"-1", value));
    EXPECT_EQ(value, CString(u"20"));
}

// The stored name selects the first face it begins, in any case; a face that is not installed
// selects Arial; neither changes the stored name until the user picks a face.
TEST_F(StylePageTest, FontSelectionKeepsTheStoredName) {
    struct Case {
        const char16_t* stored;
        const char16_t* shown;
    };
    // "liberation s" begins both Liberation Sans and Liberation Serif; the list is sorted, so Sans
    // comes first and is selected. The third case shows that a full name reaches the later face.
    for (Case c :
         {Case{u"No Such Font Anywhere", u"Arial"}, Case{u"liberation s", u"Liberation Sans"},
          Case{u"Liberation Serif", u"Liberation Serif"}}) {
        object.m_strFontName = c.stored;
        Edit([&](HWND hSheet, HWND hPage) {
            EXPECT_EQ(Selected(hPage, IDC_FONT_NAME), c.shown);
            ui::ClickAndGoOn(hSheet, IDOK);
        });
        // Compared with the stored spelling and not the shown one: "liberation s" must come back
        // in lower case and uncompleted.
        EXPECT_EQ(object.m_strFontName, CString(c.stored));
    }
    Edit([](HWND hSheet, HWND hPage) {
        Items fonts = ui::ComboItems(hPage, IDC_FONT_NAME);
        auto it = std::find(fonts.begin(), fonts.end(), u"FontAwesome");
        // Without a match the iterator is the end, and its distance would be an index past the
        // last item.
        ASSERT_NE(it, fonts.end());
        ui::PickItem(hPage, IDC_FONT_NAME, static_cast<int>(it - fonts.begin()));
        ui::ClickAndGoOn(hSheet, IDOK);
    });
    EXPECT_EQ(object.m_strFontName, CString(u"FontAwesome"));
}

TEST_F(StylePageTest, OnlyTheBackgroundsAndTheShadowOfferTransparent) {
    Edit([](HWND hSheet, HWND hPage) {
        // Collected in the order the pickers are probed, so the expected list below has to follow
        // that same order.
        std::vector<int> offering;
        for (int nID :
             {IDC_CLR_BACKGROUND, IDC_CLR_BACKGROUND_HOVER, IDC_CLR_BACKGROUND_ACTIVE, IDC_CLR_TEXT,
              IDC_CLR_TEXT_HOVER, IDC_CLR_TEXT_ACTIVE, IDC_CLR_BORDER, IDC_CLR_BORDER_HOVER,
              IDC_CLR_BORDER_ACTIVE, IDC_CLR_DROPDOWN_BACKGROUND, IDC_CLR_DROPDOWN_BACKGROUND_HOVER,
              IDC_CLR_DROPDOWN_TEXT, IDC_CLR_DROPDOWN_TEXT_HOVER, IDC_CLR_DROPDOWN_BORDER,
              IDC_CLR_DROPDOWN_SHADOW}) {
            HWND hPopup = OpenPopup(hPage, nID);
            POINT pt{};
            // The lookup serves only as a question here: it answers false when the popup has no
            // such choice, and the point goes unused.
            if (windriver::ColourChoicePoint(hPopup, u"transparent", &pt)) {
                offering.push_back(nID);
            }
            Dismiss(hPopup);
        }
        EXPECT_EQ(offering,
                  (std::vector<int>{IDC_CLR_BACKGROUND, IDC_CLR_BACKGROUND_HOVER,
                                    IDC_CLR_BACKGROUND_ACTIVE, IDC_CLR_DROPDOWN_BACKGROUND,
                                    IDC_CLR_DROPDOWN_BACKGROUND_HOVER, IDC_CLR_DROPDOWN_SHADOW}));
        ui::ClickAndGoOn(hSheet, IDOK);
    });
}

// Each control writes its own setting: every one gets a different value.
TEST_F(StylePageTest, EveryControlWritesItsOwnSetting) {
    // A pointer to member ties each control to the field it should write, so one table drives both
    // the typing and the checking.
    struct Number {
        int nID;
        int COrlenthExtension::*pField;
    };
    // The 14 rows receive 21 to 34 in table order: the icon size gets 21, the bottom dropdown
    // padding 34. None of these is a default of its box, so a control that writes nothing is
    // noticed as well as two that are swapped.
    const Number numbers[] = {
        {IDC_ICON_SIZE, &COrlenthExtension::m_nIconSize},
        {IDC_ICON_OFFSET, &COrlenthExtension::m_nIconOffset},
        {IDC_BREAKPOINT, &COrlenthExtension::m_nBreakpoint},
        {IDC_MAX_HEIGHT, &COrlenthExtension::m_nMaxHeight},
        {IDC_PADDING_LEFT, &COrlenthExtension::m_nPaddingLeft},
        {IDC_PADDING_RIGHT, &COrlenthExtension::m_nPaddingRight},
        {IDC_PADDING_TOP, &COrlenthExtension::m_nPaddingTop},
        {IDC_PADDING_BOTTOM, &COrlenthExtension::m_nPaddingBottom},
        {IDC_ARROW_OFFSET, &COrlenthExtension::m_nArrowOffset},
        {IDC_BORDER_RADIUS, &COrlenthExtension::m_nBorderRadius},
        {IDC_DROPDOWN_PADDING_LEFT, &COrlenthExtension::m_nDropdownPaddingLeft},
        {IDC_DROPDOWN_PADDING_RIGHT, &COrlenthExtension::m_nDropdownPaddingRight},
        {IDC_DROPDOWN_PADDING_TOP, &COrlenthExtension::m_nDropdownPaddingTop},
        {IDC_DROPDOWN_PADDING_BOTTOM, &COrlenthExtension::m_nDropdownPaddingBottom},
    };
    // The index serves twice, as the item to pick and as the value expected in the field.
    struct List {
        int nID;
        int nIndex;
        int COrlenthExtension::*pField;
    };
    // Each index differs from the default selection. The menu mode and the text alignment both use
    // 2, so these rows do not tell those two apart by value alone.
    const List lists[] = {
        {IDC_FONT_STYLE, 3, &COrlenthExtension::m_nFontStyle},
        {IDC_MENU_MODE, 2, &COrlenthExtension::m_nMode},
        {IDC_FULL_WIDTH, 0, &COrlenthExtension::m_bFullWidth},
        {IDC_TOGGLE_POSITION, 1, &COrlenthExtension::m_nTogglePosition},
        {IDC_TEXT_ALIGN, 2, &COrlenthExtension::m_nTextAlign},
    };
    struct Colour {
        int nID;
        const char16_t* name;
        COLORREF cr;
        COLORREF COrlenthExtension::*pField;
    };
    // Values are in COLORREF order, blue first: Dark Orange, 0x008CFF, has red FF, green 8C and
    // blue 00. The name picks the cell and the number checks the field, so a wrong entry in the
    // colour table shows too.
    const Colour colours[] = {
        {IDC_CLR_BACKGROUND, u"Red", 0x0000FF, &COrlenthExtension::m_clrBackground},
        {IDC_CLR_BACKGROUND_HOVER, u"transparent", CLR_PICKER_TRANSPARENT,
         &COrlenthExtension::m_clrBackgroundHover},
        {IDC_CLR_BACKGROUND_ACTIVE, u"Navy", 0x800000, &COrlenthExtension::m_clrBackgroundActive},
        {IDC_CLR_TEXT, u"Dark Orange", 0x008CFF, &COrlenthExtension::m_clrText},
        {IDC_CLR_TEXT_HOVER, u"Gold", 0x00D7FF, &COrlenthExtension::m_clrTextHover},
        {IDC_CLR_TEXT_ACTIVE, u"Teal", 0x808000, &COrlenthExtension::m_clrTextActive},
        {IDC_CLR_BORDER, u"Indigo", 0x82004B, &COrlenthExtension::m_clrBorder},
        {IDC_CLR_BORDER_HOVER, u"Khaki", 0x8CE6F0, &COrlenthExtension::m_clrBorderHover},
        {IDC_CLR_BORDER_ACTIVE, u"Olive", 0x008080, &COrlenthExtension::m_clrBorderActive},
        {IDC_CLR_DROPDOWN_BACKGROUND, u"Fuchsia", 0xFE00FE,
         &COrlenthExtension::m_clrDropdownBackground},
        {IDC_CLR_DROPDOWN_BACKGROUND_HOVER, u"Aqua", 0xFEFE00,
         &COrlenthExtension::m_clrDropdownBackgroundHover},
        {IDC_CLR_DROPDOWN_TEXT, u"Tomato", 0x4763FF, &COrlenthExtension::m_clrDropdownText},
        {IDC_CLR_DROPDOWN_TEXT_HOVER, u"Plum", 0xDDA0DD,
         &COrlenthExtension::m_clrDropdownTextHover},
        {IDC_CLR_DROPDOWN_BORDER, u"Sienna", 0x2D52A0, &COrlenthExtension::m_clrDropdownBorder},
        {IDC_CLR_DROPDOWN_SHADOW, u"transparent", CLR_PICKER_TRANSPARENT,
         &COrlenthExtension::m_clrDropdownShadow},
    };
    Edit([&](HWND hSheet, HWND hPage) {
        int nValue = 21;
        for (const Number& number : numbers) {
            ui::Type(hPage, number.nID, Decimal(nValue++));
        }
        for (const List& list : lists) {
            ui::PickItem(hPage, list.nID, list.nIndex);
        }
        for (const Colour& colour : colours) {
            // Choose returns only when its popup has gone, which makes it right to open the next
            // picker at once.
            Choose(OpenPopup(hPage, colour.nID), colour.name);
        }
        ui::Type(hPage, IDC_TITLE, u"Navigation");
        ui::ClickAndGoOn(hSheet, IDOK);
    });
    // Starts again from 21 and walks the table in the same order as the typing loop; the two must
    // stay in step.
    int nValue = 21;
    for (const Number& number : numbers) {
        EXPECT_EQ(object.*number.pField, nValue++) << number.nID;
    }
    for (const List& list : lists) {
        EXPECT_EQ(object.*list.pField, list.nIndex) << list.nID;
    }
    for (const Colour& colour : colours) {
        EXPECT_EQ(object.*colour.pField, colour.cr) << colour.nID;
    }
    EXPECT_EQ(object.m_strTitle, CString(u"Navigation"));
}

// The arrows stop at 99, or 9999 for the maximum height; typed values are kept as they are.
TEST_F(StylePageTest, SpinsStopAtTheirLimitsWhileTypedValuesStay) {
    Edit([](HWND hSheet, HWND hPage) {
        // The text in below is one step under limit, the highest value the arrows may reach.
        struct Spin {
            int nBox;
            int nSpin;
            const char16_t* below;
            const char16_t* limit;
        };
        for (Spin spin :
             {Spin{IDC_MAX_HEIGHT, IDC_MAX_HEIGHT_SPIN, u"9998", u"9999"},
              Spin{IDC_ICON_SIZE, IDC_ICON_SIZE_SPIN, u"98", u"99"},
              Spin{IDC_ICON_OFFSET, IDC_ICON_OFFSET_SPIN, u"98", u"99"},
              Spin{IDC_PADDING_LEFT, IDC_PADDING_LEFT_SPIN, u"98", u"99"},
              Spin{IDC_PADDING_RIGHT, IDC_PADDING_RIGHT_SPIN, u"98", u"99"},
              Spin{IDC_PADDING_TOP, IDC_PADDING_TOP_SPIN, u"98", u"99"},
              Spin{IDC_PADDING_BOTTOM, IDC_PADDING_BOTTOM_SPIN, u"98", u"99"},
              Spin{IDC_ARROW_OFFSET, IDC_ARROW_OFFSET_SPIN, u"98", u"99"},
              Spin{IDC_BORDER_RADIUS, IDC_BORDER_RADIUS_SPIN, u"98", u"99"},
              Spin{IDC_DROPDOWN_PADDING_LEFT, IDC_DROPDOWN_PADDING_LEFT_SPIN, u"98", u"99"},
              Spin{IDC_DROPDOWN_PADDING_RIGHT, IDC_DROPDOWN_PADDING_RIGHT_SPIN, u"98", u"99"},
              Spin{IDC_DROPDOWN_PADDING_TOP, IDC_DROPDOWN_PADDING_TOP_SPIN, u"98", u"99"},
              Spin{IDC_DROPDOWN_PADDING_BOTTOM, IDC_DROPDOWN_PADDING_BOTTOM_SPIN, u"98", u"99"}}) {
            // Each spin follows its box in the tab order and took it as its buddy.
            HWND hBox = ui::Item(hPage, spin.nBox);
            // GW_HWNDNEXT gives the next sibling in Z order, which is the order a dialog tabs
            // through. A control inserted between a box and its spin breaks this check.
            EXPECT_EQ(::GetWindow(hBox, GW_HWNDNEXT), ui::Item(hPage, spin.nSpin)) << spin.nBox;
            EXPECT_EQ(::SendMessageW(ui::Item(hPage, spin.nSpin), UDM_GETBUDDY, 0, 0),
                      reinterpret_cast<LRESULT>(hBox))
                << spin.nBox;
            // Three clicks from one step away must run into the limit: 98 goes to 99 and stays
            // there. Downwards, 1 goes to 0 and does not turn negative.
            ui::Type(hPage, spin.nBox, spin.below);
            ClickSpin(hPage, spin.nSpin, true, 3);
            EXPECT_EQ(BoxText(hPage, spin.nBox), spin.limit) << spin.nBox;
            ui::Type(hPage, spin.nBox, u"1");
            ClickSpin(hPage, spin.nSpin, false, 3);
            EXPECT_EQ(BoxText(hPage, spin.nBox), u"0") << spin.nBox;
        }
        // The Breakpoint box has no spin of its own.
        HWND hAfter = ::GetWindow(ui::Item(hPage, IDC_BREAKPOINT), GW_HWNDNEXT);
        char16_t szClass[64] = {};
        ::GetClassNameW(hAfter, szClass, 64);
        // This is the window class of the common spin control.
        EXPECT_NE(std::u16string(szClass), u"msctls_updown32");

        // Each of the next three values lies outside what the arrows allow: 120 and 12000 above
        // the upper limits, -5 below 0. The last, 100000, does not fit in 16 bits, so a shortened
        // number would show.
        ui::Type(hPage, IDC_ICON_SIZE, u"120");
        ui::Type(hPage, IDC_PADDING_LEFT, u"-5");
        ui::Type(hPage, IDC_MAX_HEIGHT, u"12000");
        ui::Type(hPage, IDC_BREAKPOINT, u"100000");
        ui::ClickAndGoOn(hSheet, IDOK);
    });
    EXPECT_EQ(object.m_nIconSize, 120);
    EXPECT_EQ(object.m_nPaddingLeft, -5);
    EXPECT_EQ(object.m_nMaxHeight, 12000);
    EXPECT_EQ(object.m_nBreakpoint, 100000);
}

// A list setting without an item of its own shows no selection and comes back as -1.
TEST_F(StylePageTest, ListSettingsWithoutTheirItemReadBackAsMinusOne) {
    // Each value misses its list: 5 is well past the three modes, 4 and 3 are the first indexes
    // past the styles and alignments, 2 is neither false nor true, and -3 is negative.
    object.m_nMode = 5;
    object.m_nFontStyle = 4;
    object.m_bFullWidth = 2;
    object.m_nTogglePosition = -3;
    object.m_nTextAlign = 3;
    Edit([](HWND hSheet, HWND hPage) {
        for (int nID :
             {IDC_MENU_MODE, IDC_FONT_STYLE, IDC_FULL_WIDTH, IDC_TOGGLE_POSITION, IDC_TEXT_ALIGN}) {
            EXPECT_EQ(ui::ComboSelection(hPage, nID), CB_ERR) << nID;
        }
        ui::ClickAndGoOn(hSheet, IDOK);
    });
    // The old value is lost merely by pressing OK, unlike a font size that is not offered, which
    // stays as it was.
    EXPECT_EQ(object.m_nMode, -1);
    EXPECT_EQ(object.m_nFontStyle, -1);
    EXPECT_EQ(object.m_bFullWidth, -1);
    EXPECT_EQ(object.m_nTogglePosition, -1);
    EXPECT_EQ(object.m_nTextAlign, -1);
}

// Text in a number box is refused with the framework's message; the sheet stays open on the page,
// at the first bad box in the order of the exchange, until the boxes hold integers.
TEST_F(StylePageTest, TextInANumberBoxKeepsTheSheetOpen) {
    Edit([](HWND hSheet, HWND hPage) {
        ui::Type(hPage, IDC_ICON_SIZE, u"big");
        // A leading digit does not help: "1x" is refused as a whole, like "big".
        ui::Type(hPage, IDC_PADDING_BOTTOM, u"1x");
        // The bottom padding comes first although the icon size was typed first. The first OK
        // stops at the padding, the second at the icon size, and the third, after the loop, closes
        // the sheet.
        for (int nFixed : {IDC_PADDING_BOTTOM, IDC_ICON_SIZE}) {
            // The click must not wait for its result, because the message box it raises is closed
            // only by the next line.
            ui::ClickAndGoOn(hSheet, IDOK);
            EXPECT_EQ(ui::DismissMessageBox(), u"Please enter an integer.");
            EXPECT_TRUE(::IsWindowVisible(hSheet));
            EXPECT_EQ(ui::CurrentPage(hSheet), hPage);
            // The focus shows which box was refused, as the message text is the same for both.
            EXPECT_EQ(::GetDlgCtrlID(FocusOf(hSheet)), nFixed);
            ui::Type(hPage, nFixed, u"8");
        }
        ui::ClickAndGoOn(hSheet, IDOK);
    });
    // The numbers typed after the refusals are what is stored; nothing of the refused text
    // remains.
    EXPECT_EQ(object.m_nPaddingBottom, 8);
    EXPECT_EQ(object.m_nIconSize, 8);
}

} // namespace
