// Collections conformance: CStringArray editing, CMapStringToString lookups and its iteration
// order, CObList positions, and the bytes the collections serialise to.
#include <gtest/gtest.h>

#include <memory_resource>
#include <string>

#include "afx.h"
#include "test_support.h"
#include "tests/support/CountingResource.h"

namespace {

using platform_test::Bytes;
using platform_test::Hex;

// Puts a comma before each element but the first, so empty strings stay visible: "a," means two
// elements, the second empty. An empty array and an array of one empty string both give "", so
// tests tell those apart by size.
std::string Join(const CStringArray& a) {
    std::string out;
    for (INT_PTR i = 0; i < a.GetSize(); ++i) {
        out += (i ? "," : "") + Utf8FromCString(a[i]);
    }
    return out;
}

std::string Pairs(const CMapStringToString& map) {
    std::string out;
    POSITION pos = map.GetStartPosition();
    // GetNextAssoc fills key and value and moves pos on; pos becomes null once the last pair has
    // been read.
    while (pos != nullptr) {
        CString key;
        CString value;
        map.GetNextAssoc(pos, key, value);
        // An empty result is a sure sign of the first pair, since each pair adds at least its "=".
        out += (out.empty() ? "" : ",") + Utf8FromCString(key) + "=" + Utf8FromCString(value);
    }
    return out;
}

Bytes Stored(CObject& object) {
    CMemFile file;
    {
        // The archive buffers what it writes and flushes when it is destroyed. The inner block
        // ends it before file.Data() is read; without that, bytes could be missing from the
        // result.
        CArchive ar(&file, CArchive::store);
        object.Serialize(ar);
    }
    return file.Data();
}

// Reads the bytes into an object that may already have contents. Whether these are replaced or
// merged is up to its Serialize: the string array replaces them, the map merges.
void Load(CObject& object, const Bytes& bytes) {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    object.Serialize(ar);
}

// CStringArray

TEST(CStringArrayTest, EditingKeepsOrder) {
    CStringArray a;
    EXPECT_EQ(a.GetUpperBound(), -1);
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(a.Add(u"a"), 0);
    EXPECT_EQ(a.Add(u"b"), 1);
    // Inserts two copies before index 1, which pushes "b" to index 3.
    a.InsertAt(1, u"x", 2);
    EXPECT_EQ(Join(a), "a,x,x,b");
    a.InsertAt(6, u"end"); // past the end: the gap is filled with empty strings
    EXPECT_EQ(Join(a), "a,x,x,b,,,end");
    a.RemoveAt(1, 2);
    EXPECT_EQ(Join(a), "a,b,,,end");
    // The size is 5 here, so writing index 6 also creates an empty string at index 5.
    a.SetAtGrow(6, u"g");
    EXPECT_EQ(Join(a), "a,b,,,end,,g");
    a.SetSize(2);
    EXPECT_EQ(Join(a), "a,b");
    // Index 2 held an empty string before the shrink as well, so this checks the size and the new
    // element's value, not that old contents were wiped.
    a.SetSize(3);
    EXPECT_EQ(Join(a), "a,b,") << "growing adds empty strings";
    a[2] = u"c";
    a.SetAt(0, u"A");
    EXPECT_EQ(Join(a), "A,b,c");

    CStringArray more;
    more.Add(u"d");
    EXPECT_EQ(a.Append(more), 3) << "Append returns the index of the first added element";
    EXPECT_EQ(Join(a), "A,b,c,d");
    // The "d" already in the target is replaced, not kept in front of the copied elements.
    more.Copy(a);
    EXPECT_EQ(Join(more), "A,b,c,d");
    a.RemoveAll();
    EXPECT_EQ(a.GetSize(), 0);
}

TEST(CStringArrayTest, SerializeWritesCountThenStrings) {
    CStringArray a;
    a.Add(u"a");
    a.Add(u"");
    Bytes bytes = Stored(a);
    // The exact bytes are pinned, because a round trip alone would still pass if storing and
    // loading changed together.
    const Bytes expected = {0x02, 0x00, 0xFF, 0xFE, 0xFF, 0x01, 'a', 0x00, 0xFF, 0xFE, 0xFF, 0x00};
    EXPECT_EQ(bytes, expected) << Hex(bytes);

    CStringArray b;
    // Contents that differ from the stored ones, so that a load which appends would be noticed.
    b.Add(u"old");
    Load(b, bytes);
    EXPECT_EQ(Join(b), "a,") << "loading replaces the contents";
}

// CMapStringToString

TEST(CMapStringToStringTest, IteratesInFirstInsertionOrder) {
    CMapStringToString map;
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    map.SetAt(u"-1", u"10");
    map.SetAt(u"980", u"9");
    map[u"480"] = u"8";
    map.SetAt(u"a", u"1");
    EXPECT_EQ(Pairs(map), "-1=10,980=9,480=8,a=1");

    map.SetAt(u"980", u"12"); // overwriting keeps the key's place
    map[u"-1"] = u"11";
    EXPECT_EQ(Pairs(map), "-1=11,980=12,480=8,a=1");

    EXPECT_TRUE(map.RemoveKey(u"980"));
    EXPECT_EQ(Pairs(map), "-1=11,480=8,a=1");
    map.SetAt(u"980", u"7"); // added again after removal: now last
    EXPECT_EQ(Pairs(map), "-1=11,480=8,a=1,980=7");
    EXPECT_EQ(map.GetCount(), 4);
}

TEST(CMapStringToStringTest, LookupAndRemoveKey) {
    CMapStringToString map;
    map.SetAt(u"Key", u"v");
    struct Case {
        const char16_t* key;
        BOOL found;
        // What the output string must hold after the call. A failed lookup has to leave it alone,
        // so those rows repeat the text it starts with.
        const char16_t* value;
    };
    const Case cases[] = {
        {u"Key", TRUE, u"v"},
        {u"key", FALSE, u"untouched"}, // keys compare with case
        {u"Key ", FALSE, u"untouched"},
        {u"", FALSE, u"untouched"},
    };
    for (const Case& c : cases) {
        CString value(u"untouched");
        EXPECT_EQ(map.Lookup(c.key, value), c.found) << Utf8FromWide(c.key);
        EXPECT_EQ(value, CString(c.value)) << Utf8FromWide(c.key);
    }
    EXPECT_FALSE(map.RemoveKey(u"key"));
    EXPECT_EQ(map.GetCount(), 1);
    // Even this read inserts the missing key, which raises the count from 1 to 2.
    EXPECT_EQ(map[u"new"], CString()) << "operator[] adds an empty value";
    EXPECT_EQ(map.GetCount(), 2);
    EXPECT_TRUE(map.RemoveKey(u"Key"));
    CString value;
    EXPECT_FALSE(map.Lookup(u"Key", value));
    EXPECT_TRUE(map.Lookup(u"new", value)) << "the other keys survive a removal";
    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetStartPosition(), nullptr);
}

