// The General page's Copy and Paste through the real clipboard: what comes back, what replaces
// what, what the Paste button shows, and what a damaged record on the clipboard does to the page.
#include "tests/support/win32ui/WineGTest.h"

#include <afxole.h>

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "EditorFixtures.h"
#include "editor/GeneralPage.h"
#include "editor/MenuClipboard.h"
#include "editor/MenuClipboardFormat.h"
#include "res/resource.h"
#include "tests/support/LargestAllocation.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/win32ui/UiScript.h"
#include "tools/windriver/WindowPicture.h"
#include "tools/windriver/WineDesktop.h"

using fixtures::Entry;
using fixtures::SampleMenu;
using fixtures::Texts;
using Rows = std::vector<std::u16string>;

namespace {

// The sample menu with active entries at two levels and a branch five levels deep.
CMenuItemArray ActiveDeepMenu() {
    // The third top entry is level 1 of the branch; the loop adds "level 2" to "level 5" below it,
    // each with its active flag set.
    CMenuItemArray items = SampleMenu();
    items[0].m_bActive = 1;
    items[1].m_children[0].m_bActive = 1;
    CMenuItem* pLevel = &items[2];
    for (int i = 0; i < 4; ++i) {
        CMenuItem child = Entry(u"", u"deep.html", u"_top", u"star");
        child.m_strText.Format(u"level %d", i + 2);
        child.m_bActive = 1;
        pLevel->m_children.Add(child);
        // Points at the stored copy, not at the local child. It must be taken after Add, which may
        // move the array, and it stays good because later rounds add only to lists further down.
        pLevel = &pLevel->m_children[pLevel->m_children.GetSize() - 1];
    }
    return items;
}

void ClearActive(CMenuItemArray& items) {
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        items[i].m_bActive = 0;
        ClearActive(items[i].m_children);
    }
}

// Plain Win32, as another program puts data there: the block is exactly the bytes given.
void PutOnClipboard(UINT nFormat, const void* pData, size_t nSize) {
    // One window or program at a time can have the clipboard open, so another holder is waited
    // out: up to 100 tries 10 ms apart, about a second.
    for (int nTry = 0; !::OpenClipboard(nullptr); ++nTry) {
        ASSERT_LT(nTry, 100) << "the clipboard stays open";
        ::Sleep(10);
    }
    ::EmptyClipboard();
    // SetClipboardData needs a movable block. Once it succeeds the system owns the block, so it is
    // not freed here.
    HGLOBAL hGlobal = ::GlobalAlloc(GMEM_MOVEABLE, nSize);
    std::memcpy(::GlobalLock(hGlobal), pData, nSize);
    ::GlobalUnlock(hGlobal);
    ASSERT_EQ(::GlobalSize(hGlobal), nSize) << "a block larger than asked reads on into its rest";
    ASSERT_NE(::SetClipboardData(nFormat, hGlobal), nullptr);
    ::CloseClipboard();
}

void PutRecord(const std::vector<BYTE>& bytes) {
    PutOnClipboard(g_cfMenuData, bytes.data(), bytes.size());
}

void PutText(const std::u16string& text) {
    // The size is in bytes and includes the closing zero that CF_UNICODETEXT requires.
    PutOnClipboard(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(char16_t));
}

// Goes through the bar items, the form the clipboard record has: five texts and a child count per
// entry, without the active flag.
std::vector<BYTE> RecordOf(const CMenuItemArray& menu) {
    CMenuBarItemArray items;
    MenuItemsToBarItems(menu, items);
    return StoreRecord(items);
}

bool PasteEnabled(HWND hPage) {
    return ::IsWindowEnabled(ui::Item(hPage, IDC_PASTE_MENU)) != FALSE;
}

// The handler itself, whether or not the button takes clicks.
void SendPaste(HWND hPage) {
    ::SendMessageW(hPage, WM_COMMAND, MAKEWPARAM(IDC_PASTE_MENU, BN_CLICKED),
                   reinterpret_cast<LPARAM>(ui::Item(hPage, IDC_PASTE_MENU)));
}

