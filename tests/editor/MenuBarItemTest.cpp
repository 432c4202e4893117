// The clipboard form of a menu: its record byte for byte, the way back to menu entries, and
// records that are damaged, cut short or absurd.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/MenuBarItem.h"
#include "editor/MenuClipboardFormat.h"
#include "model/MenuItem.h"
#include "tests/support/LargestAllocation.h"
#include "tests/support/MenuEntries.h"
#include "tests/support/RecordBytes.h"

namespace {

using test_support::EntryTree;

// An empty string in the archive's 16-bit form: the three-byte mark of a wide string, then a
// length of zero.
const std::vector<BYTE> kEmptyString = {0xFF, 0xFE, 0xFF, 0x00};

std::vector<BYTE> Concat(std::initializer_list<std::vector<BYTE>> parts) {
    std::vector<BYTE> out;
    for (const std::vector<BYTE>& p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

CMenuItemArray Menu(std::initializer_list<CMenuItem> entries) {
    CMenuItemArray menu;
    for (const CMenuItem& entry : entries) {
        menu.Add(entry);
    }
    return menu;
}

// What Copy puts on the clipboard for the menu.
CMenuBarItemArray Copied(const CMenuItemArray& menu) {
    CMenuBarItemArray items;
    MenuItemsToBarItems(menu, items);
    return items;
}

// Goes down through all the children, because the flag is expected to be lost at every depth and
// not just on the top entries.
void ClearActive(CMenuItemArray& items) {
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        items[i].m_bActive = 0;
        ClearActive(items[i].m_children);
    }
}

// Compares all five strings and the children, recursively. The sizes are checked first, so b[i] is
// within range for every i of a.
bool BarItemArraysEqual(const CMenuBarItemArray& a, const CMenuBarItemArray& b) {
    if (a.GetSize() != b.GetSize()) {
        return false;
    }
    for (INT_PTR i = 0; i < a.GetSize(); ++i) {
        if (a[i].m_strText != b[i].m_strText || a[i].m_strURL != b[i].m_strURL ||
            a[i].m_strTarget != b[i].m_strTarget || a[i].m_strIcon != b[i].m_strIcon ||
            a[i].m_strExtra != b[i].m_strExtra ||
            !BarItemArraysEqual(a[i].m_children, b[i].m_children)) {
            return false;
        }
    }
    return true;
}

// Windows gives registered formats numbers from 0xC000 to 0xFFFF. Registering a name twice returns
// the same number, which ties the global to this exact name.
TEST(MenuClipboardFormat, RegisteredUnderItsNameWhenTheModuleLoads) {
    EXPECT_GE(g_cfMenuData, 0xC000u);
    EXPECT_LE(g_cfMenuData, 0xFFFFu);
    EXPECT_EQ(RegisterClipboardFormat(u"ORL_MENU_DATA"), g_cfMenuData);
}

// The archive finds classes by name, so the lookup must lead to the same runtime class. The object
// that CreateObject makes belongs to the caller, hence the delete.
TEST(MenuBarItem, RunTimeClassIsSerialisableAndCreatable) {
    CRuntimeClass* cls = CRuntimeClass::FromName("CMenuBarItem");
    ASSERT_EQ(cls, RUNTIME_CLASS(CMenuBarItem));
    EXPECT_EQ(cls->m_wSchema, 1u);
    CObject* object = cls->CreateObject();
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->IsKindOf(RUNTIME_CLASS(CMenuBarItem)));
    delete object;
}

// The record byte for byte: a count, then per entry five strings and the children's count.
TEST(MenuBarItem, RecordHoldsFiveStringsAndTheChildren) {
    CMenuBarItemArray empty;
    empty.SetSize(1);
    // One blank entry takes 24 bytes: 2 for the list's count, 5 * 4 for the strings and 2 for the
    // children's count.
    EXPECT_EQ(StoreRecord(empty), Concat({{0x01, 0x00},
                                          kEmptyString,
                                          kEmptyString,
                                          kEmptyString,
                                          kEmptyString,
                                          kEmptyString,
                                          {0x00, 0x00}}));

    // Different fields are set in parent and child to fix the order of the strings: the text is
    // first, the URL second, the icon fourth. The child follows its parent's count of 1 directly,
    // with no second count in between.
    CMenuBarItemArray menu;
    menu.SetSize(1);
    menu[0].m_strText = u"Hi";
    menu[0].m_strIcon = u"x";
    menu[0].m_children.SetSize(1);
    menu[0].m_children[0].m_strURL = u"#";
    const std::vector<BYTE> hi = {0xFF, 0xFE, 0xFF, 0x02, 'H', 0, 'i', 0};
    const std::vector<BYTE> x = {0xFF, 0xFE, 0xFF, 0x01, 'x', 0};
    const std::vector<BYTE> hash = {0xFF, 0xFE, 0xFF, 0x01, '#', 0};
    EXPECT_EQ(StoreRecord(menu), Concat({{0x01, 0x00},
                                         hi,
                                         kEmptyString,
                                         kEmptyString,
                                         x,
                                         kEmptyString,
                                         {0x01, 0x00},
                                         kEmptyString,
                                         hash,
                                         kEmptyString,
                                         kEmptyString,
                                         kEmptyString,
                                         {0x00, 0x00}}));
}

// Copy and Paste as the General page does them: everything survives at every depth, except
// that no entry comes back active.
TEST(MenuBarItem, CopyAndPasteKeepEverythingButTheActiveFlags) {
    // Five levels in the middle: more than the editor ever makes.
    const CMenuItemArray menu =
        Menu({EntryTree(u"HOME", 0, 1), EntryTree(u"DEEP", 2, 5), EntryTree(u"LAST", 3, 2)});
    CMenuBarItemArray copied = Copied(menu);
    const std::vector<BYTE> record = StoreRecord(copied);

    CMenuBarItemArray read;
    size_t consumed = 0;
    // LoadRecord gives -1 when the load raised nothing, and otherwise the cause of the archive
    // exception.
    ASSERT_EQ(LoadRecord(read, record, &consumed), -1);
    EXPECT_EQ(consumed, record.size());
    EXPECT_TRUE(BarItemArraysEqual(read, copied));

    // The target already holds an entry, so the size of 3 checked below shows that pasting
    // replaces a list and does not append to it.
    CMenuItemArray pasted = Menu({EntryTree(u"replaced", 2, 2)});
    BarItemsToMenuItems(read, pasted);
    CMenuItemArray expected = menu;
    ClearActive(expected);
    EXPECT_TRUE(MenuItemArraysEqual(pasted, expected));
    ASSERT_EQ(pasted.GetSize(), 3);
    // Each number in the text is the index of a child, so DEEP.1.0.1.0 is reached through children
    // 1, 0, 1 and 0: four steps below the top, the fifth level.
    EXPECT_TRUE(pasted[1].m_children[1].m_children[0].m_children[1].m_children[0].m_strText ==
                u"DEEP.1.0.1.0");
}

// Another module's fifth text pastes like an empty one.
TEST(MenuBarItem, FifthStringIsIgnored) {
    CMenuBarItemArray plain = Copied(Menu({EntryTree(u"A", 2, 3)}));
    // A copy of the same menu, changed in nothing but the fifth string, once at the top and once
    // in a child. The records must differ before the test can show that the pasted menus do not.
    CMenuBarItemArray extra = plain;
    extra[0].m_strExtra = u"other module";
    extra[0].m_children[1].m_strExtra = u"data";
    ASSERT_NE(StoreRecord(extra), StoreRecord(plain));

    CMenuBarItemArray readPlain;
    CMenuBarItemArray readExtra;
    ASSERT_EQ(LoadRecord(readPlain, StoreRecord(plain)), -1);
    ASSERT_EQ(LoadRecord(readExtra, StoreRecord(extra)), -1);
    CMenuItemArray fromPlain;
    CMenuItemArray fromExtra;
    BarItemsToMenuItems(readPlain, fromPlain);
    BarItemsToMenuItems(readExtra, fromExtra);
    EXPECT_TRUE(MenuItemArraysEqual(fromExtra, fromPlain));

    // The copy side always writes it empty.
    MenuItemsToBarItems(fromExtra, extra);
    // extra was filled again from the pasted entries, so both fifth strings are gone and the
    // records match.
    EXPECT_EQ(StoreRecord(extra), StoreRecord(plain));
}

// A record cut anywhere raises the archive's end of data, and the list being read keeps the
// entries it had.
TEST(MenuBarItem, RecordCutShortRaisesAndLeavesTheEntries) {
    CMenuBarItemArray copied = Copied(Menu({EntryTree(u"A", 2, 3), EntryTree(u"B", 1, 2)}));
    const std::vector<BYTE> record = StoreRecord(copied);

    const CMenuBarItemArray original = Copied(Menu({EntryTree(u"kept", 2, 2)}));
    CMenuBarItemArray held = original;
    // Takes each proper prefix, from no bytes at all to one byte short of the record. The same
    // list is used throughout, so an entry left behind by one failed load would show at once.
    for (size_t length = 0; length < record.size(); ++length) {
        SCOPED_TRACE(length);
        const std::vector<BYTE> cut(record.begin(), record.begin() + length);
        EXPECT_EQ(LoadRecord(held, cut), CArchiveException::endOfFile);
        ASSERT_TRUE(BarItemArraysEqual(held, original));
    }
    // One entry's load, too.
    CMenuBarItem item = original[0];
    // The first two bytes are the list's count. A single item has none and starts at its text, so
    // the range begins after them and breaks off within the entry.
    EXPECT_EQ(LoadRecord(item, std::vector<BYTE>(record.begin() + 2, record.begin() + 30)),
              CArchiveException::endOfFile);
    EXPECT_TRUE(item.m_strText == u"kept");
    EXPECT_EQ(item.m_children.GetSize(), 2);
}

// The clipboard's memory block is larger than the record; reading stops where the record ends.
TEST(MenuBarItem, BytesAfterTheRecordAreNotRead) {
    CMenuBarItemArray copied = Copied(Menu({EntryTree(u"A", 1, 2)}));
    std::vector<BYTE> block = StoreRecord(copied);
    const size_t recordSize = block.size();
    // The filler is not zero, so a reader that ran on would take it for more data. The consumed
    // size must still be that of the record alone.
    block.resize(4096, 0xFF);
    CMenuBarItemArray read;
    size_t consumed = 0;
    ASSERT_EQ(LoadRecord(read, block, &consumed), -1);
    EXPECT_EQ(consumed, recordSize);
    EXPECT_TRUE(BarItemArraysEqual(read, copied));
}

// Counts that promise far more than the data holds reserve nothing for it, at any level, and
// nesting past the project file's limit is refused rather than run off the stack.
TEST(MenuBarItem, AbsurdRecordsAllocateNothingBig) {
    // An entry without its children's count. When another one is appended, that one's leading
    // count of 1 serves as the missing count, so each repetition nests one level deeper.
    const std::vector<BYTE> entry = Concat(
        {{0x01, 0x00}, kEmptyString, kEmptyString, kEmptyString, kEmptyString, kEmptyString});
    struct Case {
        const char* what;
        std::vector<BYTE> record;
        int cause;
    };
    std::vector<BYTE> deep;
    // Adds kMaxLoadDepth + 2 entries, enough to pass the limit. The data also stops before the
    // last children's count, so a reader without the limit would report endOfFile; badIndex shows
    // that the depth was refused first.
    for (int i = 0; i <= CMenuBarItemArray::kMaxLoadDepth + 1; ++i) {
        deep.insert(deep.end(), entry.begin(), entry.end());
    }
    // In the first four cases a count or length promises data that does not follow, so the load
    // has to fail by reaching the end and not by trying to reserve the promised amount.
    const Case cases[] = {
        {"largest short count", {0xFE, 0xFF}, CArchiveException::endOfFile},
        {"largest long count", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, CArchiveException::endOfFile},
        {"absurd child count", Concat({entry, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}}),
         CArchiveException::endOfFile},
        {"absurd string length",
         {0x01, 0x00, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
         CArchiveException::endOfFile},
        {"nested too deep", deep, CArchiveException::badIndex},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMenuBarItemArray read;
        int cause = -1;
        // The largest single allocation during the load is measured and must stay below 1 MiB (1
        // << 20 bytes). The lambda sets cause by reference, so the failure is still checked
        // afterwards.
        const size_t largest =
            test_support::LargestAllocationDuring([&] { cause = LoadRecord(read, c.record); });
        EXPECT_EQ(cause, c.cause);
        EXPECT_LT(largest, size_t{1} << 20);
        // The failed load leaves the list as it was before, which here is empty.
        EXPECT_EQ(read.GetSize(), 0);
    }
}

TEST(MenuBarItem, AssignmentIsDeepAndSelfAssignmentChangesNothing) {
    const CMenuBarItemArray items =
        Copied(Menu({EntryTree(u"three", 3, 3), EntryTree(u"five", 5, 2)}));
    // The target starts with the children of "five", so the assignment has old ones to replace.
    // The later change to a grandchild must not appear in items[0], which it would if the two
    // shared their children.
    CMenuBarItem target = items[1];
    target = items[0];
    ASSERT_EQ(target.m_children.GetSize(), 3);
    target.m_children[0].m_children[0].m_strText = u"changed";
    EXPECT_TRUE(items[0].m_children[0].m_children[0].m_strText == u"three.0.0");

    // Assigning through a reference hides the self-assignment from the compiler. An operator that
    // emptied its children before copying would lose them here; the changed text and the three
    // children must both survive.
    CMenuBarItem& alias = target;
    target = alias;
    EXPECT_TRUE(target.m_children[0].m_children[0].m_strText == u"changed");
    EXPECT_EQ(target.m_children.GetSize(), 3);
}

// The list grows as the menu's own entry lists do.
TEST(MenuBarItemArray, GrowthStepFollowsTheSizeOverEight) {
    struct Case {
        INT_PTR size;
        INT_PTR growBy;
        INT_PTR capacityAfterOneMore;
    };
    // With growBy 0 the step is size / 8, held between 4 and 1024: 8 gives 1, raised to 4, so 12;
    // 80 gives 10, so 90; 16000 gives 2000, cut to 1024, so 17024. A growBy other than 0 is used
    // as it is: 8 + 3 = 11.
    const Case cases[] = {{8, 0, 12}, {80, 0, 90}, {16000, 0, 17024}, {8, 3, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " growBy " << c.growBy);
        CMenuBarItemArray items;
        items.SetSize(c.size, c.growBy);
        items.Add(CMenuBarItem());
        EXPECT_EQ(items.GetSize(), c.size + 1);
        EXPECT_EQ(items.GetCapacity(), c.capacityAfterOneMore);
    }
    CMenuBarItemArray items;
    items.SetSize(3);
    items[2].m_strText = u"third";
    // Removing entry 0 moves the others down by one, so "third" goes from index 2 to 1.
    items.RemoveAt(0);
    ASSERT_EQ(items.GetSize(), 2);
    EXPECT_TRUE(items[1].m_strText == u"third");
    // A size of 0 frees the buffer as well, so GetData is null and not a pointer to unused room.
    items.SetSize(0);
    EXPECT_EQ(items.GetData(), nullptr);
    // The list is empty here, so a new entry is added. With no buffer to grow, the first
    // allocation is made to fit and the minimum step of 4 does not apply: the capacity is 1.
    items.Add(items.GetSize() == 0 ? CMenuBarItem() : items[0]);
    EXPECT_EQ(items.GetCapacity(), 1);
}

} // namespace
