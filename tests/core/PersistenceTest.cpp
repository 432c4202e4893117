// The object's record: exact bytes, round trips, older versions, and damaged records.
#include <gtest/gtest.h>

#include "core/OrlenthExtension.h"
#include "tests/support/LargestAllocation.h"
#include "tests/support/MenuEntries.h"
#include "tests/support/RecordBytes.h"

namespace {

using Bytes = std::vector<BYTE>;

// Joins two or three byte runs in order. The third is empty by default, so longer joins nest a
// second call.
Bytes Concat(const Bytes& a, const Bytes& b, const Bytes& c = {}) {
    Bytes r = a;
    r.insert(r.end(), b.begin(), b.end());
    r.insert(r.end(), c.begin(), c.end());
    return r;
}

// Takes the half-open range from..to. An end past the buffer is cut back to its size, so leaving
// it out means "to the end". The start is not clamped: the caller keeps it no larger than the end
// and the size.
Bytes Slice(const Bytes& b, size_t from, size_t to = SIZE_MAX) {
    return Bytes(b.begin() + static_cast<std::ptrdiff_t>(from),
                 b.begin() + static_cast<std::ptrdiff_t>(std::min(to, b.size())));
}

// Builds a string as the archive writes it: FF FE FF, one length byte counting UTF-16 units, then
// the units low byte first. "-1" becomes FF FE FF 02 2D 00 31 00, 8 bytes. Valid up to 254 units,
// since a length byte of FF announces a longer length form.
Bytes Utf16Record(const std::u16string& s) {
    Bytes r = {0xFF, 0xFE, 0xFF, static_cast<BYTE>(s.size())};
    for (char16_t c : s) {
        r.push_back(static_cast<BYTE>(c));
        r.push_back(static_cast<BYTE>(c >> 8));
    }
    return r;
}

TEST(Persistence, NewObjectRecordHasTheKnownSizeAndStart) {
    COrlenthExtension menu;
    Bytes bytes = StoreRecord(menu);
    ASSERT_EQ(bytes.size(), 1728u);
    // The version comes first as a 4-byte little-endian number: 0x65 is 101.
    EXPECT_EQ(Slice(bytes, 0, 4), (Bytes{0x65, 0, 0, 0}));
    // The entry list: count 6, then "HOME" with empty link and target, icon "home", active.
    Bytes home = Concat(Bytes{0x06, 0x00}, Utf16Record(u"HOME"),
                        Concat(Bytes{0xFF, 0xFE, 0xFF, 0x00, 0xFF, 0xFE, 0xFF, 0x00},
                               Utf16Record(u"home"), Bytes{0x01, 0, 0, 0, 0x00, 0x00}));
    // The list starts at offset 8. The expected run is 40 bytes: count 2, "HOME" 12, two empty
    // texts 4 each, "home" 12, active flag 4, child count 2.
    EXPECT_EQ(Slice(bytes, 8, 8 + home.size()), home);
    // The map closes the record: one pair "-1" -> "10".
    Bytes map = Concat(Bytes{0x01, 0x00}, Utf16Record(u"-1"), Utf16Record(u"10"));
    // The map is 18 bytes: the count takes 2 and the two short strings 8 each. Other tests cut it
    // off by that number, so a different default pair would break them too.
    EXPECT_EQ(Slice(bytes, bytes.size() - map.size()), map);
}

// Gives the archived fields values that differ from one another, so a load that takes two
// neighbours in the wrong order changes the bytes of the next store. The integers run -1000, -1001
// and so on.
void SetEverySetting(COrlenthExtension& m) {
    int n = 1000;
    for (int* p : {&m.m_nID,
                   &m.m_nFontSize,
                   &m.m_nReserved1,
                   &m.m_nReserved2,
                   &m.m_nFontStyle,
                   &m.m_nTextAlign,
                   &m.m_nTogglePosition,
                   &m.m_nBorderWidth,
                   &m.m_nItemHeight,
                   &m.m_nMaxHeight,
                   &m.m_nIconSize,
                   &m.m_bFullWidth,
                   &m.m_nArrowOffset,
                   &m.m_nIconOffset,
                   &m.m_nItemSpacing,
                   &m.m_nBorderRadius,
                   &m.m_nDropdownBorderRadius,
                   &m.m_nMode,
                   &m.m_bFixedPosition,
                   &m.m_nBreakpoint,
                   &m.m_nPaddingBottom,
                   &m.m_nPaddingLeft,
                   &m.m_nPaddingRight,
                   &m.m_nPaddingTop,
                   &m.m_nDropdownPaddingBottom,
                   &m.m_nDropdownPaddingLeft,
                   &m.m_nDropdownPaddingRight,
                   &m.m_nDropdownPaddingTop}) {
        *p = -(n++); // negative and out of range: loading applies no limits
    }
    COLORREF c = 0x010203;
    for (COLORREF* p : {&m.m_clrText, &m.m_clrTextHover, &m.m_clrTextActive, &m.m_clrBorder,
                        &m.m_clrBorderHover, &m.m_clrBorderActive, &m.m_clrDropdownText,
                        &m.m_clrDropdownTextHover, &m.m_clrDropdownBorder}) {
        *p = c;
        // Raises all three channels by one: 0x010203, then 0x020304. Nine colours end at 0x090A0B,
        // so no channel carries into the next.
        c += 0x010101;
    }
    for (COLORREF* p :
         {&m.m_clrBackground, &m.m_clrBackgroundHover, &m.m_clrBackgroundActive,
          &m.m_clrDropdownBackground, &m.m_clrDropdownBackgroundHover, &m.m_clrDropdownShadow}) {
        *p = CLR_TRANSPARENT_VALUE;
    }
    // Includes a character beyond ASCII and one that takes two UTF-16 units, so a length counted
    // in characters instead of units would show.
    m.m_strFontName = u"Trebuchet MS \u00e9\U0001F600";
    // 300 units do not fit the single length byte, which forces the longer length form through
    // both store and load.
    m.m_strTitle = CString(u'x', 300);
    m.m_items[1].m_children[0].m_strURL = u"file://C:\\site\\logo.png";
    m.m_items[1].m_children[0].m_strTarget = u"_blank";
    CMenuItem deep;
    deep.m_strText = u"deep";
    m.m_items[1].m_children[0].m_children.Add(deep);
    // Index 0 is sure to exist because of the Add just before. This puts an entry at the fourth
    // level, so nested lists are archived within nested lists.
    m.m_items[1].m_children[0].m_children[0].m_children.Add(deep);
    m.m_mapBreakpoints.SetAt(u"768", u"14|3");
}

TEST(Persistence, StoreLoadStoreReproducesEveryField) {
    COrlenthExtension source;
    SetEverySetting(source);
    Bytes first = StoreRecord(source);

    COrlenthExtension loaded;
    size_t consumed = 0;
    // A cause of -1 stands for a load without an archive exception; other values are the
    // exception's cause.
    ASSERT_EQ(LoadRecord(loaded, first, &consumed), -1);
    EXPECT_EQ(consumed, first.size());
    // Comparing the second store with the first covers the archived fields in one step. The checks
    // below name single fields, which makes a failure easier to place.
    EXPECT_EQ(StoreRecord(loaded), first);
    EXPECT_TRUE(MenuItemArraysEqual(loaded.m_items, source.m_items));
    EXPECT_TRUE(loaded.m_strFontName == source.m_strFontName);
    EXPECT_EQ(loaded.m_nReserved1, source.m_nReserved1);
    EXPECT_EQ(loaded.m_nReserved2, source.m_nReserved2);
    EXPECT_EQ(loaded.m_clrDropdownShadow, CLR_TRANSPARENT_VALUE);
    EXPECT_EQ(loaded.m_items[1].m_children[0].m_children[0].m_children.GetSize(), 1);
    // Not archived: the current breakpoint stays the loader's own.
    EXPECT_EQ(loaded.m_nCurrentBreakpoint, -1);
}

// Loading sets the record's pairs over those already in the target. "-1" changes to "12", "768" is
// added, and "5", which the record lacks, stays.
TEST(Persistence, LoadingMergesTheBreakpointMap) {
    COrlenthExtension source;
    source.m_mapBreakpoints.SetAt(u"-1", u"12");
    source.m_mapBreakpoints.SetAt(u"768", u"14");
    COrlenthExtension target;
    target.m_mapBreakpoints.SetAt(u"5", u"7");
    ASSERT_EQ(LoadRecord(target, StoreRecord(source)), -1);
    CString v;
    EXPECT_TRUE(target.m_mapBreakpoints.Lookup(u"-1", v) && v == u"12");
    EXPECT_TRUE(target.m_mapBreakpoints.Lookup(u"768", v) && v == u"14");
    EXPECT_TRUE(target.m_mapBreakpoints.Lookup(u"5", v) && v == u"7");
}

TEST(Persistence, LaterPairOfARepeatedKeyWins) {
    COrlenthExtension menu;
    Bytes bytes = StoreRecord(menu);
    // Written by hand, since a map cannot hold one key twice and so could never store such a
    // record.
    Bytes map = Concat(Bytes{0x02, 0x00}, Concat(Utf16Record(u"-1"), Utf16Record(u"11")),
                       Concat(Utf16Record(u"-1"), Utf16Record(u"13")));
    Bytes record = Concat(Slice(bytes, 0, bytes.size() - 18), map);
    COrlenthExtension loaded;
    ASSERT_EQ(LoadRecord(loaded, record), -1);
    CString v;
    EXPECT_TRUE(loaded.m_mapBreakpoints.Lookup(u"-1", v) && v == u"13");
}

TEST(Persistence, VersionHundredEndsBeforeTheMap) {
    COrlenthExtension source;
    source.m_nFontSize = 12;
    Bytes bytes = StoreRecord(source);
    Bytes old = Slice(bytes, 0, bytes.size() - 18); // without the map
    // The version's upper bytes are zero, so changing the low byte turns 101 into 100.
    old[0] = 100;
    Bytes file = Concat(old, Bytes{0xAB, 0xCD, 0xEF}); // the host's file goes on
    COrlenthExtension loaded;
    // Set to something other than the default "10", so the check below can tell an untouched map
    // from one reset to its default.
    loaded.m_mapBreakpoints.SetAt(u"-1", u"9");
    size_t consumed = 0;
    ASSERT_EQ(LoadRecord(loaded, file, &consumed), -1);
    // The reader must stop exactly at the record's end. Looking for a map in version 100 would
    // consume the bytes AB CD EF that belong to the host.
    EXPECT_EQ(consumed, old.size());
    EXPECT_EQ(loaded.m_nFontSize, 12);
    CString v;
    EXPECT_TRUE(loaded.m_mapBreakpoints.Lookup(u"-1", v) && v == u"9");
    // It is written back as the current version, with its map.
    EXPECT_EQ(StoreRecord(loaded)[0], 101);
}

TEST(Persistence, ShortRecordAtEveryLengthFailsAndLeavesTheObjectAsItWas) {
    COrlenthExtension source;
    SetEverySetting(source);
    Bytes full = StoreRecord(source);
    COrlenthExtension target;
    Bytes before = StoreRecord(target);
    // Starts with an empty record and stops one byte short of the whole one, which would load.
    // Cuts inside the closing map count too: settings read long before must not have reached the
    // object by then.
    for (size_t length = 0; length < full.size(); ++length) {
        int cause = LoadRecord(target, Slice(full, 0, length));
        ASSERT_EQ(cause, CArchiveException::endOfFile) << "cut at " << length;
        // The target is reused for all cuts, so a change left by one of them stops the test at
        // that length.
        ASSERT_EQ(StoreRecord(target), before) << "object changed by a load cut at " << length;
    }
}

// One patch to a good record. The replacement may be longer than the bytes it takes the place of;
// what follows then moves back.
struct DamagedField {
    const char* what;
    size_t offset;   // where the damaged field stands in the new object's record
    size_t replaced; // how many bytes of it the replacement takes the place of
    Bytes replacement;
};

TEST(Persistence, DamagedCountsAndLengthsEndInTheArchiveExceptionWithoutHugeAllocations) {
    COrlenthExtension menu;
    Bytes good = StoreRecord(menu);
    const size_t entries = 8;
    const size_t homeText = 13; // the length byte after FF FE FF
    // Offset 46, where the first entry's child count stands: the list's offset 8, its count 2,
    // "HOME" 12, two empty texts 4 each, "home" 12, active flag 4.
    const size_t homeChildren = 8 + 2 + 12 + 4 + 4 + 12 + 4;
    const size_t map = good.size() - 18;
    // FFFF in the 2-byte count announces a 4-byte count, here FFFFFFFF. FFFE is thus the largest
    // count that fits in two bytes.
    const Bytes huge = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    const DamagedField cases[] = {
        {"entry count 0xFFFF", entries, 2, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {"entry count 0xFFFFFFFF", entries, 2, huge},
        {"entry count 0xFFFE", entries, 2, {0xFE, 0xFF}},
        {"child count 0xFFFFFFFF", homeChildren, 2, huge},
        {"map count 0xFFFFFFFF", map, 2, huge},
        // FF, then FFFF, then the 4-byte length 0xFFFFFFF0.
        {"text length 0xFFFFFFF0", homeText, 1, {0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0xFF}},
    };
    for (const DamagedField& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bad =
            Concat(Slice(good, 0, c.offset), c.replacement, Slice(good, c.offset + c.replaced));
        COrlenthExtension target;
        Bytes before = StoreRecord(target);
        int cause = 0;
        // Measures the largest single request made while loading. A reader that reserved room for
        // the claimed count before weighing it against the remaining data would exceed the 1 MiB
        // bound below.
        size_t largest =
            test_support::LargestAllocationDuring([&] { cause = LoadRecord(target, bad); });
        EXPECT_EQ(cause, CArchiveException::endOfFile);
        EXPECT_LT(largest, size_t{1} << 20);
        EXPECT_EQ(StoreRecord(target), before);
    }
}

// A count that the rest of the record can hold is reserved at once, so a long list loads without
// a reallocation per step; nested lists too, as far as the record could fill them beside the
// places the lists around them hold.
TEST(Persistence, LongListIsReservedFromItsCount) {
    COrlenthExtension source;
    // A copy, not a reference: the next line destroys the entries of the list it comes from.
    const CMenuItem sample = source.m_items[1];
    source.m_items.SetSize(0);
    for (int i = 0; i < 5000; ++i) {
        source.m_items.Add(sample);
    }
    COrlenthExtension loaded;
    ASSERT_EQ(LoadRecord(loaded, StoreRecord(source)), -1);
    EXPECT_EQ(loaded.m_items.GetSize(), 5000);
    // A capacity equal to the count shows that the list was reserved for exactly the number read.
    EXPECT_EQ(loaded.m_items.GetCapacity(), 5000);
    EXPECT_TRUE(MenuItemArraysEqual(loaded.m_items, source.m_items));
}

TEST(Persistence, NestedListsAreReservedFromTheirCounts) {
    COrlenthExtension source;
    source.m_items.SetSize(0);
    for (int i = 0; i < 50; ++i) {
        CMenuItem top = test_support::EntryTree(u"top", 1 + i % 13, 3);
        source.m_items.Add(top);
    }
    COrlenthExtension loaded;
    ASSERT_EQ(LoadRecord(loaded, StoreRecord(source)), -1);
    ASSERT_TRUE(MenuItemArraysEqual(loaded.m_items, source.m_items));
    for (INT_PTR i = 0; i < loaded.m_items.GetSize(); ++i) {
        const CMenuItemArray& children = loaded.m_items[i].m_children;
        // Nested lists have room for at least 4 entries, even when empty; above that the capacity
        // is the exact count. 3 children give 4, 9 children give 9.
        EXPECT_EQ(children.GetCapacity(), std::max<INT_PTR>(children.GetSize(), 4)) << i;
        for (INT_PTR k = 0; k < children.GetSize(); ++k) {
            const CMenuItemArray& grandchildren = children[k].m_children;
            EXPECT_EQ(grandchildren.GetCapacity(), std::max<INT_PTR>(grandchildren.GetSize(), 4))
                << i << "." << k;
        }
    }
}

// Builds a chain of single-child entries as raw bytes, so depths the loader refuses can be made
// without building or storing such a tree. The result is 8 bytes of head, 22 per level, a closing
// zero count and the settings of a new object.
Bytes NestedRecord(int depth) {
    COrlenthExtension menu;
    Bytes good = StoreRecord(menu);
    size_t afterEntries = 8 + 2;
    // Skip the default entry list to find where the font name starts.
    COrlenthExtension probe;
    probe.m_items.SetSize(0);
    Bytes empty = StoreRecord(probe);
    Bytes tail = Slice(empty, afterEntries); // everything after an empty entry list
    // Four empty texts and a zero active flag, 20 bytes. The child count is left out because the
    // next round's count of 1, or the final 0, serves as it.
    Bytes entry = {0xFF, 0xFE, 0xFF, 0x00, 0xFF, 0xFE, 0xFF, 0x00, 0xFF, 0xFE,
                   0xFF, 0x00, 0xFF, 0xFE, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00};
    Bytes record = Slice(good, 0, 8);
    for (int i = 0; i < depth; ++i) {
        record.push_back(0x01);
        record.push_back(0x00);
        record.insert(record.end(), entry.begin(), entry.end());
    }
    record.push_back(0x00); // the innermost entry has no children
    record.push_back(0x00);
    return Concat(record, tail);
}

TEST(Persistence, NestingWithinTheLimitLoadsAndStoresBack) {
    Bytes record = NestedRecord(CMenuItemArray::kMaxLoadDepth);
    COrlenthExtension loaded;
    ASSERT_EQ(LoadRecord(loaded, record), -1);
    EXPECT_EQ(StoreRecord(loaded), record);
}

TEST(Persistence, NestingBeyondTheLimitIsRefusedNotOverflowed) {
    // The second depth gives a record of over 2 MB. A loader that recursed without a limit could
    // run out of stack on it instead of returning a cause.
    for (int depth : {CMenuItemArray::kMaxLoadDepth + 2, 100000}) {
        SCOPED_TRACE(depth);
        COrlenthExtension target;
        Bytes before = StoreRecord(target);
        EXPECT_NE(LoadRecord(target, NestedRecord(depth)), -1);
        EXPECT_EQ(StoreRecord(target), before);
    }
}

} // namespace
