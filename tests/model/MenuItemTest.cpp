// Menu entries: deep copies and MFC's growth rule for the entry list.
#include <gtest/gtest.h>

#include "model/MenuItem.h"
#include "tests/support/MenuEntries.h"
#include "tests/support/RecordBytes.h"

namespace {

using test_support::Entry;
using test_support::EntryTree;

// The target starts with five children and the source has three, so assignment has to drop entries
// as well as overwrite them.
TEST(MenuItem, AssignmentIsDeepAndResizesChildren) {
    CMenuItem source = EntryTree(u"three", 3, 3);
    CMenuItem target = EntryTree(u"five", 5, 3);
    target = source;
    // Stops the test here if the size is wrong, as the lines below index into the children.
    ASSERT_EQ(target.m_children.GetSize(), 3);
    EXPECT_TRUE(MenuItemsEqual(target, source));
    // Changing the copy's grandchild leaves the source alone.
    target.m_children[0].m_children[0].m_strText = u"changed";
    EXPECT_TRUE(source.m_children[0].m_children[0].m_strText == u"three.0.0");
}

// Assignment that emptied the target's children before reading the source would lose them here,
// since both are one object. The copy is taken first so there is something to compare with.
TEST(MenuItem, SelfAssignmentChangesNothing) {
    CMenuItem item = EntryTree(u"self", 2, 3);
    CMenuItem copy = item;
    CMenuItem& alias = item;
    item = alias;
    EXPECT_TRUE(MenuItemsEqual(item, copy));
}

TEST(MenuItem, DefaultEntryStoresAsEmptyStringsZeroFlagNoChildren) {
    CMenuItem item;
    std::vector<BYTE> expected = {0xFF, 0xFE, 0xFF, 0x00, 0xFF, 0xFE, 0xFF, 0x00, 0xFF, 0xFE, 0xFF,
                                  0x00, 0xFF, 0xFE, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(StoreRecord(item), expected);
    // The entry read into has texts and two levels of children, so loading must clear what was
    // there and not just add to it.
    CMenuItem loaded = EntryTree(u"old", 2, 3);
    EXPECT_EQ(LoadRecord(loaded, expected), -1);
    EXPECT_TRUE(MenuItemsEqual(loaded, item));
}

// Size zero is the one shrink that gives the buffer back: capacity drops to 0 and the data pointer
// to null. Growth from no buffer allocates what is asked for, so one Add gives capacity 1, not the
// minimum step of 4.
TEST(MenuItemArray, SetSizeZeroFreesAndAddAllocatesExactlyOne) {
    CMenuItemArray items;
    items.Add(Entry(u"a"));
    items.Add(Entry(u"b"));
    items.SetSize(0);
    EXPECT_EQ(items.GetSize(), 0);
    EXPECT_EQ(items.GetCapacity(), 0);
    EXPECT_EQ(items.GetData(), nullptr);
    items.Add(Entry(u"c"));
    EXPECT_EQ(items.GetSize(), 1);
    EXPECT_EQ(items.GetCapacity(), 1);
}

// With growBy 0 the step is an eighth of the size, kept between 4 and 1024, and is added to the
// capacity. A growBy other than 0 replaces that calculation.
TEST(MenuItemArray, GrowthStepFollowsTheSizeOverEight) {
    struct Case {
        INT_PTR size;
        INT_PTR growBy;
        INT_PTR capacityAfterOneMore;
    };
    const Case cases[] = {
        {8, 0, 12},        // 8 / 8 = 1, raised to the minimum step 4
        {80, 0, 90},       // 80 / 8 = 10
        {16000, 0, 17024}, // 2000, limited to 1024
        {8, 3, 11},        // an explicit step wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " growBy " << c.growBy);
        CMenuItemArray items;
        // The first allocation is exactly the requested size, which leaves the array full. The Add
        // below therefore has to grow it, and the step given here stays in force for that call.
        items.SetSize(c.size, c.growBy);
        ASSERT_EQ(items.GetCapacity(), c.size);
        items[c.size - 1].m_strText = u"last";
        items.Add(Entry(u"new"));
        EXPECT_EQ(items.GetSize(), c.size + 1);
        EXPECT_EQ(items.GetCapacity(), c.capacityAfterOneMore);
        EXPECT_TRUE(items[c.size - 1].m_strText == u"last"); // moved over unchanged
        EXPECT_TRUE(items[c.size].m_strText == u"new");
    }
}

// The three Adds take the capacity from 1 to 5 (minimum step 4), so there is spare room
// throughout. Neither removing an entry nor shrinking to a size above zero may give it back.
TEST(MenuItemArray, ShrinkKeepsTheBufferAndRemoveAtMovesEntriesForward) {
    CMenuItemArray items;
    items.Add(Entry(u"first"));
    items.Add(EntryTree(u"second", 1, 3));
    items.Add(Entry(u"third"));
    INT_PTR capacity = items.GetCapacity();
    items.RemoveAt(0);
    ASSERT_EQ(items.GetSize(), 2);
    EXPECT_EQ(items.GetCapacity(), capacity);
    EXPECT_TRUE(items[0].m_strText == u"second");
    // An entry's child list travels with it when it moves forward.
    EXPECT_EQ(items[0].m_children.GetSize(), 1);
    EXPECT_TRUE(items[1].m_strText == u"third");
    items.SetSize(1);
    EXPECT_EQ(items.GetCapacity(), capacity);
}

// The argument refers to an entry inside the buffer that Add is about to replace. If the old
// buffer went before the new entry was copied from it, the reference would dangle; the children
// show that the copy is complete.
TEST(MenuItemArray, AddingAnElementOfTheSameArraySurvivesTheBufferMove) {
    CMenuItemArray items;
    items.Add(EntryTree(u"only", 2, 3)); // capacity 1: the next Add reallocates
    items.Add(items[0]);
    ASSERT_EQ(items.GetSize(), 2);
    EXPECT_TRUE(MenuItemsEqual(items[0], items[1]));
}

} // namespace
