// Properties: the sheet works on copies; only OK writes entries and style settings back, and
// records the font size for the host's current breakpoint.
#include "tests/support/win32ui/WineGTest.h"

#include "EditorFixtures.h"
#include "core/OrlenthExtension.h"
#include "res/resource.h"
#include "tests/support/win32ui/UiScript.h"

using Rows = std::vector<std::u16string>;

namespace {

// Each test gets a fresh object filled with distinct values, so a setting that is lost, reset or
// swapped on its way through the sheet shows up as a mismatch.
struct PropertiesTest : ::testing::Test {
    COrlenthExtension object;
    fixtures::HostWindow host;
    PropertiesTest() {
        object.m_items = fixtures::SampleMenu();
        object.m_nFontSize = 13;
        object.m_nReserved1 = 77;
        object.m_clrDropdownShadow = 0x123456;
        object.m_strTitle = u"Navigation";
        // This number, as text, is the key in m_mapBreakpoints: after OK the map holds "2" ->
        // "13", the font size set above.
        object.m_nCurrentBreakpoint = 2;
    }

    // Runs the sheet over the fixture's object and checks that the host window owns it before the
    // script starts. The script has to end by clicking OK or Cancel, which decides whether the
    // edits reach the object.
    void Edit(const std::function<void(HWND, HWND)>& script) {
        fixtures::RunProperties(object, host.hWnd, [&](HWND hSheet, HWND hPage) {
            EXPECT_EQ(::GetWindow(hSheet, GW_OWNER), host.hWnd);
            script(hSheet, hPage);
        });
    }
};

TEST_F(PropertiesTest, CancelLeavesEntriesAndSettingsAsTheyWere) {
    Edit([](HWND hSheet, HWND hPage) {
        ui::SelectRow(hPage, IDC_ITEM_LIST, 0);
        ui::Click(hPage, IDC_REMOVE_ITEM);
        ui::ClickAndGoOn(hSheet, IDCANCEL);
    });
    CMenuItemArray expected = fixtures::SampleMenu();
    EXPECT_TRUE(MenuItemArraysEqual(object.m_items, expected));
    CString value;
    // A cancelled sheet must not record a font size either, so the key is still missing.
    EXPECT_FALSE(object.m_mapBreakpoints.Lookup(u"2", value));
}

TEST_F(PropertiesTest, OkWritesTheEntriesBackAndRecordsTheFontSize) {
    Edit([](HWND hSheet, HWND hPage) {
        // Row 2 is CONTACT US; moving it up swaps it with ABOUT, giving HOME, CONTACT US, ABOUT.
        ui::SelectRow(hPage, IDC_ITEM_LIST, 2);
        ui::Click(hPage, IDC_MOVE_UP);
        ui::ClickAndGoOn(hSheet, IDOK);
    });
    EXPECT_EQ(fixtures::Texts(object.m_items), (Rows{u"HOME", u"CONTACT US", u"ABOUT"}));
    // ABOUT is now at index 2 and must have brought its two children along.
    EXPECT_EQ(object.m_items[2].m_children.GetSize(), 2);
    // The Style page was never opened: its members went back as they came.
    EXPECT_EQ(object.m_nFontSize, 13);
    EXPECT_EQ(object.m_nReserved1, 77);
    EXPECT_EQ(object.m_clrDropdownShadow, 0x123456u);
    EXPECT_EQ(object.m_strTitle, CString(u"Navigation"));
    CString value;
    ASSERT_TRUE(object.m_mapBreakpoints.Lookup(u"2", value));
    EXPECT_EQ(value, CString(u"13"));
}

TEST_F(PropertiesTest, OpeningTheStylePageKeepsItsSettings) {
    Edit([](HWND hSheet, HWND) {
        ::SendMessageW(hSheet, PSM_SETCURSEL, 1, 0);
        // Makes sure the page really was switched; otherwise OK would only repeat the case where
        // Style was never opened.
        EXPECT_EQ(ui::Text(ui::CurrentPage(hSheet)), u"Style");
        ui::ClickAndGoOn(hSheet, IDOK);
    });
    EXPECT_EQ(object.m_nFontSize, 13);
    EXPECT_EQ(object.m_nReserved1, 77);
    EXPECT_EQ(object.m_clrDropdownShadow, 0x123456u);
    EXPECT_EQ(fixtures::Texts(object.m_items), (Rows{u"HOME", u"ABOUT", u"CONTACT US"}));
}

TEST_F(PropertiesTest, AnEmptyMenuOpensEmptyAndStaysEmpty) {
    // Drops the sample entries that the constructor put in.
    object.m_items.SetSize(0);
    Edit([](HWND hSheet, HWND hPage) {
        EXPECT_TRUE(ui::ListBoxRows(hPage, IDC_ITEM_LIST).empty());
        ui::ClickAndGoOn(hSheet, IDOK);
    });
    EXPECT_EQ(object.m_items.GetSize(), 0);
}

TEST_F(PropertiesTest, TheSheetHasHelpAndNoApplyButton) {
    Edit([](HWND hSheet, HWND) {
        EXPECT_TRUE(::IsWindowVisible(ui::Item(hSheet, IDHELP)));
        HWND hApply = ::GetDlgItem(hSheet, 0x3021);
        // GetDlgItem gives null for a missing control, so an absent button passes as well as a
        // hidden one.
        EXPECT_TRUE(hApply == nullptr || !::IsWindowVisible(hApply));
        ui::ClickAndGoOn(hSheet, IDCANCEL);
    });
}

} // namespace