TEST(CMapStringToStringTest, SerializeStoresPairsAndLoadMerges) {
    CMapStringToString map;
    map.SetAt(u"-1", u"10");
    Bytes bytes = Stored(map);
    const Bytes expected = {0x01, 0x00, 0xFF, 0xFE, 0xFF, 0x02, '-', 0,   '1',
                            0,    0xFF, 0xFE, 0xFF, 0x02, '1',  0,   '0', 0};
    EXPECT_EQ(bytes, expected) << Hex(bytes);

    // Two pairs with the same key: the later one wins; keys not stored stay.
    const Bytes twice = {0x02, 0x00, 0xFF, 0xFE, 0xFF, 0x01, 'k', 0,    0xFF, 0xFE, 0xFF, 0x01, '1',
                         0,    0xFF, 0xFE, 0xFF, 0x01, 'k',  0,   0xFF, 0xFE, 0xFF, 0x01, '2',  0};
    CMapStringToString target;
    target.SetAt(u"keep", u"x");
    // This key is in the stored bytes too. It is overwritten where it stands, so the order stays
    // "keep" then "k", and the value ends as 2, not 0 or 1.
    target.SetAt(u"k", u"0");
    Load(target, twice);
    EXPECT_EQ(Pairs(target), "keep=x,k=2");
}

// CObList

