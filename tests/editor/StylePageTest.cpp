// The Style page driven through the editor's sheet: what it shows for the settings it is given,
// and which settings come back after OK.
#include "WineGTest.h"

#include <afxdlgs.h>

#include "EditorFixtures.h"
#include "UiScript.h"
#include "core/OrlenthExtension.h"
#include "res/resource.h"

using Items = std::vector<std::u16string>;

namespace {

struct StylePageTest : ::testing::Test {
    COrlenthExtension object;
    HWND hParent = ::CreateWindowExW(0, u"STATIC", u"Host", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                                     nullptr, nullptr, nullptr, nullptr);
    ~StylePageTest() override { ::DestroyWindow(hParent); }

    // Runs the sheet with the Style page on top; the script gets the sheet and the page.
    void Edit(const std::function<void(HWND, HWND)>& script) {
        fixtures::RunProperties(object, hParent, [&](HWND hSheet, HWND) {
            ::SendMessageW(hSheet, PSM_SETCURSEL, 1, 0);
            HWND hPage = ui::CurrentPage(hSheet);
            ASSERT_EQ(ui::Text(hPage), u"Style");
            script(hSheet, hPage);
        });
    }
};

std::u16string Selected(HWND hPage, int nID) {
    int nIndex = ui::ComboSelection(hPage, nID);
    return nIndex < 0 ? u"(none)" : ui::ComboItems(hPage, nID)[static_cast<size_t>(nIndex)];
}

std::u16string BoxText(HWND hPage, int nID) {
    return ui::Text(ui::Item(hPage, nID));
}

TEST_F(StylePageTest, ShowsTheDefaults) {
    Edit([](HWND hSheet, HWND hPage) {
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
            EXPECT_EQ(BoxText(hPage, box.nID), box.text) << box.nID;
        }
        EXPECT_EQ(::SendMessageW(ui::Item(hPage, IDC_FIXED_POSITION), BM_GETCHECK, 0, 0),
                  BST_CHECKED);
        ui::ClickAndGoOn(hSheet, IDOK);
    });
}

TEST_F(StylePageTest, ListsHoldTheirItemsInOrder) {
    Edit([](HWND hSheet, HWND hPage) {
        EXPECT_EQ(ui::ComboItems(hPage, IDC_FONT_STYLE),
                  (Items{u"normal", u"italic", u"bold", u"bold italic"}));
        EXPECT_EQ(ui::ComboItems(hPage, IDC_MENU_MODE),
                  (Items{u"default", u"slide from left", u"panel"}));
        EXPECT_EQ(ui::ComboItems(hPage, IDC_FULL_WIDTH), (Items{u"false", u"true"}));
        EXPECT_EQ(ui::ComboItems(hPage, IDC_TOGGLE_POSITION), (Items{u"left", u"right"}));
        EXPECT_EQ(ui::ComboItems(hPage, IDC_TEXT_ALIGN), (Items{u"left", u"center", u"right"}));
        EXPECT_EQ(ui::ComboItems(hPage, IDC_FONT_SIZE),
                  (Items{u"6",  u"7",  u"8",  u"9",  u"10", u"11", u"12", u"13", u"14",
                         u"15", u"16", u"18", u"20", u"22", u"24", u"26", u"28", u"32",
                         u"36", u"40", u"48", u"56", u"64", u"72", u"80", u"96"}));
        Items fonts = ui::ComboItems(hPage, IDC_FONT_NAME);
        EXPECT_TRUE(std::is_sorted(fonts.begin(), fonts.end(), [](const auto& a, const auto& b) {
            return CString(a.c_str()).CompareNoCase(b.c_str()) < 0;
        }));
        EXPECT_NE(std::find(fonts.begin(), fonts.end(), u"Liberation Sans"), fonts.end());
        ui::ClickAndGoOn(hSheet, IDCANCEL);
    });
}

} // namespace