struct GeneralPageClipboardTest : ::testing::Test {
    CGeneralPage page;
    // Fills the page before its sheet is opened, since the dialog shows its list from these
    // entries.
    GeneralPageClipboardTest() { page.m_items = ActiveDeepMenu(); }
};

TEST_F(GeneralPageClipboardTest, CopyThenPasteGivesTheMenuBackWithoutActiveFlags) {
    // Replaces whatever an earlier test left, so the Paste button starts disabled and its change
    // after Copy can be seen.
    PutText(u"something else");
    fixtures::RunInSheet(page, [](HWND hSheet, HWND hPage) {
        EXPECT_FALSE(PasteEnabled(hPage));
        ui::Click(hPage, IDC_COPY_MENU);
        EXPECT_TRUE(PasteEnabled(hPage)) << "Copy updates the Paste button";
        ui::SelectRow(hPage, IDC_ITEM_LIST, 0);
        // Makes the page differ from the copied menu, so that a Paste which did nothing would be
        // noticed.
        ui::Click(hPage, IDC_REMOVE_ITEM);
        ui::Click(hPage, IDC_PASTE_MENU);
        EXPECT_EQ(ui::ListBoxRows(hPage, IDC_ITEM_LIST), (Rows{u"HOME", u"ABOUT", u"CONTACT US"}));
        // A paste leaves no row selected; the tests where nothing is pasted rely on this
        // difference.
        EXPECT_EQ(ui::ListBoxSelection(hPage, IDC_ITEM_LIST), LB_ERR);
        ui::ClickAndGoOn(hSheet, IDOK);
    });
    CMenuItemArray expected = ActiveDeepMenu();
    ClearActive(expected);
    EXPECT_TRUE(MenuItemArraysEqual(page.m_items, expected));
    // Looks at a third-level entry directly, without relying on MenuItemArraysEqual to go that
    // deep.
    EXPECT_EQ(CString(page.m_items[1].m_children[0].m_children[0].m_strURL),
              CString(u"founders.html"));
}

TEST_F(GeneralPageClipboardTest, PasteReplacesEveryEntry) {
    CMenuItemArray other;
    other.Add(Entry(u"ONE", u"one.html", u"_blank", u"one"));
    // An entry with all texts empty is still an entry: it must come back as a blank row, not be
    // dropped.
    other.Add(Entry(u"", u"", u"", u""));
    PutRecord(RecordOf(other));
    fixtures::RunInSheet(page, [](HWND hSheet, HWND hPage) {
        EXPECT_TRUE(PasteEnabled(hPage)) << "a menu that another program put there";
        ui::Click(hPage, IDC_PASTE_MENU);
        EXPECT_EQ(ui::ListBoxRows(hPage, IDC_ITEM_LIST), (Rows{u"ONE", u""}));
        ui::ClickAndGoOn(hSheet, IDOK);
    });
    EXPECT_TRUE(MenuItemArraysEqual(page.m_items, other));
}

TEST_F(GeneralPageClipboardTest, TextOnlyClipboardLeavesPasteDisabledAndDoingNothing) {
    PutText(u"HOME\r\nABOUT");
    fixtures::RunInSheet(page, [](HWND hSheet, HWND hPage) {
        EXPECT_FALSE(PasteEnabled(hPage));
        // A disabled button takes no clicks, so the command is sent straight to the page. The
        // handler has to cope with a missing menu by itself.
        SendPaste(hPage);
        EXPECT_EQ(ui::ListBoxRows(hPage, IDC_ITEM_LIST), (Rows{u"HOME", u"ABOUT", u"CONTACT US"}));
        // Row 0 is still selected, whereas a paste that went through would have cleared the
        // selection.
        EXPECT_EQ(ui::ListBoxSelection(hPage, IDC_ITEM_LIST), 0);
        ui::ClickAndGoOn(hSheet, IDOK);
    });
    EXPECT_TRUE(MenuItemArraysEqual(page.m_items, ActiveDeepMenu()));
}

