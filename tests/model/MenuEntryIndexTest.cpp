// The index of entries by running number: after every kind of change to the lists it answers
// as a walk of the tree from the start would.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/MenuEntryIndex.h"
#include "tests/support/MenuEntries.h"
#include "tests/support/RecordBytes.h"

namespace {

using test_support::Entry;
using test_support::EntryTree;

// The entries in the index's order, found by walking the tree: each before its children.
void Walk(CMenuItemArray& items, std::vector<CMenuItem*>& out) {
    // Recursion puts an entry's whole subtree before its next sibling. The collected addresses
    // point into the lists' own buffers, so they hold only until a list changes, and every
    // comparison needs a new walk.
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        out.push_back(&items[i]);
        Walk(items[i].m_children, out);
    }
}

// Addresses are compared, not contents, so an index still pointing into a replaced buffer fails
// even if the texts match. A wrong count returns from this helper alone; the calling test goes on.
void ExpectIndexMatchesWalk(CMenuEntryIndex& index, CMenuItemArray& items) {
    std::vector<CMenuItem*> walked;
    Walk(items, walked);
    ASSERT_EQ(index.Count(items), static_cast<int>(walked.size()));
    for (size_t i = 0; i < walked.size(); ++i) {
        EXPECT_EQ(index.At(items, static_cast<int>(i)), walked[i]) << "entry " << i;
    }
    // A number outside 0 to count - 1 answers null. For an emptied list the loop above does
    // nothing, and the second check asks for entry 0.
    EXPECT_EQ(index.At(items, -1), nullptr);
    EXPECT_EQ(index.At(items, static_cast<int>(walked.size())), nullptr);
}

// 17 entries: a has three levels of width 3 (1 + 3 + 9 = 13), b has two children (3), c stands
// alone. Their running numbers are 0, 13 and 16.
CMenuItemArray Menu() {
    CMenuItemArray items;
    items.Add(EntryTree(u"a", 3, 3));
    items.Add(EntryTree(u"b", 2, 2));
    items.Add(Entry(u"c"));
    return items;
}

