// CArray conformance: each operation's resulting elements, the growth of the buffer, elements
// that own memory moving with it, and an element of the array itself added across a move.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "afx.h"
#include "afxtempl.h"
#include "test_support.h"

namespace {

using IntArray = CArray<int, int>;

// The buffer's size is MFC's protected m_nMaxSize, which derived arrays may read.
template <class TYPE> class CInspectedArray : public CArray<TYPE> {
public:
    // The base class depends on TYPE, so the member has to be reached through this->; an
    // unqualified m_nMaxSize would not be looked up there.
    INT_PTR Capacity() const { return this->m_nMaxSize; }
};

// Copies the elements out so that they compare with a plain vector. With size 0 both ends of the
// range are equal, and the result is empty even when GetData() is null.
std::vector<int> Elements(const IntArray& a) {
    return std::vector<int>(a.GetData(), a.GetData() + a.GetSize());
}

// Adds behind whatever the array already holds, so callers pass a new array.
void Fill(IntArray& a, const std::vector<int>& values) {
    for (int v : values) {
        a.Add(v);
    }
}

TEST(CArrayTest, OperationsGiveMfcsElements) {
    struct Case {
        const char* name;
        std::vector<int> start;
        // May carry expectations of its own, for return values that the later comparison of
        // elements cannot see.
        std::function<void(IntArray&)> op;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"Add returns the new index", {}, [](IntArray& a) { EXPECT_EQ(a.Add(7), 0); }, {7}},
        {"SetSize grows with zeros", {1, 2}, [](IntArray& a) { a.SetSize(4); }, {1, 2, 0, 0}},
        {"SetSize shrinks", {1, 2, 3}, [](IntArray& a) { a.SetSize(1); }, {1}},
        {"RemoveAll empties", {1, 2}, [](IntArray& a) { a.RemoveAll(); }, {}},
        {"SetAt and ElementAt",
         {1, 2},
         [](IntArray& a) {
             a.SetAt(0, 5);
             a.ElementAt(1) = 6;
         },
         {5, 6}},
        {"operator[] writes", {1, 2}, [](IntArray& a) { a[1] = 9; }, {1, 9}},
        {"SetAtGrow past the end", {1}, [](IntArray& a) { a.SetAtGrow(3, 4); }, {1, 0, 0, 4}},
        {"InsertAt in the middle",
         {1, 2, 3},
         [](IntArray& a) { a.InsertAt(1, 9, 2); },
         {1, 9, 9, 2, 3}},
        {"InsertAt at the front", {1, 2}, [](IntArray& a) { a.InsertAt(0, 8); }, {8, 1, 2}},
        {"InsertAt past the end",
         {1, 2, 3},
         [](IntArray& a) { a.InsertAt(4, 9); },
         {1, 2, 3, 0, 9}},
        {"InsertAt of an array",
         {1, 2},
         [](IntArray& a) {
             IntArray other;
             Fill(other, {7, 8});
             // other ends with the lambda, before the elements are compared, so the array must
             // hold its own 7 and 8 by then.
             a.InsertAt(1, &other);
         },
         {1, 7, 8, 2}},
        {"RemoveAt of two", {1, 2, 3, 4}, [](IntArray& a) { a.RemoveAt(1, 2); }, {1, 4}},
        {"RemoveAt of the last", {1, 2}, [](IntArray& a) { a.RemoveAt(1); }, {1}},
        {"Append returns the old size",
         {1},
         [](IntArray& a) {
             IntArray other;
             Fill(other, {2, 3});
             // One element was there before, so the first appended one gets index 1.
             EXPECT_EQ(a.Append(other), 1);
         },
         {1, 2, 3}},
        {"Append of itself", {1, 2}, [](IntArray& a) { a.Append(a); }, {1, 2, 1, 2}},
        {"Copy replaces",
         {1, 2, 3},
         [](IntArray& a) {
             IntArray other;
             Fill(other, {4});
             a.Copy(other);
         },
         {4}},
        {"Copy of itself keeps", {1, 2}, [](IntArray& a) { a.Copy(a); }, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IntArray a;
        Fill(a, c.start);
        c.op(a);
        EXPECT_EQ(Elements(a), c.expected);
        EXPECT_EQ(a.GetSize(), static_cast<INT_PTR>(c.expected.size()));
        EXPECT_EQ(a.GetCount(), a.GetSize());
        // For an empty array this expects -1.
        EXPECT_EQ(a.GetUpperBound(), a.GetSize() - 1);
        EXPECT_EQ(a.IsEmpty(), c.expected.empty());
    }
}

TEST(CArrayTest, BufferGrowsByTheStepOrBySizeOverEight) {
    struct Case {
        INT_PTR size;
        INT_PTR growBy;
        INT_PTR capacityAfterOneMore;
    };
    const Case cases[] = {
        {8, 0, 12},        // 8 / 8 = 1, raised to the smallest step 4
        {80, 0, 90},       // 80 / 8 = 10
        {16000, 0, 17024}, // 2000, held to 1024
        {8, 3, 11},        // a step of its own wins
        {0, 10, 10},       // the first buffer is at least one step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " growBy " << c.growBy);
        CInspectedArray<int> a;
        // A new array gets a buffer of exactly this size, so the single Add below has to grow it,
        // and the difference between the two capacities is one step: 80 to 90 in the second case.
        a.SetSize(c.size, c.growBy);
        EXPECT_EQ(a.Capacity(), c.size);
        a.Add(1);
        EXPECT_EQ(a.Capacity(), c.capacityAfterOneMore);
        EXPECT_EQ(a[c.size], 1);
    }
}

TEST(CArrayTest, SetSizeZeroFreesAndFreeExtraFits) {
    CInspectedArray<int> a;
    a.SetSize(10);
    a.SetSize(3);
    EXPECT_EQ(a.Capacity(), 10) << "shrinking keeps the buffer";
    a.FreeExtra();
    EXPECT_EQ(a.Capacity(), 3);
    // Unlike the shrink to 3 above, size 0 gives up the buffer itself, so the data pointer becomes
    // null.
    a.SetSize(0);
    EXPECT_EQ(a.Capacity(), 0);
    EXPECT_EQ(a.GetData(), nullptr);
}

TEST(CArrayTest, ElementsThatOwnMemoryMoveWithTheBuffer) {
    CArray<CString, const CString&> a;
    // No step is set, so a hundred adds outgrow the buffer many times, and the strings have to
    // survive each move.
    for (int i = 0; i < 100; ++i) {
        CString s;
        s.Format(u"element %d", i);
        a.Add(s);
    }
    a.InsertAt(0, CString(u"first"));
    // After the insertion "element n" sits at index n + 1, so index 50 holds "element 49".
    // Removing it brings the later elements back to their own numbers: "element 50" goes from 51
    // to 50.
    a.RemoveAt(50);
    ASSERT_EQ(a.GetSize(), 100);
    EXPECT_TRUE(a[0] == u"first");
    EXPECT_TRUE(a[1] == u"element 0");
    EXPECT_TRUE(a[50] == u"element 50");
    EXPECT_TRUE(a[99] == u"element 99");
}

TEST(CArrayTest, AddOfItsOwnElementSurvivesTheBufferMove) {
    CArray<CString, const CString&> a;
    a.Add(CString(u"only")); // a buffer of one: the next Add moves it
    // The argument refers into the buffer that this call replaces, so its value must be taken
    // before the old buffer goes.
    a.Add(a[0]);
    // Here the insertion shifts the elements while the argument still refers to one of them: the
    // string at index 1 ends at index 2.
    a.InsertAt(0, a[1]);
    ASSERT_EQ(a.GetSize(), 3);
    for (INT_PTR i = 0; i < a.GetSize(); ++i) {
        EXPECT_TRUE(a[i] == u"only") << i;
    }
}

} // namespace