struct Item : CObject {
    explicit Item(char n) : name(n) {}
    char name;
};

// The list read forwards and, as a check of the back links, backwards.
std::string Forward(CObList& list) {
    std::string out;
    // GetNext returns the element at pos and then moves pos on, so the loop header needs no step
    // of its own.
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        // The list stores CObject pointers. The cast holds only because the lists passed here
        // contain nothing but Item objects.
        out += static_cast<Item*>(list.GetNext(pos))->name;
    }
    return out;
}

std::string Backward(CObList& list) {
    std::string out;
    for (POSITION pos = list.GetTailPosition(); pos != nullptr;) {
        // Each name goes in at the front, so the walk from the tail still spells the list from
        // head to tail. Intact links therefore give the same text as Forward.
        out.insert(out.begin(), static_cast<Item*>(list.GetPrev(pos))->name);
    }
    return out;
}

TEST(CObListTest, InsertAndRemoveAtHeadTailAndMiddle) {
    // The list keeps only pointers to these objects. They are declared before it and so outlive
    // it.
    Item a('a'), b('b'), c('c'), d('d'), e('e'), f('f');
    CObList list;
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    POSITION pb = list.AddTail(&b);
    list.AddHead(&a);
    POSITION pd = list.AddTail(&d);
    // The positions taken earlier stay usable while other nodes come and go: the list goes from
    // "abd" to "abcd" here.
    POSITION pc = list.InsertBefore(pd, &c);
    list.InsertAfter(pd, &e);                      // after the tail: the new tail
    list.InsertBefore(list.GetHeadPosition(), &f); // before the head: the new head
    EXPECT_EQ(Forward(list), "fabcde");
    EXPECT_EQ(Backward(list), "fabcde");
    EXPECT_EQ(list.GetCount(), 6);
    EXPECT_EQ(list.GetHead(), &f);
    EXPECT_EQ(list.GetTail(), &e);

    list.RemoveAt(pc); // middle
    EXPECT_EQ(Forward(list), "fabde");
    EXPECT_EQ(Backward(list), "fabde");
    EXPECT_EQ(list.RemoveHead(), &f);
    EXPECT_EQ(list.RemoveTail(), &e);
    EXPECT_EQ(Forward(list), "abd");
    EXPECT_EQ(Backward(list), "abd");
    list.RemoveAt(list.GetTailPosition());
    list.RemoveAt(list.GetHeadPosition());
    EXPECT_EQ(Forward(list), "b");
    EXPECT_EQ(Backward(list), "b");
    // Both neighbours are gone, yet the position from the first AddTail still names the same node,
    // now head and tail at once.
    EXPECT_EQ(list.GetHeadPosition(), pb);
    EXPECT_EQ(list.GetTailPosition(), pb);
    // Removing the only node has to clear the head and the tail together.
    list.RemoveAt(pb);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    EXPECT_EQ(list.GetTailPosition(), nullptr);
    list.AddTail(&c); // usable again after being emptied
    EXPECT_EQ(Forward(list), "c");
}

TEST(CObListTest, FindFindIndexAndSetAt) {
    Item a('a'), b('b'), c('c');
    CObList list;
    POSITION p1 = list.AddTail(&a);
    POSITION p2 = list.AddTail(&b);
    // The same object is in the list twice, so Find has to tell the places apart by position.
    POSITION p3 = list.AddTail(&a);
    EXPECT_EQ(list.Find(&a), p1);
    EXPECT_EQ(list.Find(&a, p1), p3) << "the search starts after the given position";
    EXPECT_EQ(list.Find(&a, p3), nullptr);
    EXPECT_EQ(list.Find(&c), nullptr);
    struct Case {
        INT_PTR index;
        POSITION expected;
    };
    // With three elements the valid indexes are 0 to 2; one past the end and a negative index both
    // give null.
    const Case cases[] = {{0, p1}, {1, p2}, {2, p3}, {3, nullptr}, {-1, nullptr}};
    for (const Case& k : cases) {
        EXPECT_EQ(list.FindIndex(k.index), k.expected) << "FindIndex(" << k.index << ")";
    }
    list.SetAt(p2, &c);
    EXPECT_EQ(Forward(list), "aca");
    // GetAt returns a reference to the stored pointer, so assigning to it replaces the element as
    // SetAt does.
    list.GetAt(p1) = &b;
    EXPECT_EQ(Forward(list), "bca");
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
}

} // namespace

