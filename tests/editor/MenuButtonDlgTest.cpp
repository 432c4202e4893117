// The Button dialog on its own: what it shows of an entry, what its buttons do to the rows, and
// what it hands back after OK.
#include "tests/support/win32ui/WineGTest.h"

#include "EditorFixtures.h"
#include "editor/MenuButtonDlg.h"
#include "res/resource.h"
#include "tests/support/win32ui/UiScript.h"

using Rows = std::vector<std::u16string>;

namespace {

// GoogleTest builds a new fixture for each test, so a test starts from the same entry and the same
// three rows: Team, History and Mail. The dialog object outlives its window: a test sets members
// before Run, reads them after it, and may call Run again to open a second window on what the
// first one left in them.
struct MenuButtonDlgTest : ::testing::Test {
    CMenuButtonDlg dlg;
    MenuButtonDlgTest() {
        // The menu is a local, so the rows have to be the dialog's own copy by the time the
        // constructor ends.
        CMenuItemArray menu = fixtures::SampleMenu();
        dlg.m_strText = u"ABOUT";
        dlg.m_strIcon = u"info";
        dlg.m_children = menu[1].m_children;
        // This row has a target, which the list does not show. The move test reads it back after
        // OK to prove that the whole entry travels with its row.
        dlg.m_children.Add(fixtures::Entry(u"Mail", u"mailto:someone@example.com", u"_blank"));
    }
    // DoModal blocks until the window closes, so the script runs beside it and finds the window by
    // its caption. A script has to end by closing the dialog with OK or Cancel, or DoModal does
    // not return. The result is the one DoModal gave.
    INT_PTR Run(const std::function<void(HWND)>& script) {
        return ui::Run([&] { return dlg.DoModal(); },
                       [&] { script(ui::WaitForWindow(u"Add Button")); });
    }
};

TEST_F(MenuButtonDlgTest, ShowsTheEntryAndItsChildrenWithTheirLinksAsStored) {
    dlg.m_bActive = 1;
    INT_PTR nResult = Run([](HWND hDlg) {
        EXPECT_EQ(ui::Text(ui::Item(hDlg, IDC_BUTTON_TEXT)), u"ABOUT");
        EXPECT_EQ(::SendMessageW(ui::Item(hDlg, IDC_BUTTON_ACTIVE), BM_GETCHECK, 0, 0),
                  BST_CHECKED);
        // A row reads as its cells joined by a bar. History has no link, so its row ends right
        // after the bar.
        EXPECT_EQ(ui::ListViewRows(hDlg, IDC_CHILD_LIST),
                  (Rows{u"Team|team.html", u"History|", u"Mail|mailto:someone@example.com"}));
        auto nStyle =
            ::SendMessageW(ui::Item(hDlg, IDC_CHILD_LIST), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
        EXPECT_TRUE(nStyle & LVS_EX_FULLROWSELECT);
        EXPECT_FALSE(::IsWindowVisible(ui::Item(hDlg, IDC_ICON_HEIGHT_REFERENCE)));
        // ClickAndGoOn is used for clicks that close a dialog or open a modal one. Click is used
        // where the script reads the effect straight afterwards.
        ui::ClickAndGoOn(hDlg, IDCANCEL);
    });
    EXPECT_EQ(nResult, IDCANCEL);
}

// The pixels of a window's area as the window draws itself, row by row.
std::vector<COLORREF> Pixels(HWND hWnd, int nWidth, int nHeight) {
    // The bitmap has to be made compatible with the screen DC. A new memory DC holds a one-bit
    // bitmap, and one made compatible with it would be monochrome and lose the colours being
    // compared.
    HDC hScreen = ::GetDC(nullptr);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    // PrintWindow draws the whole window, so the bitmap takes its size from the window rectangle
    // and not from the nWidth and nHeight asked for.
    RECT rcWindow{};
    ::GetWindowRect(hWnd, &rcWindow);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, rcWindow.right - rcWindow.left,
                                               rcWindow.bottom - rcWindow.top);
    ::ReleaseDC(nullptr, hScreen);
    // The old bitmap is kept so that it can be selected back before the cleanup: a bitmap should
    // not be deleted while it is still selected into a DC.
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    ::PrintWindow(hWnd, hDC, 0);
    std::vector<COLORREF> pixels;
    // The order is fixed, so two results of the same size are equal exactly when the pixels match
    // place by place. A width or height of zero or less gives an empty vector.
    for (int y = 0; y < nHeight; ++y) {
        for (int x = 0; x < nWidth; ++x) {
            pixels.push_back(::GetPixel(hDC, x, y));
        }
    }
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hDC);
    return pixels;
}