// Several of these changes can leave the total alone. Swapping a and b keeps 17 entries but moves
// b to number 0 and a to number 3, so a matching count does not prove the index current.
TEST(MenuEntryIndex, FollowsEveryChangeOfShape) {
    struct Case {
        const char* name;
        std::function<void(CMenuItemArray&)> change;
    };
    const Case cases[] = {
        {"add at the top", [](CMenuItemArray& m) { m.Add(Entry(u"d")); }},
        {"add to a grandchild list",
         [](CMenuItemArray& m) { m[0].m_children[1].m_children.Add(Entry(u"deep")); }},
        {"remove a child", [](CMenuItemArray& m) { m[0].m_children.RemoveAt(0); }},
        {"remove at the top", [](CMenuItemArray& m) { m.RemoveAt(1); }},
        {"insert at the top", [](CMenuItemArray& m) { m.InsertAt(0, EntryTree(u"n", 2, 2)); }},
        {"insert a list",
         [](CMenuItemArray& m) {
             // The 17 entries go between b's two children, which makes 34. This changes a nested
             // list while the top list keeps its three entries.
             CMenuItemArray more = Menu();
             m[1].m_children.InsertAt(1, &more);
         }},
        {"set an entry", [](CMenuItemArray& m) { m.SetAt(2, EntryTree(u"s", 4, 2)); }},
        {"set past the end", [](CMenuItemArray& m) { m.SetAtGrow(5, Entry(u"far")); }},
        {"assign an entry", [](CMenuItemArray& m) { m[0] = EntryTree(u"x", 1, 4); }},
        {"assign an entry from the tree", [](CMenuItemArray& m) { m[2] = m[0]; }},
        {"move an entry", [](CMenuItemArray& m) { m[2] = std::move(m[1]); }},
        {"swap two entries", [](CMenuItemArray& m) { std::swap(m[0], m[1]); }},
        {"copy a list", [](CMenuItemArray& m) { m[1].m_children.Copy(m[0].m_children); }},
        {"assign a list", [](CMenuItemArray& m) { m[2].m_children = m[0].m_children; }},
        {"move a list", [](CMenuItemArray& m) { m[2].m_children = std::move(m[0].m_children); }},
        {"append a list", [](CMenuItemArray& m) { m.Append(Menu()); }},
        {"grow", [](CMenuItemArray& m) { m[0].m_children.SetSize(40); }},
        {"shrink", [](CMenuItemArray& m) { m.SetSize(1); }},
        {"free the spare room",
         [](CMenuItemArray& m) {
             m.SetSize(2);
             // SetSize has already dropped c, leaving 16 entries. Giving up spare room can move
             // the entries to a new buffer, which changes their addresses without changing their
             // number or order.
             m.FreeExtra();
         }},
        {"empty", [](CMenuItemArray& m) { m.RemoveAll(); }},
        {"load a record",
         [](CMenuItemArray& m) {
             // The record holds 17 + 13 = 30 entries and is read into a list that already has 17,
             // so both the old entries and the old count must be gone.
             CMenuItemArray stored = Menu();
             stored.Add(EntryTree(u"r", 3, 3));
             LoadRecord(m, StoreRecord(stored));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMenuItemArray items = Menu();
        CMenuEntryIndex index;
        // Asking before the change makes the index build its table. Without this call it would
        // first be built afterwards, and a stale table could never show.
        ExpectIndexMatchesWalk(index, items);
        c.change(items);
        ExpectIndexMatchesWalk(index, items);
    }
}

TEST(MenuEntryIndex, EntriesChangedInPlaceAreSeenThroughTheIndex) {
    CMenuItemArray items = Menu();
    CMenuEntryIndex index;
    ASSERT_EQ(index.Count(items), 1 + 3 + 9 + 1 + 2 + 1);
    // Number 2 is the first grandchild: a is 0, its first child 1, that child's first child 2. The
    // index hands out the entry itself, so a write through it lands in the tree.
    index.At(items, 2)->m_strURL = u"changed.html";
    EXPECT_TRUE(items[0].m_children[0].m_children[0].m_strURL == u"changed.html");
    EXPECT_EQ(index.At(items, 2), &items[0].m_children[0].m_children[0]);
}

TEST(MenuEntryIndex, BelongsToTheListsItWasBuiltOver) {
    CMenuItemArray first = Menu();
    CMenuItemArray second;
    second.Add(Entry(u"only"));
    CMenuEntryIndex index;
    ASSERT_EQ(index.Count(first), 17);
    // The same index object, already filled from the first menu, must notice that it is asked
    // about other lists and not answer 17.
    EXPECT_EQ(index.Count(second), 1);
    EXPECT_EQ(index.At(second, 0), &second[0]);
    CMenuEntryIndex copy = index; // a copy is built afresh over whatever it is asked about
    EXPECT_EQ(copy.Count(first), 17);
    // The last number, 16, belongs to c, the third top entry.
    EXPECT_EQ(copy.At(first, 16), &first[2]);
}

TEST(MenuEntryIndex, ReachesEntriesNestedDeeperThanAnyRecordHolds) {
    CMenuItemArray items;
    items.Add(Entry(u"0"));
    CMenuItemArray* pList = &items;
    // Each list gets a single entry, so no list grows after pList has stepped into its entry and
    // the pointer stays valid. With the first entry the chain has 3000, and an entry's running
    // number equals its depth.
    for (int i = 1; i < 3000; ++i) {
        pList = &(*pList)[0].m_children;
        pList->Add(Entry(u"deeper"));
    }
    CMenuEntryIndex index;
    EXPECT_EQ(index.Count(items), 3000);
    // pList ends at the innermost list. The expected values come from the chain itself, not from
    // Walk, which would recurse once for each of the 3000 levels.
    EXPECT_EQ(index.At(items, 2999), &(*pList)[0]);
}

} // namespace
