// The General page driven through its sheet: rows, selection and the entries behind them.
#include "tests/support/win32ui/WineGTest.h"

#include "EditorFixtures.h"
#include "editor/GeneralPage.h"
#include "res/resource.h"
#include "tests/support/win32ui/UiScript.h"

using fixtures::SampleMenu;
using fixtures::Texts;
using Rows = std::vector<std::u16string>;

namespace {

// The framework constructs a new fixture for each test, so every test starts from its own page
// holding the three sample entries, and no edit carries over to the next.
struct GeneralPageTest : ::testing::Test {
    CGeneralPage page;
    GeneralPageTest() { page.m_items = SampleMenu(); }
};

// ClickAndGoOn is used in these tests for the buttons that open or close a dialog, and ui::Click
// for those that act within the open one. OK ends the modal loop, so it belongs to the first kind.
void PressOK(HWND hSheet) {
    ui::ClickAndGoOn(hSheet, IDOK);
}

// The page selects row 0 by itself when it opens. Cancel is pressed here so that the sheet's own
// result, IDCANCEL, can be checked as well.
TEST_F(GeneralPageTest, OpensWithOneRowPerEntryAndTheFirstSelected) {
    INT_PTR nResult = fixtures::RunInSheet(page, [](HWND hSheet, HWND hPage) {
        EXPECT_EQ(ui::ListBoxRows(hPage, IDC_ITEM_LIST), (Rows{u"HOME", u"ABOUT", u"CONTACT US"}));
        EXPECT_EQ(ui::ListBoxSelection(hPage, IDC_ITEM_LIST), 0);
        EXPECT_EQ(ui::Text(hPage), u"General");
        ui::ClickAndGoOn(hSheet, IDCANCEL);
    });
    EXPECT_EQ(nResult, IDCANCEL);
}

// The list is emptied before the sheet is built, so the page opens with no row to select and
// reports LB_ERR. Each button then has to cope with having no entry to work on, and OK must still
// close the sheet with IDOK.
TEST_F(GeneralPageTest, WithoutEntriesTheButtonsDoNothing) {
    page.m_items.SetSize(0);
    INT_PTR nResult = fixtures::RunInSheet(page, [](HWND hSheet, HWND hPage) {
        EXPECT_EQ(ui::ListBoxSelection(hPage, IDC_ITEM_LIST), LB_ERR);
        for (int nID : {IDC_EDIT_ITEM, IDC_REMOVE_ITEM, IDC_MOVE_UP, IDC_MOVE_DOWN}) {
            ui::Click(hPage, nID);
        }
        EXPECT_TRUE(ui::ListBoxRows(hPage, IDC_ITEM_LIST).empty());
        PressOK(hSheet);
    });
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(page.m_items.GetSize(), 0);
}

// Entries move one place per click and the selection follows them. CONTACT US goes from row 2 to 1
// to 0, where a third Move Up changes nothing; Move Down then takes it back to row 1, giving HOME,
// CONTACT US, ABOUT.
TEST_F(GeneralPageTest, MovesCarryTheSelectionAndTheChildren) {
    fixtures::RunInSheet(page, [](HWND hSheet, HWND hPage) {
        ui::SelectRow(hPage, IDC_ITEM_LIST, 2);
        ui::Click(hPage, IDC_MOVE_UP);
        EXPECT_EQ(ui::ListBoxRows(hPage, IDC_ITEM_LIST), (Rows{u"HOME", u"CONTACT US", u"ABOUT"}));
        EXPECT_EQ(ui::ListBoxSelection(hPage, IDC_ITEM_LIST), 1);
        ui::Click(hPage, IDC_MOVE_UP);
        EXPECT_EQ(ui::ListBoxSelection(hPage, IDC_ITEM_LIST), 0);
        ui::Click(hPage, IDC_MOVE_UP); // first row: nothing
        EXPECT_EQ(ui::ListBoxRows(hPage, IDC_ITEM_LIST), (Rows{u"CONTACT US", u"HOME", u"ABOUT"}));
        EXPECT_EQ(ui::ListBoxSelection(hPage, IDC_ITEM_LIST), 0);

        ui::Click(hPage, IDC_MOVE_DOWN);
        EXPECT_EQ(ui::ListBoxRows(hPage, IDC_ITEM_LIST), (Rows{u"HOME", u"CONTACT US", u"ABOUT"}));
        EXPECT_EQ(ui::ListBoxSelection(hPage, IDC_ITEM_LIST), 1);
        ui::SelectRow(hPage, IDC_ITEM_LIST, 2);
        ui::Click(hPage, IDC_MOVE_DOWN); // last row: nothing
        // Row -1 clears the list box's selection, so the next click has no entry to move.
        ui::SelectRow(hPage, IDC_ITEM_LIST, -1);
        ui::Click(hPage, IDC_MOVE_DOWN); // no selection: nothing
        EXPECT_EQ(ui::ListBoxRows(hPage, IDC_ITEM_LIST), (Rows{u"HOME", u"CONTACT US", u"ABOUT"}));
        PressOK(hSheet);
    });
    ASSERT_EQ(Texts(page.m_items), (Rows{u"HOME", u"CONTACT US", u"ABOUT"}));
    // The rows show just the texts, so whole entries are compared here. ABOUT was entry 1 and is
    // now 2, CONTACT US the reverse; comparing ABOUT in full shows that Team, Founders and History
    // moved with it.
    CMenuItemArray expected = SampleMenu();
    EXPECT_TRUE(MenuItemsEqual(page.m_items[2], expected[1]));
    EXPECT_TRUE(MenuItemsEqual(page.m_items[1], expected[2]));
}

// After a removal the selection is LB_ERR and does not pass to the neighbouring row. A second
// click on Remove therefore takes nothing, and two rows remain.
TEST_F(GeneralPageTest, RemoveTakesTheSelectedEntryAndLeavesNoSelection) {
    fixtures::RunInSheet(page, [](HWND hSheet, HWND hPage) {
        ui::SelectRow(hPage, IDC_ITEM_LIST, 1);
        ui::Click(hPage, IDC_REMOVE_ITEM);
        EXPECT_EQ(ui::ListBoxRows(hPage, IDC_ITEM_LIST), (Rows{u"HOME", u"CONTACT US"}));
        EXPECT_EQ(ui::ListBoxSelection(hPage, IDC_ITEM_LIST), LB_ERR);
        ui::Click(hPage, IDC_REMOVE_ITEM); // nothing selected: nothing removed
        EXPECT_EQ(ui::ListBoxRows(hPage, IDC_ITEM_LIST).size(), 2u);
        PressOK(hSheet);
    });
    EXPECT_EQ(Texts(page.m_items), (Rows{u"HOME", u"CONTACT US"}));
}

TEST_F(GeneralPageTest, RemovingEveryEntryLeavesAnEmptyMenu) {
    fixtures::RunInSheet(page, [](HWND hSheet, HWND hPage) {
        for (int i = 0; i < 3; ++i) {
            // Each removal drops the selection, so row 0 has to be selected again in every pass.
            // The rows below move up, which makes 0 the right index all three times.
            ui::SelectRow(hPage, IDC_ITEM_LIST, 0);
            ui::Click(hPage, IDC_REMOVE_ITEM);
        }
        EXPECT_TRUE(ui::ListBoxRows(hPage, IDC_ITEM_LIST).empty());
        PressOK(hSheet);
    });
    EXPECT_EQ(page.m_items.GetSize(), 0);
}

// The double click on row 2 opens the button dialog with that entry's text. After OK the entry
// keeps its place but the list has no selection, unlike after Cancel, which leaves the selection
// alone.
TEST_F(GeneralPageTest, EditRenamesInPlaceAndKeepsTheLink) {
    fixtures::RunInSheet(page, [](HWND hSheet, HWND hPage) {
        ui::DoubleClickRow(hPage, IDC_ITEM_LIST, 2);
        HWND hDlg = ui::WaitForWindow(u"Add Button");
        EXPECT_EQ(ui::Text(ui::Item(hDlg, IDC_BUTTON_TEXT)), u"CONTACT US");
        ui::Type(hDlg, IDC_BUTTON_TEXT, u"CONTACT");
        ui::Click(hDlg, IDC_BUTTON_ACTIVE);
        ui::ClickAndGoOn(hDlg, IDOK);
        // The rows are read after the dialog has gone, because the click on OK does not wait for
        // the page to take over the edited entry.
        ui::WaitUntilGone(hDlg);
        EXPECT_EQ(ui::ListBoxRows(hPage, IDC_ITEM_LIST), (Rows{u"HOME", u"ABOUT", u"CONTACT"}));
        EXPECT_EQ(ui::ListBoxSelection(hPage, IDC_ITEM_LIST), LB_ERR);
        ui::Click(hPage, IDC_MOVE_UP); // no selection after Edit: nothing moves
        PressOK(hSheet);
    });
    ASSERT_EQ(Texts(page.m_items), (Rows{u"HOME", u"ABOUT", u"CONTACT"}));
    // The link and the icon were not touched in the dialog, so they have to come back from it as
    // they went in, beside the new text and the active flag.
    EXPECT_EQ(CString(page.m_items[2].m_strURL), CString(u"mailto:info@example.com"));
    EXPECT_EQ(page.m_items[2].m_bActive, 1);
    EXPECT_EQ(CString(page.m_items[2].m_strIcon), CString(u"envelope"));
}

// The Edit button works on row 0, selected since the page opened. Both changes are made in the
// dialog before Cancel, and OK on the sheet afterwards shows that neither reached the page's
// entries.
TEST_F(GeneralPageTest, CancelInTheButtonDialogChangesNothing) {
    fixtures::RunInSheet(page, [](HWND hSheet, HWND hPage) {
        ui::ClickAndGoOn(hPage, IDC_EDIT_ITEM);
        HWND hDlg = ui::WaitForWindow(u"Add Button");
        ui::Type(hDlg, IDC_BUTTON_TEXT, u"Changed");
        ui::Click(hDlg, IDC_REMOVE_ALL_CHILDREN);
        ui::ClickAndGoOn(hDlg, IDCANCEL);
        ui::WaitUntilGone(hDlg);
        EXPECT_EQ(ui::ListBoxRows(hPage, IDC_ITEM_LIST), (Rows{u"HOME", u"ABOUT", u"CONTACT US"}));
        EXPECT_EQ(ui::ListBoxSelection(hPage, IDC_ITEM_LIST), 0);
        PressOK(hSheet);
    });
    CMenuItemArray expected = SampleMenu();
    EXPECT_TRUE(MenuItemArraysEqual(page.m_items, expected));
}

// Row 0 is selected first to show that the new entry goes to the end, as row 3, and not next to
// the selection. The dialog opens with the text "Button", icon row 0, the active box clear and no
// children.
TEST_F(GeneralPageTest, AddAppendsAButtonAndSelectsIt) {
    fixtures::RunInSheet(page, [](HWND hSheet, HWND hPage) {
        ui::SelectRow(hPage, IDC_ITEM_LIST, 0);
        ui::ClickAndGoOn(hPage, IDC_ADD_ITEM);
        HWND hDlg = ui::WaitForWindow(u"Add Button");
        EXPECT_EQ(ui::Text(ui::Item(hDlg, IDC_BUTTON_TEXT)), u"Button");
        EXPECT_EQ(ui::ComboSelection(hDlg, IDC_ICON_LIST), 0);
        EXPECT_EQ(::SendMessageW(ui::Item(hDlg, IDC_BUTTON_ACTIVE), BM_GETCHECK, 0, 0),
                  BST_UNCHECKED);
        EXPECT_TRUE(ui::ListViewRows(hDlg, IDC_CHILD_LIST).empty());
        ui::ClickAndGoOn(hDlg, IDOK);
        ui::WaitUntilGone(hDlg);
        EXPECT_EQ(ui::ListBoxRows(hPage, IDC_ITEM_LIST),
                  (Rows{u"HOME", u"ABOUT", u"CONTACT US", u"Button"}));
        EXPECT_EQ(ui::ListBoxSelection(hPage, IDC_ITEM_LIST), 3);
        PressOK(hSheet);
    });
    ASSERT_EQ(page.m_items.GetSize(), 4);
    // Accepting the dialog unchanged has to give the same entry as Entry with nothing but a text.
    CMenuItem expected = fixtures::Entry(u"Button");
    EXPECT_TRUE(MenuItemsEqual(page.m_items[3], expected));
}

} // namespace