// The "Text" column is as wide as the wider of its rows and its header: the header shows its
// text whole, drawn as it is with room to spare, also when the rows are short or none.
TEST_F(MenuButtonDlgTest, TheTextColumnShowsItsWholeHeaderWhateverItsRows) {
    // The empty text stands for a list without rows, and the other two for a row much shorter than
    // the header.
    for (const char16_t* text : {u"", u"A", u"Ab"}) {
        // The fixture's dialog is not used here because its longer rows could widen the column and
        // hide a header that is too narrow.
        CMenuButtonDlg one;
        one.m_strText = u"ABOUT";
        if (*text != 0) {
            one.m_children.Add(fixtures::Entry(text, u"x.html", u""));
        }
        std::string label = ::testing::PrintToString(CString(text));
        ui::Run([&] { return one.DoModal(); },
                [&] {
                    HWND hDlg = ui::WaitForWindow(u"Add Button");
                    HWND hList = ui::Item(hDlg, IDC_CHILD_LIST);
                    // The header is a window of its own inside the list view. The message returns
                    // its handle as an LRESULT, hence the cast.
                    auto hHeader =
                        reinterpret_cast<HWND>(::SendMessageW(hList, LVM_GETHEADER, 0, 0));
                    RECT rcHeader{};
                    ::GetClientRect(hHeader, &rcHeader);
                    // Both pictures are cut to this first width less three pixels. With a width of
                    // 40, columns 0 to 36 are compared, before and after the widening.
                    auto nWidth = static_cast<int>(::SendMessageW(hList, LVM_GETCOLUMNWIDTH, 0, 0));
                    // Left of the column's divider.
                    std::vector<COLORREF> shown = Pixels(hHeader, nWidth - 3, rcHeader.bottom);
                    ::SendMessageW(hList, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(nWidth + 100, 0));
                    // The column is now 100 pixels wider. If its text had been shortened to fit
                    // before, it would be drawn differently now and the two strips would not
                    // match.
                    std::vector<COLORREF> roomy = Pixels(hHeader, nWidth - 3, rcHeader.bottom);
                    EXPECT_TRUE(shown == roomy) << label << ": the header is cut at " << nWidth;
                    ui::ClickAndGoOn(hDlg, IDCANCEL);
                });
    }
}

TEST_F(MenuButtonDlgTest, IconListHoldsNoneThenTheCatalogueInItsOwnOrder) {
    Run([](HWND hDlg) {
        Rows items = ui::ComboItems(hDlg, IDC_ICON_LIST);
        // The count is "(None)" plus 636 names, so the last index is 636. ASSERT leaves the script
        // here if the count differs, before items[636] is read.
        ASSERT_EQ(items.size(), 637u);
        EXPECT_EQ(items[0], u"(None)");
        EXPECT_EQ(items[1], u"500px");
        EXPECT_EQ(items[636], u"youtube-square");
        // These neighbours show that the list is not sorted: by alphabet "font-awesome" would come
        // before "forumbee". Reading the next item is within range because the last one was just
        // seen to be "youtube-square".
        auto forumbee = std::find(items.begin(), items.end(), u"forumbee");
        ASSERT_NE(forumbee, items.end());
        EXPECT_EQ(*(forumbee + 1), u"font-awesome");
        EXPECT_EQ(items[static_cast<size_t>(ui::ComboSelection(hDlg, IDC_ICON_LIST))], u"info");
        ui::ClickAndGoOn(hDlg, IDCANCEL);
    });
}