TEST_F(GeneralPageClipboardTest, AMenuOfNoEntriesPastesNothing) {
    // Two zero bytes are a complete record with a count of 0. The button goes by the format being
    // present, so it is enabled, yet the page's entries are not replaced by an empty list.
    PutRecord({0x00, 0x00});
    fixtures::RunInSheet(page, [](HWND hSheet, HWND hPage) {
        EXPECT_TRUE(PasteEnabled(hPage));
        ui::Click(hPage, IDC_PASTE_MENU);
        EXPECT_EQ(ui::ListBoxRows(hPage, IDC_ITEM_LIST).size(), 3u);
        ui::ClickAndGoOn(hSheet, IDOK);
    });
    EXPECT_TRUE(MenuItemArraysEqual(page.m_items, ActiveDeepMenu()));
}

// Another module's fifth text, on an entry whose children come after it.
TEST_F(GeneralPageClipboardTest, AFifthStringIsReadOverAndDropped) {
    CMenuItemArray menu = SampleMenu();
    CMenuBarItemArray items;
    MenuItemsToBarItems(menu, items);
    // The fifth text stands between the icon and the child count. A reader that did not consume it
    // would take its bytes for the count and lose the children.
    items[1].m_strExtra = u"another module's text";
    // 300 units use the longer length form, so passing over the text must follow its real length.
    items[1].m_children[0].m_strExtra = CString(u'x', 300);
    PutRecord(StoreRecord(items));
    fixtures::RunInSheet(page, [](HWND hSheet, HWND hPage) {
        ui::Click(hPage, IDC_PASTE_MENU);
        ui::ClickAndGoOn(hSheet, IDOK);
    });
    EXPECT_TRUE(MenuItemArraysEqual(page.m_items, menu));
}

// The clipboard's block is the record rounded up to whole steps: the reader stops at the record's
// end. A record cut short ends in the archive's error and leaves the caller's list alone.
TEST(MenuClipboard, ReadsTheRecordOutOfALargerBlockAndRefusesOneCutShort) {
    CMenuItemArray menu = ActiveDeepMenu();
    CMenuBarItemArray copied;
    MenuItemsToBarItems(menu, copied);
    ASSERT_TRUE(CopyMenuToClipboard(copied));
    {
        COleDataObject data;
        ASSERT_TRUE(data.AttachClipboard());
        ASSERT_TRUE(data.IsDataAvailable(static_cast<CLIPFORMAT>(g_cfMenuData)));
        // MFC hands over a heap-allocated file that the caller deletes.
        CFile* pFile = data.GetFileData(static_cast<CLIPFORMAT>(g_cfMenuData));
        ASSERT_NE(pFile, nullptr);
        EXPECT_EQ(pFile->GetLength() % 4096, 0u);
        EXPECT_GT(pFile->GetLength(), StoreRecord(copied).size());
        delete pFile;
    }
    CMenuBarItemArray read;
    EXPECT_TRUE(ReadMenuFromClipboard(read));
    CMenuItemArray pasted;
    BarItemsToMenuItems(read, pasted);
    ClearActive(menu);
    EXPECT_TRUE(MenuItemArraysEqual(pasted, menu));

    std::vector<BYTE> record = RecordOf(menu);
    // Takes away the last entry's 2-byte child count and one byte before it.
    record.resize(record.size() - 3);
    // PutRecord makes the block exactly as long as the record. In a block filled up to 4096 bytes
    // the reader could go on past the cut instead of meeting the end.
    PutRecord(record);
    int nCause = -1;
    try {
        ReadMenuFromClipboard(read);
    } catch (CArchiveException* e) {
        nCause = e->m_cause;
        // MFC throws exceptions by pointer, and the handler that ends one releases it with Delete.
        e->Delete();
    }
    EXPECT_EQ(nCause, CArchiveException::endOfFile);
    // The pasted list is already filled from the first read, so this also needs the conversion to
    // replace entries rather than append to them.
    BarItemsToMenuItems(read, pasted);
    EXPECT_TRUE(MenuItemArraysEqual(pasted, menu)) << "the list read before is untouched";
}

