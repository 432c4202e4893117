// The menu's links as one running index over every entry, depth first.
#include <gtest/gtest.h>

#include "core/OrlenthExtension.h"
#include "tests/output/OutputTestSupport.h"

using output_test::Entry;
using output_test::U8;

namespace {

// A (a1 (a1x), a2), B (b1): the indices A 0, a1 1, a1x 2, a2 3, B 4, b1 5.
class LinkEnumerationTest : public ::testing::Test {
protected:
    LinkEnumerationTest() {
        // A new object already holds the default menu, which would shift the indices below.
        menu.m_items.SetSize(0);
        CMenuItem a = Entry(u"A", u"urlA");
        CMenuItem a1 = Entry(u"a1", u"urla1");
        // Children go into a local entry before that entry is added to its parent, so what gets
        // stored is already complete.
        a1.m_children.Add(Entry(u"a1x", u"urla1x"));
        a.m_children.Add(a1);
        a.m_children.Add(Entry(u"a2", u"urla2"));
        CMenuItem b = Entry(u"B", u"urlB");
        b.m_children.Add(Entry(u"b1", u"urlb1"));
        menu.m_items.Add(a);
        menu.m_items.Add(b);
    }
    COrlenthExtension menu;
};

TEST_F(LinkEnumerationTest, NumbersEveryEntryBeforeItsChildren) {
    ASSERT_EQ(menu.GetURLCount(), 6);
    const char* expected[] = {"urlA", "urla1", "urla1x", "urla2", "urlB", "urlb1"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(U8(menu.GetURL(i)), expected[i]) << i;
    }
    // The count for one entry covers its descendants at all depths but not the entry itself: a1,
    // a1x and a2 make 3 for A.
    EXPECT_EQ(menu.GetURLCountMenu(&menu.m_items[0]), 3);
    EXPECT_EQ(menu.GetURLCountMenu(&menu.m_items[1]), 1);
    EXPECT_EQ(menu.GetURLCountMenu(&menu.m_items[1].m_children[0]), 0);
}

TEST_F(LinkEnumerationTest, IndicesOutsideTheTreeReadEmptyAndWriteNothing) {
    // The values are one before the first index, one past the last, far outside, and the smallest
    // int.
    for (int index : {-1, 6, 1000, -2147483647 - 1}) {
        EXPECT_EQ(U8(menu.GetURL(index)), "") << index;
        menu.SetURL(index, u"changed");
    }
    for (int i = 0; i < 6; ++i) {
        EXPECT_NE(U8(menu.GetURL(i)), "changed") << i;
    }
}

TEST_F(LinkEnumerationTest, SetURLChangesOnlyThatLink) {
    // Index 2 is a1x, two levels down. Its text and the links on either side must stay as they
    // were.
    menu.SetURL(2, u"file://C:\\x\\y.png");
    EXPECT_EQ(U8(menu.m_items[0].m_children[0].m_children[0].m_strURL), "file://C:\\x\\y.png");
    EXPECT_EQ(U8(menu.m_items[0].m_children[0].m_children[0].m_strText), "a1x");
    EXPECT_EQ(U8(menu.GetURL(1)), "urla1");
    EXPECT_EQ(U8(menu.GetURL(3)), "urla2");
    // Empty text is a value like any other here and clears the link.
    menu.SetURL(4, u"");
    EXPECT_EQ(U8(menu.m_items[1].m_strURL), "");
}

TEST_F(LinkEnumerationTest, SearchCounterEndsAtTheFoundIndex) {
    // The counter goes up by one for each entry visited, so it has to start at -1 for A to be 0.
    // It is passed by reference and must be reset before each search.
    int counter = -1;
    CMenuItem* found = menu.GetMenuItem(3, counter, nullptr);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(U8(found->m_strText), "a2");
    EXPECT_EQ(counter, 3);
    counter = -1;
    EXPECT_EQ(menu.GetMenuItem(6, counter, nullptr), nullptr);
    EXPECT_EQ(counter, 5); // every entry was counted
    // Walking one entry's children only.
    counter = -1;
    // With a parent given, numbering restarts at its first child and leaves the parent out: a1 is
    // 0 and a1x is 1.
    found = menu.GetMenuItem(1, counter, &menu.m_items[0]);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(U8(found->m_strText), "a1x");
}

TEST(LinkEnumeration, DefaultMenuHasThirtySixEmptyLinks) {
    COrlenthExtension menu;
    ASSERT_EQ(menu.GetURLCount(), 36);
    for (int i = 0; i < 36; ++i) {
        EXPECT_EQ(U8(menu.GetURL(i)), "") << i;
    }
    // The divider at 13 takes an index like an ordinary entry, so hosts that walk the links meet
    // it too.
    struct Case {
        int index;
        const char* text;
    } cases[] = {{0, "HOME"},     {1, "ABOUT"}, {2, "History"}, {7, "Legal"},
                 {8, "SERVICES"}, {13, "---"},  {35, "USA"}};
    for (const Case& c : cases) {
        int counter = -1;
        CMenuItem* item = menu.GetMenuItem(c.index, counter, nullptr);
        ASSERT_NE(item, nullptr) << c.index;
        EXPECT_EQ(U8(item->m_strText), c.text) << c.index;
    }
}

// With no entries, index 0 is already out of range and reads as empty.
TEST(LinkEnumeration, EmptyMenuHasNoLinks) {
    COrlenthExtension menu;
    menu.m_items.SetSize(0);
    EXPECT_EQ(menu.GetURLCount(), 0);
    EXPECT_EQ(U8(menu.GetURL(0)), "");
}

} // namespace