// The stored icon is found by prefix, ignoring case; without a match the list shows "(None)".
TEST_F(MenuButtonDlgTest, IconIsSelectedByPrefix) {
    struct Case {
        const char16_t* stored;
        const char16_t* shown;
    };
    // "sign-o" is only the beginning of a name and finds "sign-out". "BELL-O" differs from its
    // item only in case. An unknown name falls back to the first item.
    for (Case c : {Case{u"bell", u"bell"}, Case{u"BELL-O", u"bell-o"}, Case{u"sign-o", u"sign-out"},
                   Case{u"no-such-icon", u"(None)"}, Case{u"", u"(None)"}}) {
        CMenuButtonDlg one;
        one.m_strIcon = c.stored;
        ui::Run([&] { return one.DoModal(); },
                [&] {
                    HWND hDlg = ui::WaitForWindow(u"Add Button");
                    int nSel = ui::ComboSelection(hDlg, IDC_ICON_LIST);
                    EXPECT_EQ(nSel >= 0
                                  ? ui::ComboItems(hDlg, IDC_ICON_LIST)[static_cast<size_t>(nSel)]
                                  : u"<none>",
                              c.shown)
                        << "stored icon "
                        << std::string(c.stored,
                                       c.stored + std::char_traits<char16_t>::length(c.stored));
                    ui::ClickAndGoOn(hDlg, IDCANCEL);
                });
    }
}

TEST_F(MenuButtonDlgTest, PickingAnIconSetsItsNameAndNoneClearsIt) {
    Run([](HWND hDlg) {
        Rows items = ui::ComboItems(hDlg, IDC_ICON_LIST);
        auto bell = std::find(items.begin(), items.end(), u"bell") - items.begin();
        ui::PickItem(hDlg, IDC_ICON_LIST, static_cast<int>(bell));
        ui::ClickAndGoOn(hDlg, IDOK);
    });
    EXPECT_EQ(dlg.m_strIcon, CString(u"bell"));
    // The same dialog object opens again with "bell" stored by the first OK, so this run really
    // has an icon to clear. Item 0 has to come back as an empty name, not as the text "(None)".
    Run([](HWND hDlg) {
        ui::PickItem(hDlg, IDC_ICON_LIST, 0);
        ui::ClickAndGoOn(hDlg, IDOK);
    });
    EXPECT_EQ(dlg.m_strIcon, CString(u""));
}

