// Font sizes per host breakpoint: selecting, recording and the per-breakpoint rule.
#include <gtest/gtest.h>

#include "core/OrlenthExtension.h"
#include "tests/output/OutputTestSupport.h"

using output_test::U8;

namespace {

// PIXELS is text, so fractions such as 9.3 are compared exactly as printed. $ID$ is expected to
// stand in the rule as it is.
std::string FontRule(const char* pixels) {
    return std::string(".$ID$ .nav, .$ID$ .navbar-text, .$ID$ .dropdown-menu\r\n{\r\n"
                       "   font-size: ") +
           pixels + "px;\r\n}\r\n";
}

// The marker keeps a missing key apart from a key stored with an empty value.
std::string Stored(COrlenthExtension& menu, LPCTSTR key) {
    CString value;
    return menu.m_mapBreakpoints.Lookup(key, value) ? U8(value) : "<none>";
}

// A size of 10 gives 10 * 4 / 3 = 13.3, printed as 13. The second call shows that the arguments
// other than the identifier have no effect on the rule.
TEST(Breakpoints, NewObjectRuleUsesTheDefaultSize) {
    COrlenthExtension menu;
    EXPECT_EQ(U8(menu.GetBreakPointCSS(0, 0, -1, 0)), FontRule("13"));
    EXPECT_EQ(U8(menu.GetBreakPointCSS(99, -7, -1, 12345)), FontRule("13"));
}

// A new object already has one entry, -1 with size 10. Selecting 768 changes the current
// breakpoint but neither the size nor the map; only StoreBreakpointData writes the 12, under the
// breakpoint then current.
TEST(Breakpoints, SelectingAnUnknownBreakpointKeepsTheSizeUntilStored) {
    COrlenthExtension menu;
    menu.m_nFontSize = 12;
    menu.LoadBreakpointData(768, 0);
    EXPECT_EQ(menu.m_nCurrentBreakpoint, 768);
    EXPECT_EQ(menu.m_nFontSize, 12);
    EXPECT_EQ(menu.m_mapBreakpoints.GetCount(), 1);
    menu.StoreBreakpointData();
    EXPECT_EQ(Stored(menu, u"768"), "12");
    EXPECT_EQ(Stored(menu, u"-1"), "10");
    // The 12 was set while -1 was current but never stored there, and selecting 768 did not save
    // it, so going back to -1 brings back 10.
    menu.LoadBreakpointData(-1, 0);
    EXPECT_EQ(menu.m_nFontSize, 10);
    menu.LoadBreakpointData(768, 0);
    EXPECT_EQ(menu.m_nFontSize, 12);
}

// The number before the first bar counts: leading blanks and a plus sign are accepted, and text
// without a number reads as 0. Most rows follow size * 4 / 3, so 14 gives 18.7, printed as 19, and
// 7 gives 9.3. The rows for -3 and 80 do not, and pin 8 and 12.
TEST(Breakpoints, StoredValuesAreReadFromTheirFirstField) {
    struct Case {
        const char16_t* value;
        int loaded;         // m_nFontSize after LoadBreakpointData
        const char* pixels; // GetBreakPointCSS, with m_nFontSize 8 when the field reads 0
    } cases[] = {
        {u"14|3", 14, "19"}, {u"14", 14, "19"}, {u" 7", 7, "9.3"}, {u"+12|x", 12, "16"},
        {u"abc", 0, "11"},   {u"0", 0, "11"},   {u"", 0, "11"},    {u"|14", 0, "11"},
        {u"-3", -3, "8"},    {u"80", 80, "12"},
    };
    for (const Case& c : cases) {
        COrlenthExtension menu;
        menu.m_mapBreakpoints.SetAt(u"1024", c.value);
        menu.m_nFontSize = 8;
        // The rule must be asked for before loading. A field that reads 0 falls back to
        // m_nFontSize, here 8 * 4 / 3 = 10.7, printed as 11, whereas LoadBreakpointData overwrites
        // m_nFontSize with that 0.
        EXPECT_EQ(U8(menu.GetBreakPointCSS(0, 0, 1024, 0)), FontRule(c.pixels)) << U8(c.value);
        menu.LoadBreakpointData(1024, 0);
        EXPECT_EQ(menu.m_nFontSize, c.loaded) << U8(c.value);
    }
}

TEST(Breakpoints, RuleWithoutEntryUsesTheCurrentSize) {
    COrlenthExtension menu;
    menu.m_nFontSize = 24;
    EXPECT_EQ(U8(menu.GetBreakPointCSS(0, 0, 320, 0)), FontRule("32"));
    EXPECT_EQ(menu.m_mapBreakpoints.GetCount(), 1); // asking adds nothing
}

// Identifier 1 becomes the key "1", which does not match "01". The rule then uses the current
// size, 9 * 4 / 3 = 12, and loading leaves 9 in place. Key "-1" does match, and its 20 gives 26.7,
// printed as 27.
TEST(Breakpoints, IdentifiersAreComparedAsDecimalText) {
    COrlenthExtension menu;
    menu.m_mapBreakpoints.SetAt(u"-1", u"20");
    menu.m_mapBreakpoints.SetAt(u"01", u"30");
    menu.m_nFontSize = 9;
    EXPECT_EQ(U8(menu.GetBreakPointCSS(0, 0, -1, 0)), FontRule("27"));
    EXPECT_EQ(U8(menu.GetBreakPointCSS(0, 0, 1, 0)), FontRule("12"));
    menu.LoadBreakpointData(1, 0);
    EXPECT_EQ(menu.m_nFontSize, 9);
}

} // namespace