// An entry of empty texts without children: five empty strings and the child count, nothing more
// before them and the block's rest after them.
TEST(MenuClipboard, CopyPutsTheBareRecordAtTheStartOfTheBlock) {
    CMenuBarItemArray items;
    items.SetSize(1);
    ASSERT_TRUE(CopyMenuToClipboard(items));
    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    CFile* pFile = data.GetFileData(static_cast<CLIPFORMAT>(g_cfMenuData));
    ASSERT_NE(pFile, nullptr);
    // The record is 24 bytes long and the block is rounded up to one whole step.
    EXPECT_EQ(pFile->GetLength(), 4096u);
    std::vector<BYTE> start(24);
    EXPECT_EQ(pFile->Read(start.data(), 24), 24u);
    delete pFile;
    // Count 1, five times FF FE FF 00 for the empty texts, then the child count 0: 2 + 20 + 2
    // bytes.
    const std::vector<BYTE> expected = {0x01, 0x00, 0xFF, 0xFE, 0xFF, 0x00, 0xFF, 0xFE,
                                        0xFF, 0x00, 0xFF, 0xFE, 0xFF, 0x00, 0xFF, 0xFE,
                                        0xFF, 0x00, 0xFF, 0xFE, 0xFF, 0x00, 0x00, 0x00};
    EXPECT_EQ(start, expected);
}

TEST(MenuClipboard, AbsurdCountsReserveNothingBig) {
    // FFFF announces a 4-byte count, here 0x7FFFFFFF, the largest positive 32-bit number. A test
    // for negative counts alone would let it through.
    const std::vector<BYTE> absurdTop = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    PutRecord(absurdTop);
    CMenuBarItemArray read;
    size_t nLargest = test_support::LargestAllocationDuring([&] {
        try {
            ReadMenuFromClipboard(read);
            ADD_FAILURE() << "an absurd count read as a menu";
        } catch (CArchiveException* e) {
            e->Delete();
        }
    });
    EXPECT_LT(nLargest, 64u * 1024);
    EXPECT_EQ(read.GetSize(), 0);
}