TEST_F(MenuButtonDlgTest, MovesSelectAndFocusTheMovedRowAndStopAtTheEnds) {
    Run([](HWND hDlg) {
        ui::SelectListViewRow(hDlg, IDC_CHILD_LIST, 0);
        ui::Click(hDlg, IDC_MOVE_UP); // first row: nothing
        ui::SelectListViewRow(hDlg, IDC_CHILD_LIST, 2);
        ui::Click(hDlg, IDC_MOVE_DOWN); // last row: nothing
        EXPECT_EQ(ui::ListViewRows(hDlg, IDC_CHILD_LIST),
                  (Rows{u"Team|team.html", u"History|", u"Mail|mailto:someone@example.com"}));

        // The refused move left row 2 selected, so this click moves Mail from row 2 to row 1
        // without a new selection.
        ui::Click(hDlg, IDC_MOVE_UP);
        EXPECT_EQ(ui::ListViewRows(hDlg, IDC_CHILD_LIST),
                  (Rows{u"Team|team.html", u"Mail|mailto:someone@example.com", u"History|"}));
        // The whole state is compared, so the row needs both flags. The selection has to follow
        // the entry, or a second click would move a different one.
        EXPECT_EQ(ui::ListViewState(hDlg, IDC_CHILD_LIST, 1), UINT(LVIS_SELECTED | LVIS_FOCUSED));
        ui::SelectListViewRow(hDlg, IDC_CHILD_LIST, 0);
        ui::Click(hDlg, IDC_MOVE_DOWN);
        EXPECT_EQ(ui::ListViewRows(hDlg, IDC_CHILD_LIST),
                  (Rows{u"Mail|mailto:someone@example.com", u"Team|team.html", u"History|"}));
        EXPECT_EQ(ui::ListViewSelection(hDlg, IDC_CHILD_LIST), 1);
        EXPECT_EQ(ui::ListViewState(hDlg, IDC_CHILD_LIST, 1), UINT(LVIS_SELECTED | LVIS_FOCUSED));
        ui::ClickAndGoOn(hDlg, IDOK);
    });
    ASSERT_EQ(dlg.m_children.GetSize(), 3);
    // The order is now Mail, Team, History. Index 0 is therefore Mail with its target, and index 2
    // is History with its icon.
    EXPECT_EQ(dlg.m_children[0].m_strTarget, CString(u"_blank"));
    EXPECT_EQ(dlg.m_children[2].m_strIcon, CString(u"not-an-icon")); // not in the catalogue
}

// Rows keep their entries whole: children of children (which only the clipboard makes) survive.
TEST_F(MenuButtonDlgTest, OkKeepsTheChildrenOfChildren) {
    CMenuItemArray before = dlg.m_children;
    // Without a nested child here, the comparison at the end would prove nothing about nesting.
    ASSERT_EQ(before[0].m_children.GetSize(), 1);
    INT_PTR nResult = Run([](HWND hDlg) {
        ui::SelectListViewRow(hDlg, IDC_CHILD_LIST, 0);
        // Down and then up puts Team back in row 0, so the order matches the copy again although
        // the entry has been moved twice.
        ui::Click(hDlg, IDC_MOVE_DOWN);
        ui::Click(hDlg, IDC_MOVE_UP);
        ui::ClickAndGoOn(hDlg, IDOK);
    });
    EXPECT_EQ(nResult, IDOK);
    EXPECT_TRUE(MenuItemArraysEqual(dlg.m_children, before));
}

TEST_F(MenuButtonDlgTest, RemoveTakesTheSelectedRowAndRemoveAllEveryRow) {
    Run([](HWND hDlg) {
        // Row -1 clears the selection.
        ui::SelectListViewRow(hDlg, IDC_CHILD_LIST, -1);
        ui::Click(hDlg, IDC_REMOVE_CHILD); // nothing selected: nothing removed
        ui::SelectListViewRow(hDlg, IDC_CHILD_LIST, 1);
        ui::Click(hDlg, IDC_REMOVE_CHILD);
        EXPECT_EQ(ui::ListViewRows(hDlg, IDC_CHILD_LIST),
                  (Rows{u"Team|team.html", u"Mail|mailto:someone@example.com"}));
        ui::ClickAndGoOn(hDlg, IDOK);
    });
    EXPECT_EQ(fixtures::Texts(dlg.m_children), (Rows{u"Team", u"Mail"}));
    // This run starts from the two rows that the first OK stored.
    Run([](HWND hDlg) {
        ui::Click(hDlg, IDC_REMOVE_ALL_CHILDREN);
        EXPECT_TRUE(ui::ListViewRows(hDlg, IDC_CHILD_LIST).empty());
        ui::ClickAndGoOn(hDlg, IDOK);
    });
    EXPECT_EQ(dlg.m_children.GetSize(), 0);
}

