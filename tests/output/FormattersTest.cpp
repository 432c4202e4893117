// The formatters shared by the generators, one table of cases each.
#include <gtest/gtest.h>

#include "output/Formatters.h"
#include "tests/output/OutputTestSupport.h"

using output_test::U8;

namespace {

// Zero, both signs and both ends of a 32-bit int are covered. The smallest value has no positive
// counterpart in an int, so code that negated first and then wrote digits would fail on the last
// row. It is spelled as a subtraction because 2147483648 does not fit an int literal.
TEST(FormatInt, WritesPlainDecimal) {
    struct Case {
        int n;
        const char* text;
    } cases[] = {{0, "0"},
                 {15, "15"},
                 {-1, "-1"},
                 {480, "480"},
                 {2147483647, "2147483647"},
                 {-2147483647 - 1, "-2147483648"}};
    for (const Case& c : cases) {
        EXPECT_EQ(U8(FormatInt(c.n)), c.text) << c.n;
    }
}

// A size between two rows takes the larger row's pixels: 13 points reads the 14-point row, 14 * 96
// / 72 = 18.7, written as 19, and 29 points already gives the 48 of 36 points. The result is text
// because the 7-point row has a fraction, 9.3. Past 72 points the value drops from 96 to 12
// instead of growing further.
TEST(PointsToPixelText, FollowsTheFixedTable) {
    struct Case {
        int points;
        const char* pixels;
    } cases[] = {// At and below the smallest row.
                 {-5, "8"},
                 {0, "8"},
                 {6, "8"},
                 // One row per size.
                 {7, "9.3"},
                 {8, "11"},
                 {9, "12"},
                 {10, "13"},
                 {11, "15"},
                 {12, "16"},
                 // Both ends of every range.
                 {13, "19"},
                 {14, "19"},
                 {15, "21"},
                 {16, "21"},
                 {17, "24"},
                 {18, "24"},
                 {19, "27"},
                 {20, "27"},
                 {21, "29"},
                 {22, "29"},
                 {23, "32"},
                 {24, "32"},
                 {25, "35"},
                 {26, "35"},
                 {27, "37"},
                 {28, "37"},
                 {29, "48"},
                 {36, "48"},
                 {37, "64"},
                 {48, "64"},
                 {49, "96"},
                 {72, "96"},
                 // Above the table: the 9-point text.
                 {73, "12"},
                 {80, "12"},
                 {96, "12"},
                 {2147483647, "12"}};
    for (const Case& c : cases) {
        EXPECT_EQ(U8(PointsToPixelText(c.points)), c.pixels) << c.points << " points";
    }
}

// A COLORREF keeps red in its lowest byte and blue in its third, so the bytes are written in
// reverse of how the number reads: 0x00332211 has red 0x11, green 0x22 and blue 0x33 and becomes
// #112233.
TEST(FormatColorHex, WritesRedFirstInUpperCase) {
    struct Case {
        COLORREF clr;
        const char* text;
    } cases[] = {{0x00332211, "#112233"},
                 {0x000000FF, "#FF0000"},
                 {0x00FF0000, "#0000FF"},
                 {0x00FFFFFF, "#FFFFFF"},
                 {0x00000000, "#000000"},
                 {0x00abcdef, "#EFCDAB"},
                 // The top byte, transparent's marker included, is not written.
                 {0xFF000000, "#000000"},
                 {0x12332211, "#112233"}};
    for (const Case& c : cases) {
        // The hex manipulator makes a failure name the colour in the same notation as the table.
        EXPECT_EQ(U8(FormatColorHex(c.clr)), c.text) << std::hex << c.clr;
    }
}

// The percentage becomes a fraction with two fixed decimals, so 1 must give 0.01 and 100 must give
// 1.00. Channels come out red first: 0x00010203 is 3,2,1. The top byte of the colour has no effect
// on the alpha, as the two rows with 18 percent show.
TEST(FormatColorRgba, WritesDecimalChannelsAndTwoDecimalAlpha) {
    struct Case {
        COLORREF clr;
        int percent;
        const char* text;
    } cases[] = {{0x00000000, 18, "rgba(0,0,0,0.18)"},  {0x00332211, 50, "rgba(17,34,51,0.50)"},
                 {0xFF000000, 18, "rgba(0,0,0,0.18)"},  {0x00FFFFFF, 100, "rgba(255,255,255,1.00)"},
                 {0x000000FF, 0, "rgba(255,0,0,0.00)"}, {0x00010203, 1, "rgba(3,2,1,0.01)"}};
    for (const Case& c : cases) {
        EXPECT_EQ(U8(FormatColorRgba(c.clr, c.percent)), c.text) << std::hex << c.clr;
    }
}

// The text is handled one UTF-16 unit at a time. The euro sign is the single unit 8364, while
// U+1F600 is stored as 0xD83D and 0xDE00 and gives 55357 and 56832. The limit for copying lies
// between 0x7F, which stays, and 0x80, which becomes a reference.
TEST(EncodeText, EscapesMarkupAndNonAsciiUnits) {
    struct Case {
        const char16_t* text;
        BOOL quotes;
        const char* encoded;
    } cases[] = {
        {u"", 0, ""},
        {u"A & B", 0, "A &amp; B"},
        {u"<b>", 0, "&lt;b&gt;"},
        // Quotes stay unless asked for, and only the low bit asks.
        {u"it's \"x\"", 0, "it's \"x\""},
        {u"it's \"x\"", 1, "it&apos;s &quot;x&quot;"},
        {u"'\"", 2, "'\""},
        {u"'\"", 3, "&apos;&quot;"},
        {u"\u00e9", 0, "&#233;"},
        {u"\u20ac5", 0, "&#8364;5"},
        {u"\x7f\u0080", 0, "\x7f&#128;"},
        // Outside the basic plane: one reference per surrogate.
        {u"\U0001F600", 0, "&#55357;&#56832;"},
        // Control characters are copied.
        {u"a\tb\r\n", 0, "a\tb\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(U8(EncodeText(c.text, c.quotes)), c.encoded) << U8(c.text);
    }
    // Null input gives empty text, just as the empty string does.
    EXPECT_EQ(U8(EncodeText(nullptr, 0)), "");
}

// Fields count from zero and adjacent separators are not merged, so in a||b field 1 is empty and
// field 2 is b. A missing field and an empty one both read as empty text, so a caller cannot tell
// them apart from the result.
TEST(ExtractField, SplitsAtEverySeparator) {
    struct Case {
        const char16_t* text;
        int index;
        const char* field;
    } cases[] = {
        {u"14|3", 0, "14"},
        {u"14|3", 1, "3"},
        {u"14|3", 2, ""},
        {u"14", 0, "14"},
        {u"14", 1, ""},
        {u"", 0, ""},
        {u"|", 0, ""},
        {u"|", 1, ""},
        {u"a||b", 1, ""},
        {u"a||b", 2, "b"},
        {u"a|b|", 2, ""},
        {u"a|b|", 3, ""},
        {u"js|Scripts|x", 1, "Scripts"},
        {u"14|3", -1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(U8(ExtractField(c.text, c.index, u'|')), c.field)
            << U8(c.text) << " field " << c.index;
    }
    EXPECT_EQ(U8(ExtractField(u"a,b", 1, u',')), "b");
    EXPECT_EQ(U8(ExtractField(nullptr, 0, u'|')), "");
}

// The list keeps its order and new texts go to the end. From arial, the first Arial is appended,
// the next two texts are already there, and Verdana makes three.
TEST(AddUnique, AppendsOnlyTextsNotYetListed) {
    CStringArray list;
    list.Add(u"arial");
    AddUnique(list, u"Arial"); // case matters
    AddUnique(list, u"Arial");
    AddUnique(list, u"arial");
    AddUnique(list, u"Verdana");
    ASSERT_EQ(list.GetSize(), 3);
    EXPECT_EQ(U8(list[0]), "arial");
    EXPECT_EQ(U8(list[1]), "Arial");
    EXPECT_EQ(U8(list[2]), "Verdana");
}

// The length is multiplied by 96 and divided by the resolution, then rounded with its sign kept:
// -16 at 120 is -12.8 and gives -13, where truncation would give -12. No row lands on an exact
// half, so the direction of a tie is not fixed here.
TEST(ScaleTo96Dpi, RoundsToTheNearestPixel) {
    struct Case {
        int length;
        int ppi;
        int scaled;
    } cases[] = {{-16, 96, -16}, {-16, 120, -13}, {16, 120, 13},  {13, 144, 9},
                 {10, 192, 5},   {0, 120, 0},     {-13, 72, -17}, {7, 96, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(ScaleTo96Dpi(c.length, c.ppi), c.scaled) << c.length << " at " << c.ppi;
    }
}

// The comparison is case-sensitive and starts at the first character, so a leading space or a
// later match does not count. In the row with an embedded null the text ends after six characters,
// one short of the prefix.
TEST(IsLocalFileLink, OnlyLinksThatBeginWithTheExactPrefix) {
    struct Case {
        const char16_t* url;
        BOOL expected;
    } cases[] = {
        {u"file://C:\\Site\\a.png", TRUE},
        {u"file://", TRUE},
        {u"file:/", FALSE},
        {u"file", FALSE},
        {u"", FALSE},
        {u"FILE://C:\\a.png", FALSE},
        {u" file://C:\\a.png", FALSE},
        {u"page.html?file://x", FALSE},
        {u"file:/\0/x", FALSE},
        {nullptr, FALSE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsLocalFileLink(c.url), c.expected) << (c.url ? U8(c.url) : "null");
    }
}

} // namespace