// A damaged record is told to the user as a failed command; the page keeps its entries and goes on.
TEST_F(GeneralPageClipboardTest, ADamagedRecordIsReportedAndLeavesTheEntries) {
    std::vector<BYTE> cutShort = RecordOf(SampleMenu());
    cutShort.resize(cutShort.size() / 2);
    // The last record claims one entry whose first text has the length 0x7FFFFFFF: length byte FF,
    // then FFFF, then the four bytes of the length.
    const struct {
        const char* name;
        std::vector<BYTE> record;
    } cases[] = {
        {"cut short", cutShort},
        {"absurd count", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        {"absurd string length",
         {0x01, 0x00, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
    };
    CMenuItemArray expected = ActiveDeepMenu();
    std::swap(expected[1], expected[2]); // the move after the message
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The page serves all three cases, and the case before has moved an entry in it.
        page.m_items = ActiveDeepMenu();
        PutRecord(c.record);
        std::u16string text;
        fixtures::RunInSheet(page, [&](HWND hSheet, HWND hPage) {
            // The handler does not return until its message box is closed, so the click must not
            // wait for it.
            ui::ClickAndGoOn(hPage, IDC_PASTE_MENU);
            HWND hBox = ui::WaitForMessageBox();
            text = ui::MessageBoxText(hBox);
            if (std::strcmp(c.name, "cut short") == 0) {
                EXPECT_TRUE(windriver::SaveWindowPicture(
                    hBox, fixtures::ShotPath("paste-damaged-record.png")));
            }
            ::PostMessageW(hBox, WM_COMMAND, IDOK, 0);
            ui::WaitUntilGone(hBox);
            EXPECT_EQ(ui::ListBoxRows(hPage, IDC_ITEM_LIST),
                      (Rows{u"HOME", u"ABOUT", u"CONTACT US"}));
            ui::SelectRow(hPage, IDC_ITEM_LIST, 2);
            ui::Click(hPage, IDC_MOVE_UP); // the page goes on working
            EXPECT_EQ(ui::ListBoxRows(hPage, IDC_ITEM_LIST),
                      (Rows{u"HOME", u"CONTACT US", u"ABOUT"}));
            // Cancel does not undo the move in page.m_items: the page works on that list directly,
            // which is why the expected menu has its last two entries swapped.
            ui::ClickAndGoOn(hSheet, IDCANCEL);
        });
        EXPECT_EQ(text, u"unexpected end of data");
        EXPECT_TRUE(MenuItemArraysEqual(page.m_items, expected));
    }
}

} // namespace

// ---- A clipboard owner that has ended

namespace owner {

CMenuItemArray Menu() {
    CMenuItemArray items;
    items.Add(Entry(u"FROM ANOTHER PROGRAM", u"other.html", u"_blank", u"star"));
    return items;
}

// The part the owner programs below have in common. It leaves the menu on the clipboard without
// flushing it, so how the process ends decides whether the menu survives.
void Copy() {
    CMenuBarItemArray items;
    MenuItemsToBarItems(Menu(), items);
    CopyMenuToClipboard(items);
}

} // namespace owner

// Run only as the second program of the test below, each ending its own way after a Copy.
TEST(DISABLED_ClipboardOwner, EndsWithAfxOleTerm) {
    owner::Copy();
    // MFC's OLE clean-up flushes the clipboard, which turns the promised data into data the system
    // holds.
    AfxOleTerm();
    ::ExitProcess(0);
}
TEST(DISABLED_ClipboardOwner, EndsWithOleUninitializeOnly) {
    owner::Copy();
    ::OleUninitialize();
    ::ExitProcess(0);
}
TEST(DISABLED_ClipboardOwner, EndsWithoutCleaningUp) {
    // ExitProcess still notifies the loaded DLLs, but that does not flush the clipboard.
    owner::Copy();
    ::ExitProcess(0);
}
// TerminateProcess ends the process at once, without notifying its DLLs.
TEST(DISABLED_ClipboardOwner, IsKilled) {
    owner::Copy();
    ::TerminateProcess(::GetCurrentProcess(), 0);
}

// Wine's ole32 renders a source's data into the clipboard only when it is flushed; a program that
// ends without (OLE ended without a flush, no clean-up, killed) takes its menu with it.
TEST(ClipboardOwner, AMenuOutlivesItsProgramOnlyWhenFlushed) {
    const struct {
        const char* name;
        bool bLeavesMenu;
    } cases[] = {
        {"EndsWithAfxOleTerm", true},
        {"EndsWithOleUninitializeOnly", false},
        {"EndsWithoutCleaningUp", false},
        {"IsKilled", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the menu the previous round may have left, so a menu found afterwards can come
        // only from this round's program.
        PutText(u"before");
        // Starts this test program again with a filter for one owner test. Those tests are named
        // DISABLED_ so that a normal run skips them, hence the extra flag. The call returns after
        // the owner has ended.
        ASSERT_EQ(windriver::RunSelfAgain(
                      {"--gtest_also_run_disabled_tests",
                       std::string("--gtest_filter=DISABLED_ClipboardOwner.") + c.name}),
                  0);
        CMenuBarItemArray read;
        EXPECT_EQ(ReadMenuFromClipboard(read) != FALSE, c.bLeavesMenu);
        // Checked apart from the read: after an owner that did not flush, the format itself must
        // be gone, not just its data unreadable.
        EXPECT_EQ(::IsClipboardFormatAvailable(g_cfMenuData) != FALSE, c.bLeavesMenu);
        if (c.bLeavesMenu) {
            CMenuItemArray pasted;
            BarItemsToMenuItems(read, pasted);
            EXPECT_TRUE(MenuItemArraysEqual(pasted, owner::Menu()));
        }
    }
}