// Add and Edit run the Menu item dialog; cancelled, it adds nothing and leaves the row alone.
TEST_F(MenuButtonDlgTest, AddAndEditRunTheMenuItemDialog) {
    Run([](HWND hDlg) {
        // Add opens a second modal dialog, so the script must not wait for the click to finish and
        // looks for the new window instead.
        ui::ClickAndGoOn(hDlg, IDC_ADD_CHILD);
        HWND hItem = ui::WaitForWindow(u"Add Menu Item");
        EXPECT_EQ(ui::Text(ui::Item(hItem, IDC_ITEM_TEXT)), u"Link");
        EXPECT_TRUE(::IsWindowEnabled(ui::Item(hItem, IDOK)));
        ui::ClickAndGoOn(hItem, IDCANCEL);
        // The Button dialog is disabled while the item dialog runs, so the script waits for that
        // one to go before it uses the rows again.
        ui::WaitUntilGone(hItem);

        ui::SelectListViewRow(hDlg, IDC_CHILD_LIST, 2);
        ui::ClickAndGoOn(hDlg, IDC_EDIT_ITEM);
        hItem = ui::WaitForWindow(u"Edit Menu Item");
        EXPECT_EQ(ui::Text(ui::Item(hItem, IDC_ITEM_TEXT)), u"Mail");
        EXPECT_EQ(ui::Text(ui::Item(hItem, IDC_LINK_URL)), u"mailto:someone@example.com");
        ui::Type(hItem, IDC_ITEM_TEXT, u"Not kept");
        ui::ClickAndGoOn(hItem, IDCANCEL);
        ui::WaitUntilGone(hItem);
        EXPECT_EQ(ui::ListViewRows(hDlg, IDC_CHILD_LIST),
                  (Rows{u"Team|team.html", u"History|", u"Mail|mailto:someone@example.com"}));

        ui::ClickAndGoOn(hDlg, IDC_ADD_CHILD);
        hItem = ui::WaitForWindow(u"Add Menu Item");
        // The link type is picked before the address is typed, because picking a type puts its own
        // start into the URL box and would overwrite the address.
        ui::PickItem(hItem, IDC_LINK_TYPE, 0);
        ui::Type(hItem, IDC_LINK_URL, u"https://example.com/new");
        ui::PickItem(hItem, IDC_TARGET_TYPE, 1);
        ui::ClickAndGoOn(hItem, IDOK);
        ui::WaitUntilGone(hItem);

        ui::SelectListViewRow(hDlg, IDC_CHILD_LIST, 1);
        ui::ClickAndGoOn(hDlg, IDC_EDIT_ITEM);
        hItem = ui::WaitForWindow(u"Edit Menu Item");
        ui::Type(hItem, IDC_ITEM_TEXT, u"Our history");
        ui::ClickAndGoOn(hItem, IDOK);
        ui::WaitUntilGone(hItem);
        // The edited entry stays in row 1 and the added one goes to the end. Its text is the
        // "Link" that the item dialog proposed, since the script typed none.
        EXPECT_EQ(ui::ListViewRows(hDlg, IDC_CHILD_LIST),
                  (Rows{u"Team|team.html", u"Our history|", u"Mail|mailto:someone@example.com",
                        u"Link|https://example.com/new"}));
        EXPECT_EQ(ui::ListViewSelection(hDlg, IDC_CHILD_LIST), 1); // the new row is not selected
        ui::ClickAndGoOn(hDlg, IDOK);
    });
    ASSERT_EQ(dlg.m_children.GetSize(), 4);
    // The second item of the target list, a new window, comes back as "_blank".
    EXPECT_EQ(dlg.m_children[3].m_strTarget, CString(u"_blank"));
    EXPECT_EQ(dlg.m_children[3].m_bActive, 0);
    EXPECT_EQ(dlg.m_children[1].m_strIcon, CString(u"not-an-icon")); // kept through the edit
    // Editing History and adding a row left the nested child of Team in place.
    EXPECT_EQ(dlg.m_children[0].m_children.GetSize(), 1);
}

} // namespace