namespace {

// Large maps switch to an index; order, lookups and removals must not notice.
TEST(CMapStringToStringTest, LargeMapKeepsOrderAndLookups) {
    CMapStringToString map;
    std::string expected;
    for (int i = 0; i < 40; ++i) {
        CString key;
        key.Format(u"k%d", i);
        map.SetAt(key, key + u"v");
    }
    map.SetAt(u"k3", u"changed");
    // Takes out the first and the last key, so both ends of the order change and k1 to k38 remain.
    EXPECT_TRUE(map.RemoveKey(u"k0"));
    EXPECT_TRUE(map.RemoveKey(u"k39"));
    // Checks each lookup and builds the expected text on the way, "k1=k1v,k2=k2v,k3=changed" and
    // so on, for comparison with the map's own order below.
    for (int i = 1; i < 39; ++i) {
        CString key;
        key.Format(u"k%d", i);
        CString value;
        ASSERT_TRUE(map.Lookup(key, value)) << i;
        EXPECT_EQ(value, i == 3 ? CString(u"changed") : key + u"v") << i;
        expected += (i > 1 ? "," : "") + Utf8FromCString(key) + "=" + Utf8FromCString(value);
    }
    CString value;
    EXPECT_FALSE(map.Lookup(u"k0", value));
    EXPECT_EQ(Pairs(map), expected);
    // The copy has to answer lookups and keep the order just as the source does.
    CMapStringToString copy(map);
    EXPECT_TRUE(copy.Lookup(u"k20", value) && value == u"k20v");
    EXPECT_EQ(Pairs(copy), expected);
}

// Nodes come from blocks: a list longer than a block, emptied and refilled, keeps its links.
TEST(CObListTest, ManyElementsAcrossBlocks) {
    // All items are added before the list takes their addresses, since a growing vector moves its
    // elements and would leave the list with dangling pointers.
    std::vector<Item> items;
    for (char c = 'A'; c <= 'Z'; ++c) {
        items.emplace_back(c);
    }
    // Blocks of 4 nodes, so the 26 items need at least seven of them.
    CObList list(4);
    // The second round builds the list again after RemoveAll, so links left over from the first
    // would show.
    for (int round = 0; round < 2; ++round) {
        for (Item& item : items) {
            list.AddTail(&item);
        }
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
            // Kept because GetNext moves pos on. By the time the node is removed, pos already
            // names the next one, so the walk never reads a removed node.
            POSITION here = pos;
            Item* item = static_cast<Item*>(list.GetNext(pos));
            if ((item->name - 'A') % 2 == 1) {
                list.RemoveAt(here); // its node goes back for reuse
            }
        }
        // B was removed in the loop and returns at the front, before the 13 letters left from A to
        // Y.
        list.AddHead(&items[1]);
        EXPECT_EQ(Forward(list), "BACEGIKMOQSUWY");
        EXPECT_EQ(Backward(list), "BACEGIKMOQSUWY");
        list.RemoveAll();
        EXPECT_TRUE(list.IsEmpty());
    }
}

} // namespace

namespace {

using test_support::CountingResource;

// A list given a resource takes its blocks from there and gives them all back.
TEST(CollectionsOnAResource, ListTakesItsBlocksFromIt) {
    // Declared outside the block so that it outlives the list and its counters can be read after
    // the list's destructor has run.
    CountingResource resource;
    {
        CObList list(4, &resource);
        for (int i = 0; i < 10; ++i) {
            // Only the nodes matter here, so null elements will do; ten of them do not fit in two
            // blocks of 4.
            list.AddTail(nullptr);
        }
        EXPECT_GT(resource.nTaken, 0u) << "the list's blocks";
        list.RemoveAll();
        // Uses the list once more after emptying it, so the destructor meets a list with an
        // element in it.
        list.AddTail(nullptr);
    }
    EXPECT_EQ(resource.nGiven, resource.nTaken) << "everything goes back to the resource";
}

} // namespace
