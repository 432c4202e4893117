// CString conformance: searching and slicing at edge indexes, editing, case, buffers, Format,
// and the UTF-8 conversions at the layer's edges.
#include <gtest/gtest.h>

#include <climits>

#include "afx.h"
#include "test_support.h"

namespace {

using platform_test::U16;
using platform_test::Units;

// Wraps FormatV so that a formatted value can be written straight into a table. The arguments pass
// through "...", where nothing converts them to what the format expects: each must already fit its
// conversion, such as a 64-bit value for %I64d. Small types arrive widened to int, which is how
// u'x' reaches %c.
CString Fmt(LPCTSTR format, ...) {
    CString s;
    va_list args;
    va_start(args, format);
    s.FormatV(format, args);
    va_end(args);
    return s;
}

TEST(CStringTest, Construction) {
    struct Case {
        const char* what;
        CString value;
        std::u16string expected;
    };
    // A count of zero or less gives an empty string. For the embedded zero the expected text needs
    // an explicit length as well, because a std::u16string made from the bare literal would stop
    // after "a".
    const Case cases[] = {
        {"null pointer", CString(static_cast<LPCTSTR>(nullptr)), u""},
        {"text", CString(u"abc"), u"abc"},
        {"counted prefix", CString(u"abcdef", 3), u"abc"},
        {"count zero", CString(u"abc", 0), u""},
        {"negative count", CString(u"abc", -2), u""},
        {"repeated char", CString(u'x', 3), u"xxx"},
        {"repeat zero", CString(u'x', 0), u""},
        {"embedded zero kept by count", CString(u"a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(U16(c.value), c.expected) << c.what << ": got " << Units(U16(c.value));
        // The length comes from the stored count and not from a search for a zero, so "a\0b" must
        // report 3.
        EXPECT_EQ(c.value.GetLength(), static_cast<int>(c.expected.size())) << c.what;
    }
}

TEST(CStringTest, FindCharAtEdgeIndexes) {
    struct Case {
        const char16_t* text;
        char16_t ch;
        int start;
        int expected;
    };
    // The result counts from the beginning of the text, not from the start index: searching
    // "abcabc" for 'c' from 3 gives 5. A start that is negative, at the length or beyond it gives
    // -1.
    const Case cases[] = {
        {u"abcabc", u'c', 0, 2},    {u"abcabc", u'c', 2, 2},   {u"abcabc", u'c', 3, 5},
        {u"abcabc", u'c', 5, 5},    {u"abcabc", u'c', 6, -1}, // start at the length
        {u"abcabc", u'c', 100, -1}, {u"abcabc", u'a', -1, -1}, {u"", u'a', 0, -1},
        {u"abc", u'z', 0, -1},
    };
    for (const Case& c : cases) {
        int got = CString(c.text).Find(c.ch, c.start);
        EXPECT_EQ(got, c.expected) << "Find('" << static_cast<char>(c.ch) << "', " << c.start
                                   << ") in \"" << Utf8FromWide(c.text) << "\"";
    }
}

TEST(CStringTest, FindSubstringAtEdgeIndexes) {
    struct Case {
        const char16_t* text;
        const char16_t* sub;
        int start;
        int expected;
    };
    // The whole pattern must fit after the start: from 5 in "abcabc" just the final 'c' is left,
    // so "bc" is not found. For an empty pattern the length itself, 6, is still a valid start,
    // while 7 is not.
    const Case cases[] = {
        {u"abcabc", u"bc", 0, 1},  {u"abcabc", u"bc", 2, 4},  {u"abcabc", u"bc", 5, -1},
        {u"abcabc", u"bc", 6, -1}, {u"abcabc", u"bc", 7, -1}, {u"abcabc", u"abcabcd", 0, -1},
        {u"abcabc", u"", 0, 0},    {u"abcabc", u"", 6, 6}, // an empty text is found at the start
        {u"abcabc", u"", 7, -1},   {u"abc", u"c", -1, -1},    {u"", u"a", 0, -1},
    };
    for (const Case& c : cases) {
        int got = CString(c.text).Find(c.sub, c.start);
        EXPECT_EQ(got, c.expected) << "Find(\"" << Utf8FromWide(c.sub) << "\", " << c.start
                                   << ") in \"" << Utf8FromWide(c.text) << "\"";
    }
}

TEST(CStringTest, ReverseFindAndFindOneOf) {
    // ReverseFind returns an index from the beginning of the text, here that of the second
    // backslash.
    EXPECT_EQ(CString(u"C:\\a\\b.txt").ReverseFind(u'\\'), 4);
    EXPECT_EQ(CString(u"b.txt").ReverseFind(u'\\'), -1);
    EXPECT_EQ(CString(u"").ReverseFind(u'a'), -1);
    EXPECT_EQ(CString(u"aaa").ReverseFind(u'a'), 2);
    // The result is the first position in the text holding one of the characters, whatever their
    // order in the argument: 'l' at 2 comes before 'o' at 4.
    EXPECT_EQ(CString(u"hello").FindOneOf(u"ol"), 2);
    EXPECT_EQ(CString(u"hello").FindOneOf(u"xyz"), -1);
    EXPECT_EQ(CString(u"hello").FindOneOf(u""), -1);
}

TEST(CStringTest, MidLeftRightClamp) {
    const CString s(u"abcdef");
    struct Case {
        const char* call;
        CString got;
        const char16_t* expected;
    };
    // Out-of-range arguments are brought into range. A negative start becomes 0 without shortening
    // the count, so Mid(-2, 3) gives "abc" and not "a". With INT_MAX as the count, start plus
    // count would not fit in int, so the count has to be limited by the 3 characters that remain.
    const Case cases[] = {
        {"Mid(2)", s.Mid(2), u"cdef"},
        {"Mid(0)", s.Mid(0), u"abcdef"},
        {"Mid(-1)", s.Mid(-1), u"abcdef"},
        {"Mid(6)", s.Mid(6), u""},
        {"Mid(10)", s.Mid(10), u""},
        {"Mid(2, 2)", s.Mid(2, 2), u"cd"},
        {"Mid(2, 100)", s.Mid(2, 100), u"cdef"},
        {"Mid(3, INT_MAX)", s.Mid(3, INT_MAX), u"def"},
        {"Mid(-2, 3)", s.Mid(-2, 3), u"abc"},
        {"Mid(1, -1)", s.Mid(1, -1), u""},
        {"Mid(6, 1)", s.Mid(6, 1), u""},
        {"Left(0)", s.Left(0), u""},
        {"Left(-1)", s.Left(-1), u""},
        {"Left(3)", s.Left(3), u"abc"},
        {"Left(100)", s.Left(100), u"abcdef"},
        {"Right(2)", s.Right(2), u"ef"},
        {"Right(0)", s.Right(0), u""},
        {"Right(-1)", s.Right(-1), u""},
        {"Right(100)", s.Right(100), u"abcdef"},
        {"empty Mid(0, 1)", CString().Mid(0, 1), u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, CString(c.expected)) << c.call;
    }
}

TEST(CStringTest, Replace) {
    struct Case {
        const char16_t* text;
        const char16_t* from;
        const char16_t* to;
        const char16_t* expected;
        int count;
    };
    // The search continues after the matched text. In "aaa" the pattern "aa" matches at 0, the
    // search goes on at 2 where a single 'a' is left, and the result is "ba" with a count of 1. A
    // longer or an empty replacement changes the length of the string.
    const Case cases[] = {
        {u"a.b.c", u".", u"\\", u"a\\b\\c", 2},
        {u"aaa", u"aa", u"b", u"ba", 1}, // left to right, without overlaps
        {u"abc", u"x", u"y", u"abc", 0},
        {u"abc", u"", u"y", u"abc", 0}, // an empty pattern replaces nothing
        {u"abcabc", u"abc", u"", u"", 2},
        {u"$ID$-$ID$", u"$ID$", u"menu1", u"menu1-menu1", 2},
        {u"a", u"a", u"aa", u"aa", 1}, // the replacement is not searched again
        {u"", u"a", u"b", u"", 0},
    };
    for (const Case& c : cases) {
        CString s(c.text);
        int n = s.Replace(c.from, c.to);
        EXPECT_EQ(s, CString(c.expected))
            << "Replace(\"" << Utf8FromWide(c.from) << "\", \"" << Utf8FromWide(c.to) << "\") in \""
            << Utf8FromWide(c.text) << "\"";
        EXPECT_EQ(n, c.count) << "count for \"" << Utf8FromWide(c.text) << "\"";
    }
    CString path(u"a/b/c");
    // The overload for single characters also returns the number of replacements.
    EXPECT_EQ(path.Replace(u'/', u'\\'), 2);
    EXPECT_EQ(path, CString(u"a\\b\\c"));
}

TEST(CStringTest, InsertDeleteRemove) {
    // One string is carried through the steps below, so each expectation depends on the edits
    // before it. Insert and Delete return the new length.
    CString s(u"abc");
    EXPECT_EQ(s.Insert(1, u"XY"), 5);
    EXPECT_EQ(s, CString(u"aXYbc"));
    EXPECT_EQ(s.Insert(100, u'!'), 6) << "an index past the end appends";
    EXPECT_EQ(s, CString(u"aXYbc!"));
    EXPECT_EQ(s.Delete(1, 2), 4);
    EXPECT_EQ(s, CString(u"abc!"));
    EXPECT_EQ(s.Delete(2, 100), 2) << "a count past the end stops at the end";
    EXPECT_EQ(s, CString(u"ab"));
    // A start past the end removes nothing and returns the unchanged length of 2.
    EXPECT_EQ(s.Delete(5, 1), 2);
    CString r(u"a-b-c");
    // Unlike Delete, Remove returns how many characters it took out: two dashes here, although
    // three characters remain.
    EXPECT_EQ(r.Remove(u'-'), 2);
    EXPECT_EQ(r, CString(u"abc"));
}

TEST(CStringTest, Trim) {
    struct Case {
        const char16_t* text;
        const char16_t* both;
        const char16_t* left;
        const char16_t* right;
    };
    // Vertical tab (0x0B) and form feed (0x0C) count as white space, and the space inside "a b" is
    // kept. In the literal with x, the escape for 0x0C ends by itself because 'x' is not a
    // hexadecimal digit.
    const Case cases[] = {
        {u"  a b \t\r\n", u"a b", u"a b \t\r\n", u"  a b"},
        {u"", u"", u"", u""},
        {u" \t ", u"", u"", u""},
        {u"\x0B\x0Cx\x0B", u"x", u"x\x0B", u"\x0B\x0Cx"},
        {u"x", u"x", u"x", u"x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Units(c.text));
        // Each call works on its own temporary, so one kind of trimming cannot influence the next.
        EXPECT_EQ(CString(c.text).Trim(), CString(c.both));
        EXPECT_EQ(CString(c.text).TrimLeft(), CString(c.left));
        EXPECT_EQ(CString(c.text).TrimRight(), CString(c.right));
    }
    // With a character given, just that character is taken from the ends; the dash between the
    // letters stays.
    EXPECT_EQ(CString(u"--a-b--").Trim(u'-'), CString(u"a-b"));
    EXPECT_EQ(CString(u"--a-b--").TrimLeft(u'-'), CString(u"a-b--"));
    EXPECT_EQ(CString(u"--a-b--").TrimRight(u'-'), CString(u"--a-b"));
}

TEST(CStringTest, CaseMapping) {
    struct Case {
        const char16_t* text;
        const char16_t* lower;
        const char16_t* upper;
    };
    // The characters '@', '[', '`' and '{' sit directly outside the ASCII letter ranges and catch
    // a bound that is off by one. U+00D7 and U+00F7 lie 0x20 apart inside the accented ranges,
    // just like U+00C9 and U+00E9, so a mapping that adds or subtracts 0x20 over a whole range has
    // to leave them out.
    const Case cases[] = {
        {u"Hello, World 42!", u"hello, world 42!", u"HELLO, WORLD 42!"},
        {u"@[`{", u"@[`{", u"@[`{"}, // the neighbours of the letter ranges stay
        {u"\u00C9t\u00E9", u"\u00E9t\u00E9", u"\u00C9T\u00C9"},
        {u"\u00D7\u00F7\u00DF", u"\u00D7\u00F7\u00DF", u"\u00D7\u00F7\u00DF"}, // signs, sharp s
    };
    for (const Case& c : cases) {
        CString lower(c.text);
        CString upper(c.text);
        lower.MakeLower();
        upper.MakeUpper();
        EXPECT_EQ(U16(lower), std::u16string(c.lower)) << Units(U16(lower));
        EXPECT_EQ(U16(upper), std::u16string(c.upper)) << Units(U16(upper));
    }
}

// Compare and CompareNoCase are checked for direction only, so their results are reduced to -1, 0
// or 1 first.
int Sign(int v) {
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

TEST(CStringTest, CompareAndCompareNoCase) {
    struct Case {
        const char16_t* a;
        const char16_t* b;
        int compare;
        int noCase;
    };
    // The underscore (0x5F) lies between 'A' (0x41) and 'a' (0x61). With case it sorts after 'A';
    // without case 'A' is taken as 'a' and the sign turns to -1. Folding to upper case instead
    // would give the opposite sign.
    const Case cases[] = {
        {u"abc", u"abc", 0, 0},   {u"abc", u"ABC", 1, 0},
        {u"abc", u"abd", -1, -1}, {u"ab", u"abc", -1, -1},
        {u"abc", u"ab", 1, 1},    {u"b", u"A", 1, 1},
        {u"", u"", 0, 0},         {u"", u"a", -1, -1},
        {u"_", u"a", -1, -1}, // without case: letters compare as lower case, so '_' < 'a'
        {u"_", u"A", 1, -1},      {u"\u00C9", u"\u00E9", -1, 0},
    };
    for (const Case& c : cases) {
        CString a(c.a);
        EXPECT_EQ(Sign(a.Compare(c.b)), c.compare)
            << "Compare(\"" << Utf8FromWide(c.a) << "\", \"" << Utf8FromWide(c.b) << "\")";
        EXPECT_EQ(Sign(a.CompareNoCase(c.b)), c.noCase)
            << "CompareNoCase(\"" << Utf8FromWide(c.a) << "\", \"" << Utf8FromWide(c.b) << "\")";
    }
}

TEST(CStringTest, GetBufferReleaseBuffer) {
    CString s(u"abc");
    // Asks for room for 10 characters. The text may be written through this pointer until
    // ReleaseBuffer, after which a new GetBuffer call has to supply the pointer again.
    LPTSTR p = s.GetBuffer(10);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::u16string(p, 3), u"abc") << "the old text stays in the buffer";
    lstrcpyn(p, u"hello", 10);
    // Without an argument the new length is found from the terminating zero, which lstrcpyn has
    // written after "hello".
    s.ReleaseBuffer();
    EXPECT_EQ(s, CString(u"hello"));
    EXPECT_EQ(s.GetLength(), 5);

    p = s.GetBuffer(0); // a smaller request keeps the text
    EXPECT_EQ(std::u16string(p, 5), u"hello");
    // An explicit length cuts the text to its first two characters without a zero having been
    // written there.
    s.ReleaseBuffer(2);
    EXPECT_EQ(s, CString(u"he"));

    CString full;
    p = full.GetBuffer(4);
    // Fills all four requested characters, 'w' to 'z', and writes no zero. The length therefore
    // has to be passed to ReleaseBuffer, which has no terminator from this loop to go by.
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<TCHAR>(u'w' + i);
    }
    full.ReleaseBuffer(4);
    EXPECT_EQ(full, CString(u"wxyz"));

    CString set;
    // Sets the length to 3 at once, so the characters are filled in and no ReleaseBuffer follows.
    p = set.GetBufferSetLength(3);
    p[0] = u'x';
    p[1] = u'y';
    p[2] = u'z';
    EXPECT_EQ(set.GetLength(), 3);
    EXPECT_EQ(set, CString(u"xyz"));
}

TEST(CStringTest, Format) {
    struct Case {
        // A label for the failure message and not the format in use; the strings are already
        // formatted while the table is being built.
        const char* format;
        CString got;
        const char16_t* expected;
    };
    // Too large for a signed 32-bit int but within 32 unsigned bits, so %lu must read it as
    // unsigned.
    const DWORD big = 4000000000u;
    // A width is a minimum: %02X pads 0x0A to "0A" but does not cut 0x1AB. The sign counts towards
    // the width, so %05d of -42 gives "-0042". %hd keeps the low 16 bits as a signed number, which
    // turns 65535 into -1. A negative width passed for '*' means left-aligned, so -4 with "ab"
    // gives two spaces after the text.
    const Case cases[] = {
        // signed
        {"%d 0", Fmt(u"%d", 0), u"0"},
        {"%d -5", Fmt(u"%d", -5), u"-5"},
        {"%d INT_MIN", Fmt(u"%d", INT_MIN), u"-2147483648"},
        {"%i", Fmt(u"%i", 7), u"7"},
        {"%5d", Fmt(u"%5d", 42), u"   42"},
        {"%-5d|", Fmt(u"%-5d|", 42), u"42   |"},
        {"%05d", Fmt(u"%05d", 42), u"00042"},
        {"%05d negative", Fmt(u"%05d", -42), u"-0042"},
        {"%+d", Fmt(u"%+d", 5), u"+5"},
        {"%*d", Fmt(u"%*d", 4, 7), u"   7"},
        {"%hd", Fmt(u"%hd", 65535), u"-1"},
        {"%I64d", Fmt(u"%I64d", 1099511627776LL), u"1099511627776"},
        {"%lld", Fmt(u"%lld", -1099511627776LL), u"-1099511627776"},
        // unsigned; 'l' is 32 bits as on Windows
        {"%u -1", Fmt(u"%u", -1), u"4294967295"},
        {"%lu", Fmt(u"%lu", big), u"4000000000"},
        {"%02X small", Fmt(u"%02X", 0x0A), u"0A"},
        {"%02X byte", Fmt(u"%02X", 0xFF), u"FF"},
        {"%02X wider", Fmt(u"%02X", 0x1AB), u"1AB"},
        {"%02X%02X%02X", Fmt(u"%02X%02X%02X", 0x12, 0x0, 0xBC), u"1200BC"},
        {"%x", Fmt(u"%x", 255), u"ff"},
        {"%x -1", Fmt(u"%x", -1), u"ffffffff"},
        {"%08x", Fmt(u"%08x", 0xBEEF), u"0000beef"},
        {"%#X", Fmt(u"%#X", 255), u"0XFF"},
        {"%o", Fmt(u"%o", 8), u"10"},
        // floating point
        {"%0.2f", Fmt(u"%0.2f", 3.14159), u"3.14"},
        {"%0.2f negative", Fmt(u"%0.2f", -0.5), u"-0.50"},
        {"%0.2f large", Fmt(u"%0.2f", 12345.678), u"12345.68"},
        {"%0.2f zero", Fmt(u"%0.2f", 0.0), u"0.00"},
        {"%f", Fmt(u"%f", 1.5), u"1.500000"},
        {"%6.2f", Fmt(u"%6.2f", 3.14159), u"  3.14"},
        {"%.0f", Fmt(u"%.0f", 7.0), u"7"},
        // text
        {"%s", Fmt(u"%s", u"abc"), u"abc"},
        {"%5s", Fmt(u"%5s", u"abc"), u"  abc"},
        {"%-5s|", Fmt(u"%-5s|", u"abc"), u"abc  |"},
        {"%.2s", Fmt(u"%.2s", u"abc"), u"ab"},
        {"%*s negative width", Fmt(u"%*s|", -4, u"ab"), u"ab  |"},
        {"%s non-ASCII", Fmt(u"%s", u"\u00E9\u20AC"), u"\u00E9\u20AC"},
        {"%c", Fmt(u"%c", u'x'), u"x"},
        {"%3c", Fmt(u"%3c", u'x'), u"  x"},
        {"%c euro", Fmt(u"%c", 0x20AC), u"\u20AC"},
        {"%%", Fmt(u"100%%"), u"100%"},
        {"%% between", Fmt(u"%d%%%d", 1, 2), u"1%2"},
        {"mixed", Fmt(u"%s=%d;%s", u"a", 1, u"b"), u"a=1;b"},
        {"no conversions", Fmt(u"plain"), u"plain"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, CString(c.expected)) << c.format;
    }
    CString appended(u"x=");
    // Adds the formatted text after the existing "x=" instead of replacing it.
    appended.AppendFormat(u"%d", 3);
    EXPECT_EQ(appended, CString(u"x=3"));
}

TEST(CStringTest, Utf8ToUtf16) {
    struct Case {
        const char* what;
        std::string utf8;
        std::u16string expected;
    };
    // An invalid byte becomes one U+FFFD and the text around it is kept. The literals holding 0xFF
    // are split before the 'b' because 'b' is a hexadecimal digit and would otherwise be read as
    // part of the escape.
    const Case cases[] = {
        {"empty", "", u""},
        {"ASCII", "abc", u"abc"},
        {"two bytes", "\xC3\xA9", u"\u00E9"},
        {"three bytes", "\xE2\x82\xAC", u"\u20AC"},
        {"four bytes: a surrogate pair", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"last code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"invalid lead byte",
         "a\xFF"
         "b",
         u"a\uFFFD"
         "b"},
        {"lone continuation byte", "\x80", u"\uFFFD"},
    };
    for (const Case& c : cases) {
        std::u16string got = U16(CStringFromUtf8(c.utf8));
        EXPECT_EQ(got, c.expected) << c.what << ": got " << Units(got);
    }
}

// Sequences that do not encode a Unicode scalar value: each must come back as replacement
// characters only, with the valid text around it kept.
TEST(CStringTest, Utf8InvalidSequencesBecomeReplacementCharacters) {
    struct Case {
        const char* what;
        std::string bad;
    };
    // Decoded without range checks, C0 AF would yield '/' (0x2F), E0 80 80 would yield zero, and
    // F4 90 80 80 would yield 0x110000, one past the last code point. Such forms have to be
    // refused although their bytes have the right general pattern.
    const Case cases[] = {
        {"truncated three-byte sequence", "\xE2\x82"}, {"overlong slash", "\xC0\xAF"},
        {"overlong three-byte NUL", "\xE0\x80\x80"},   {"encoded high surrogate", "\xED\xA0\x80"},
        {"encoded low surrogate", "\xED\xBF\xBF"},     {"beyond U+10FFFF", "\xF4\x90\x80\x80"},
        {"five-byte lead", "\xF8\x88\x80\x80\x80"},
    };
    for (const Case& c : cases) {
        // The letters on both sides show that a bad sequence takes nothing with it: after the
        // truncated E2 82 the decoder must not swallow the 'b' as a third byte.
        std::u16string got = U16(CStringFromUtf8("a" + c.bad + "b"));
        std::u16string rest;
        bool replaced = false;
        // Separates replacement characters from the rest without counting them, so the test does
        // not fix how many a bad sequence produces, just that there is at least one and that "ab"
        // is left.
        for (char16_t u : got) {
            if (u == 0xFFFD) {
                replaced = true;
            } else {
                rest += u;
            }
        }
        EXPECT_TRUE(replaced && rest == u"ab") << c.what << ": got " << Units(got);
    }
}

TEST(CStringTest, Utf16ToUtf8) {
    struct Case {
        const char* what;
        std::u16string text;
        std::string expected;
    };
    // A surrogate without its partner becomes EF BF BD, the encoding of U+FFFD, and the unit after
    // it is still converted by itself: 0xD83D before 'x' keeps the 'x'. The last two cases mix
    // ASCII runs with other units, so a conversion that takes ASCII in groups must neither lose
    // nor reorder anything. U+0080 is the first value that needs two bytes, C2 80.
    const Case cases[] = {
        {"ASCII", u"abc", "abc"},
        {"two bytes", u"\u00E9", "\xC3\xA9"},
        {"three bytes", u"\u20AC", "\xE2\x82\xAC"},
        {"surrogate pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
        {"lone high surrogate at the end", std::u16string(u"a") + char16_t(0xD800),
         "a\xEF\xBF\xBD"},
        {"lone low surrogate", std::u16string(1, char16_t(0xDC00)) + u"b",
         "\xEF\xBF\xBD"
         "b"},
        {"high surrogate before a letter", std::u16string(1, char16_t(0xD83D)) + u"x",
         "\xEF\xBF\xBDx"},
        {"runs of ASCII longer than eight around others",
         u"navbar-collapse \u00E9 dropdown-menu\u20AC0123456789abcdef\U0001F600 end",
         "navbar-collapse \xC3\xA9 dropdown-menu\xE2\x82\xAC"
         "0123456789abcdef\xF0\x9F\x98\x80 end"},
        {"a unit from 0x80 in the middle of eight", u"abc\u0080defgh",
         "abc\xC2\x80"
         "defgh"},
    };
    for (const Case& c : cases) {
        std::string got = Utf8FromWide(c.text);
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST(CStringTest, Utf8RoundTripOfEveryScalarValue) {
    std::u16string all;
    // Steps through each code point from 1 up to 0xFFFF, then takes every 97th from 0x10000 on,
    // which keeps the test short while still sampling the whole range of surrogate pairs.
    for (char32_t cp = 1; cp <= 0x10FFFF; cp += (cp < 0x10000 ? 1 : 97)) {
        // Surrogates are not scalar values; alone they would come back as U+FFFD and fail the
        // comparison.
        if (cp >= 0xD800 && cp <= 0xDFFF) {
            continue;
        }
        if (cp < 0x10000) {
            all += static_cast<char16_t>(cp);
        } else {
            // Subtracting 0x10000 leaves 20 bits: the upper ten go into the high surrogate and the
            // lower ten into the low one. U+10061 leaves 0x61 and gives the pair D800 DC61.
            all += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            all += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
    }
    std::u16string back = U16(CStringFromUtf8(Utf8FromWide(all)));
    // Has to stop the test on a mismatch, because the loop below indexes back by the size of all.
    ASSERT_EQ(back.size(), all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        // Stops at the first differing unit, since one lost or added unit would make nearly all
        // later ones differ as well.
        ASSERT_EQ(back[i], all[i]) << "at unit " << i;
    }
}

} // namespace
