// The stylesheet: the default menu whole against a golden text, then each setting's effect on
// the rules it reaches.
#include <gtest/gtest.h>

#include <climits>

#include "core/OrlenthExtension.h"
#include "tests/output/OutputTestSupport.h"

using output_test::ExpectSameLines;
using output_test::Lines;
using output_test::OnlyRule;
using output_test::ReadBytes;
using output_test::Rules;
using output_test::U8;

namespace {

// GoogleTest builds a new fixture for each test, so a setting changed on the menu in one test does
// not reach the next. Inside a test the menu is shared by all loop rounds, so a loop must set
// again every field its cases differ in.
class StylesheetTest : public ::testing::Test {
protected:
    StylesheetTest() { menu.m_nItemHeight = 46; }
    // Builds the text anew from the menu's current settings. A string taken earlier does not
    // follow later changes, so a test must change the menu first and call this afterwards.
    std::string Css() { return U8(menu.GetCSS()); }
    COrlenthExtension menu;
};

// Counts overlapping matches too, because the search resumes one character after the last hit:
// "aa" is found twice in "aaa". An empty piece gives the text's length plus one.
size_t Count(const std::string& text, const std::string& piece) {
    size_t n = 0;
    for (size_t p = text.find(piece); p != std::string::npos; p = text.find(piece, p + 1)) {
        ++n;
    }
    return n;
}

TEST_F(StylesheetTest, DefaultMenuMatchesGoldenText) {
    // The folder macro must expand to a string literal, since it is joined to the file name by
    // literal concatenation. The comparison covers the whole text, so any change to a default or
    // to the order of the rules needs a new golden file.
    ExpectSameLines(Css(), ReadBytes(TESSALINE_GOLDEN_DIR "/default.css"));
}

TEST_F(StylesheetTest, RepeatedCallsGiveTheSameText) {
    // The first text is kept before the second call, so anything GetCSS left behind in the menu,
    // such as appended text, would show as a difference.
    const CString first = menu.GetCSS();
    EXPECT_EQ(U8(menu.GetCSS()), U8(first));
}

TEST_F(StylesheetTest, DefaultFontRule) {
    // The selector is matched with its line end. Several selectors in the stylesheet differ only
    // in a space before the line break, so this key, which has none, must be copied exactly.
    EXPECT_EQ(OnlyRule(Css(), ".$ID$ .nav, .$ID$ .navbar-text\r\n"),
              ".$ID$ .nav, .$ID$ .navbar-text\r\n{\r\n"
              "   font-family: Arial;\r\n"
              "   font-size: 13px;\r\n"
              "   font-weight: normal;\r\n"
              "   font-style: normal;\r\n"
              "   color: #777777;\r\n"
              "   text-align: left;\r\n"
              "}\r\n");
}

TEST_F(StylesheetTest, FontStyleChoosesWeightAndStyleLines) {
    // The style is a list of choices, not a set of bits: 1 is italic, 2 bold, 3 both. As bits, 4
    // would be neither and -1 would be both, but 4 expects bold alone and -1 expects plain text.
    struct Case {
        int style;
        const char* weight;
        const char* slant;
    } cases[] = {{0, "normal", "normal"}, {1, "normal", "italic"}, {2, "bold", "normal"},
                 {3, "bold", "italic"},   {4, "bold", "normal"},   {-1, "normal", "normal"}};
    for (const Case& c : cases) {
        menu.m_nFontStyle = c.style;
        const std::string rule = OnlyRule(Css(), ".$ID$ .nav, .$ID$ .navbar-text\r\n");
        // Both lines are searched as one piece, which also fixes their order and that nothing
        // stands between them.
        EXPECT_NE(rule.find(std::string("   font-weight: ") + c.weight +
                            ";\r\n   font-style: " + c.slant + ";\r\n"),
                  std::string::npos)
            << "style " << c.style << "\n"
            << rule;
    }
}

TEST_F(StylesheetTest, TextAlignmentLineAndRightAlignedIconRule) {
    const std::string iconOffset = "#$ID$ .dropdown .menu-icon\r\n";
    // Values outside 0 to 2 drop the text-align line altogether; they do not fall back to left.
    struct Case {
        int align;
        const char* line; // nullptr: no text-align line
    } cases[] = {{0, "   text-align: left;\r\n"},
                 {1, "   text-align: center;\r\n"},
                 {2, "   text-align: right;\r\n"},
                 {5, nullptr},
                 {-1, nullptr}};
    // The icon offset is set for every alignment, so its rule can be missing in the other cases
    // only because of the alignment.
    menu.m_nIconOffset = 7;
    for (const Case& c : cases) {
        menu.m_nTextAlign = c.align;
        const std::string css = Css();
        const std::string rule = OnlyRule(css, ".$ID$ .nav, .$ID$ .navbar-text\r\n");
        // The branch for a missing line only checks that "text-align" is not found, which an empty
        // rule would also satisfy. This check rules that out.
        ASSERT_FALSE(rule.empty());
        if (c.line != nullptr) {
            EXPECT_EQ(Count(rule, "text-align"), 1u) << c.align;
            // The piece runs from the colour line to the closing brace, so text-align must be the
            // last declaration of the rule.
            EXPECT_NE(rule.find(std::string("   color: #777777;\r\n") + c.line + "}\r\n"),
                      std::string::npos)
                << c.align;
        } else {
            EXPECT_EQ(rule.find("text-align"), std::string::npos) << c.align;
        }
        // Only right alignment writes this extra rule: the offset 7 becomes the right margin and
        // the left margin goes to 0.
        if (c.align == 2) {
            EXPECT_EQ(OnlyRule(css, iconOffset), iconOffset + "{\r\n"
                                                              "   margin-left: 0;\r\n"
                                                              "   margin-right: 7px;\r\n"
                                                              "}\r\n");
            // Right after the icon rule, before the media blocks.
            EXPECT_NE(css.find("   width: 16px;\r\n}\r\n" + iconOffset), std::string::npos);
        } else {
            EXPECT_EQ(css.find(iconOffset), std::string::npos) << c.align;
        }
    }
}

TEST_F(StylesheetTest, TogglePositionMovesTitlePaddingAndFloat) {
    // Four different paddings make the CSS order top, right, bottom, left visible; two swapped
    // sides would change the text.
    menu.m_nPaddingTop = 1;
    menu.m_nPaddingRight = 2;
    menu.m_nPaddingBottom = 3;
    menu.m_nPaddingLeft = 4;
    // Position 0 floats the button left and takes the title's left padding from 4 to 0. Positions
    // 1 and 2 both float it right and keep the 4.
    struct Case {
        int position;
        const char* padding;
        const char* side;
    } cases[] = {{0, "1px 2px 3px 0px", "left"},
                 {1, "1px 2px 3px 4px", "right"},
                 {2, "1px 2px 3px 4px", "right"}};
    for (const Case& c : cases) {
        menu.m_nTogglePosition = c.position;
        const std::string css = Css();
        EXPECT_EQ(OnlyRule(css, ".$ID$ .navbar-text\r\n"),
                  std::string(".$ID$ .navbar-text\r\n{\r\n   color: #777777;\r\n   margin: 0;\r\n"
                              "   padding: ") +
                      c.padding + ";\r\n}\r\n")
            << c.position;
        // The same selector occurs in several places, so this takes all its rules in the order of
        // the text; the index then tells them apart.
        const std::vector<std::string> toggles = Rules(css, ".$ID$ .navbar-toggle \r\n");
        // An assertion that ends the test, because the next check reads element 0 and the vector
        // could be empty.
        ASSERT_EQ(toggles.size(), 3u); // the button, its narrow colour, its wide colour
        EXPECT_NE(
            toggles[0].find(std::string("   position: relative;\r\n   float: ") + c.side + ";\r\n"),
            std::string::npos)
            << c.position;
    }
}

TEST_F(StylesheetTest, TogglePaddingCentresTheBarsInTheEntryHeight) {
    // The expected values fit bottom = (height - 16) / 2 - border, with the top one pixel more.
    // Height 49 with border 1 gives 33 / 2 = 16, less 1 = 15 at the bottom and 16 at the top.
    // Height 9 gives -7 / 2 = -3, less 1 = -4 and -3; rounding down instead would give -5 and -4.
    struct Case {
        int itemHeight;
        int border;
        const char* padding;
    } cases[] = {{49, 1, "16px 10px 15px 10px"},
                 {46, 1, "15px 10px 14px 10px"},
                 {9, 1, "-3px 10px -4px 10px"}, // truncation toward zero
                 {0, 0, "-7px 10px -8px 10px"},
                 {60, 3, "20px 10px 19px 10px"},
                 // Stored extremes: computed without wrapping around, stopped at int's range.
                 {30, INT_MAX, "-2147483639px 10px -2147483640px 10px"},
                 {INT_MIN, 0, "-1073741831px 10px -1073741832px 10px"},
                 {INT_MIN, INT_MAX, "-2147483648px 10px -2147483648px 10px"}};
    for (const Case& c : cases) {
        // In the last case the height INT_MIN gives -1073741832, and taking off INT_MAX leads to
        // -3221225479. That is below the range of int, so top and bottom both stop at -2147483648
        // and lose their difference of one.
        menu.m_nItemHeight = c.itemHeight;
        menu.m_nBorderWidth = c.border;
        // The dropdown's corner radius is also the toggle button's, which is why 5 turns up in the
        // rule below.
        menu.m_nDropdownBorderRadius = 5;
        // The rule is copied into a string because the vector it comes from is a temporary; a
        // reference to its element would dangle. at() throws when the rule is missing, where an
        // index would read past the end.
        const std::string rule = Rules(Css(), ".$ID$ .navbar-toggle \r\n").at(0);
        EXPECT_EQ(rule, std::string(".$ID$ .navbar-toggle \r\n{\r\n"
                                    "   position: relative;\r\n"
                                    "   float: left;\r\n"
                                    "   padding: ") +
                            c.padding +
                            ";\r\n"
                            "   background-color: transparent;\r\n"
                            "   border: 1px solid transparent;\r\n"
                            "   border-radius: 5px;\r\n"
                            "}\r\n")
            << c.itemHeight << "/" << c.border;
    }
}

TEST_F(StylesheetTest, TransparentIsAWordOnlyForBackgrounds) {
    // One transparent value goes to several settings. Object, menu and entry backgrounds turn it
    // into the CSS word, while the border and the divider expect #000000. The divider is itself
    // drawn with background-color, so the property name does not decide which form is written.
    menu.m_clrDropdownBackground = CLR_TRANSPARENT_VALUE;
    menu.m_clrDropdownBorder = CLR_TRANSPARENT_VALUE;
    menu.m_clrBackgroundHover = CLR_TRANSPARENT_VALUE;
    const std::string css = Css();
    EXPECT_NE(OnlyRule(css, ".$ID$ .dropdown-menu \r\n")
                  .find("   list-style: none;\r\n   font-size: 13px;\r\n"
                        "   background-color: transparent;\r\n"),
              std::string::npos);
    EXPECT_NE(OnlyRule(css, ".$ID$ .dropdown-menu .divider \r\n")
                  .find("   background-color: #000000;\r\n"),
              std::string::npos);
    EXPECT_NE(Rules(css, ".$ID$-navbar-collapse\r\n").at(0).find("   border-color: #000000;\r\n"),
              std::string::npos);
    // Wide hover and open entries.
    const char hover[] = ".$ID$ .navbar-nav>li>a:hover,\r\n.$ID$ .navbar-nav>li>a:focus \r\n";
    // A selector list is written over several lines, and only its last line has the space before
    // the line break. The lookup key must match all of it.
    const char open[] = ".$ID$ .navbar-nav>.open>a,\r\n.$ID$ .navbar-nav>.open>a:hover,\r\n"
                        ".$ID$ .navbar-nav>.open>a:focus \r\n";
    // Index 1 is the second rule with this selector. The narrow block comes before the wide one,
    // so index 0 would check the narrow colours.
    EXPECT_NE(Rules(css, hover).at(1).find("   background-color: transparent;\r\n"),
              std::string::npos);
    EXPECT_NE(Rules(css, open).at(1).find("   background-color: transparent;\r\n"),
              std::string::npos);
    // The narrow object background.
    EXPECT_NE(OnlyRule(css, ".$ID$ \r\n").find("   background-color: transparent;\r\n"),
              std::string::npos);
}

TEST_F(StylesheetTest, ShadowOffDropsOnlyTheColouredShadow) {
    const std::string shadow = "   -webkit-box-shadow: 0 6px 12px rgba(0,0,0,0.18);\r\n"
                               "   box-shadow: 0 6px 12px rgba(0,0,0,0.18);\r\n";
    // The pair with none ends the rule whether the coloured shadow is on or off; the closing brace
    // in this text pins it to the end.
    const std::string tail = "   -webkit-box-shadow: none;\r\n   box-shadow: none;\r\n}\r\n";
    // Black and the transparent value give the same rgba(0,0,0,0.18), so transparent does not
    // switch the shadow off. Only CLR_SHADOW_OFF does.
    for (COLORREF clr : {COLORREF{0}, CLR_TRANSPARENT_VALUE}) {
        menu.m_clrDropdownShadow = clr;
        const std::string rule = OnlyRule(Css(), ".$ID$ .dropdown-menu \r\n");
        EXPECT_NE(rule.find("   border-radius: 0px;\r\n" + shadow +
                            "   background-clip: padding-box;\r\n"),
                  std::string::npos)
            << std::hex << clr;
        EXPECT_NE(rule.find(tail), std::string::npos);
    }
    // A COLORREF holds red in its lowest byte: 0x11 is 17, 0x22 is 34 and 0x33 is 51, so the bytes
    // are written from low to high.
    menu.m_clrDropdownShadow = 0x00332211;
    EXPECT_NE(OnlyRule(Css(), ".$ID$ .dropdown-menu \r\n")
                  .find("   box-shadow: 0 6px 12px rgba(17,34,51,0.18);\r\n"),
              std::string::npos);
    menu.m_clrDropdownShadow = CLR_SHADOW_OFF;
    const std::string rule = OnlyRule(Css(), ".$ID$ .dropdown-menu \r\n");
    // With the shadow off, the radius and clip lines must touch, so no blank or partial line is
    // left where the shadow was.
    EXPECT_NE(rule.find("   border-radius: 0px;\r\n   background-clip: padding-box;\r\n"),
              std::string::npos)
        << rule;
    EXPECT_EQ(rule.find("rgba"), std::string::npos);
    EXPECT_NE(rule.find(tail), std::string::npos);
}

TEST_F(StylesheetTest, ColoursAreWrittenRedFirst) {
    // 0x0000FF is pure red in a COLORREF and must come out as #FF0000. A grey such as the default
    // #777777 reads the same in both byte orders and could not show a swap.
    menu.m_clrText = 0x0000FF;
    menu.m_clrTextHover = 0xFF0000;
    const std::string css = Css();
    EXPECT_NE(OnlyRule(css, ".$ID$ .navbar-text\r\n").find("   color: #FF0000;\r\n"),
              std::string::npos);
    // The caret is drawn with borders, so the hover text colour has to reach both the top and the
    // bottom border.
    EXPECT_NE(OnlyRule(css, ".$ID$ .navbar-nav>.dropdown>a:hover .caret \r\n")
                  .find("   border-top-color: #0000FF;\r\n   border-bottom-color: #0000FF;\r\n"),
              std::string::npos);
}

TEST_F(StylesheetTest, FontNameIsWrittenVerbatim) {
    // The name contains spaces and is still written without quotes.
    menu.m_strFontName = u"Times New Roman";
    menu.m_nFontSize = 7;
    const std::string css = Css();
    // The font size setting is not written as it stands: 7 becomes 9.3px, with one decimal kept.
    // The dropdown repeats the same converted size.
    EXPECT_NE(css.find("   font-family: Times New Roman;\r\n   font-size: 9.3px;\r\n"),
              std::string::npos);
    EXPECT_NE(OnlyRule(css, ".$ID$ .dropdown-menu \r\n").find("   font-size: 9.3px;\r\n"),
              std::string::npos);
}

TEST_F(StylesheetTest, SettingsReachTheirDeclarations) {
    // The values all differ from one another, so a declaration fed from the wrong setting shows a
    // number that belongs elsewhere.
    menu.m_nArrowOffset = -2;
    menu.m_nDropdownPaddingTop = 1;
    menu.m_nDropdownPaddingRight = 2;
    menu.m_nDropdownPaddingBottom = 3;
    menu.m_nDropdownPaddingLeft = 4;
    menu.m_nMaxHeight = 222;
    menu.m_nIconSize = 21;
    menu.m_nItemSpacing = 6;
    menu.m_nBorderRadius = 8;
    menu.m_nPaddingRight = 11;
    const std::string css = Css();
    // This caret rule and the one checked further down differ only in the space before the line
    // break. OnlyRule needs the exact form to pick the right one.
    EXPECT_NE(OnlyRule(css, ".$ID$ .caret \r\n").find("   margin-left: -2px;\r\n"),
              std::string::npos);
    EXPECT_NE(
        OnlyRule(css, ".$ID$ .dropdown-menu>li>a \r\n").find("   padding: 1px 2px 3px 4px;\r\n"),
        std::string::npos);
    EXPECT_NE(Rules(css, ".$ID$-navbar-collapse \r\n").at(0).find("   max-height: 222px;\r\n"),
              std::string::npos);
    // The icon size is used twice, as the font size and as the width.
    EXPECT_EQ(OnlyRule(css, "#$ID$ .menu-icon\r\n"),
              "#$ID$ .menu-icon\r\n{\r\n   float: right;\r\n   font-size: 21px;\r\n"
              "   width: 21px;\r\n}\r\n");
    EXPECT_EQ(OnlyRule(css, ".$ID$ .navbar-nav > li + li \r\n"),
              ".$ID$ .navbar-nav > li + li \r\n{\r\n   margin-left: 6px;\r\n}\r\n");
    // The second form of this rule puts the spacing above an entry instead of beside it, and has
    // to set the left margin back to 0 to undo the first form.
    EXPECT_EQ(OnlyRule(css, ".$ID$ .navbar-nav > li + li\r\n"),
              ".$ID$ .navbar-nav > li + li\r\n{\r\n   margin-top: 6px;\r\n"
              "   margin-left: 0px;\r\n}\r\n");
    EXPECT_NE(OnlyRule(css, ".$ID$ .navbar-nav > li > a \r\n").find("   border-radius: 8px;\r\n"),
              std::string::npos);
    // The caret's left position comes from the right padding, 11, not from the arrow offset.
    EXPECT_EQ(OnlyRule(css, ".$ID$ .caret\r\n"),
              ".$ID$ .caret\r\n{\r\n   left: 11px;\r\n   top: 45%;\r\n}\r\n");
    // The 43 fits the icon size plus the right padding twice: 21 + 2 * 11.
    EXPECT_NE(css.find("   margin-left: calc(-100% + 43px);\r\n"), std::string::npos);
}

TEST_F(StylesheetTest, StripOfExtremeSettingsStopsAtTheEndOfTheRange) {
    menu.m_nMode = 1;
    // The icon size plus twice the padding would be 6442450941 here, so the sum stops at
    // 2147483647.
    menu.m_nIconSize = INT_MAX;
    menu.m_nPaddingRight = INT_MAX;
    EXPECT_NE(Css().find("   margin-left: calc(-100% + 2147483647px);\r\n"), std::string::npos);
    menu.m_nIconSize = INT_MIN;
    // The padding has to change as well: INT_MIN plus twice INT_MAX is 2147483646, which fits in
    // an int. With -5 the sum falls ten below INT_MIN and stops there. The plus sign in calc() is
    // fixed, so a minus follows it.
    menu.m_nPaddingRight = -5;
    EXPECT_NE(Css().find("   margin-left: calc(-100% + -2147483648px);\r\n"), std::string::npos);
}

TEST_F(StylesheetTest, BreakpointHeadsComeMaxMinMaxMin) {
    // Both kinds of block include the breakpoint itself, so at exactly 768 pixels they all apply.
    // Between rules of equal weight CSS takes the later one, which makes the order of the blocks
    // matter.
    menu.m_nBreakpoint = 768;
    const std::string css = Css();
    std::vector<std::string> heads;
    for (const std::string& line : Lines(css)) {
        // rfind with position 0 tests only the start of the line. The lines keep their line ends,
        // as the expected heads do.
        if (line.rfind("@media", 0) == 0) {
            heads.push_back(line);
        }
    }
    EXPECT_EQ(heads, (std::vector<std::string>{
                         "@media (max-width: 768px) \r\n", "@media (min-width: 768px) \r\n",
                         "@media (max-width: 768px) \r\n", "@media (min-width: 768px) \r\n",
                         "@media (prefers-reduced-motion: reduce) \r\n"}));
    // The base rules end with the icon rule; the last width block is followed only by the block
    // for reduced motion, which closes the text.
    EXPECT_NE(css.find("   width: 16px;\r\n}\r\n@media (max-width: 768px) \r\n{\r\n.$ID$\r\n"),
              std::string::npos);
    const std::string last = ".$ID$ .navbar-link:hover \r\n{\r\n   color: #fff;\r\n}\r\n}\r\n"
                             "@media (prefers-reduced-motion: reduce) \r\n{\r\n";
    const size_t lastWidthRule = css.find(last);
    // Without this stop, a missing text would make the position below wrap around and the search
    // begin near the start.
    ASSERT_NE(lastWidthRule, std::string::npos);
    // The search starts behind the matched text, which itself contains such a double closing. The
    // next one is six characters long and must begin six before the end, so one rule and its block
    // close the stylesheet.
    EXPECT_EQ(css.find("}\r\n}\r\n", lastWidthRule + last.size()), css.size() - 6);
    menu.m_nBreakpoint = -5;
    EXPECT_NE(Css().find("@media (min-width: -5px) \r\n"), std::string::npos);
}

const char kWrapper[] = "#wb_$ID$\r\n";
const char kSlide[] = ".$ID$\r\n";
const char kSlideHover[] = ".$ID$:hover\r\n";
const char kSlideKeyboardFocus[] = ".$ID$:has(:focus-visible)\r\n";
// Ends with the block's opening brace, so whatever is joined to it must be the first rule of the
// wide block. It holds the default breakpoint of 480 and fits only tests that leave that setting
// alone.
const char kWideFirst[] = "@media (min-width: 480px) \r\n{\r\n";
// The rule that follows the place of the sliding rules. Joined directly to the text before it, it
// shows that nothing else was written in between.
const char kAfterModes[] = ".$ID$ .navbar-right .dropdown-menu \r\n";
// Runs from the margin to the closing brace, so the next selector can be joined straight on. The
// 46px depends on the default icon size and right padding.
const char kTransition[] = "   margin-left: calc(-100% + 46px);\r\n"
                           "   -webkit-transition: margin 200ms ease-out;\r\n"
                           "   -moz-transition: margin 200ms ease-out;\r\n"
                           "   -o-transition: margin 200ms ease-out;\r\n"
                           "   transition: margin 200ms ease-out;\r\n"
                           "}\r\n";

TEST_F(StylesheetTest, DefaultModeAndOthersWriteNoSlidingRules) {
    for (int mode : {0, 3, -1}) {
        menu.m_nMode = mode;
        const std::string css = Css();
        EXPECT_EQ(css.find(kWrapper), std::string::npos) << mode;
        EXPECT_EQ(css.find(kSlideHover), std::string::npos) << mode;
        EXPECT_EQ(css.find(kSlideKeyboardFocus), std::string::npos) << mode;
        // Searching for absent selectors alone would pass on an empty text. This also demands that
        // the wide block goes straight to the rule after the sliding ones.
        EXPECT_NE(css.find(std::string(kWideFirst) + kAfterModes), std::string::npos) << mode;
    }
}

// A visitor who asks for less motion sees no transition in any mode: the last block turns off
// every transition and animation of the object's elements, whatever rule declared it.
TEST_F(StylesheetTest, ReducedMotionEndsEveryModesTransitions) {
    // Starts with the brace that closes the block before and ends with the two that close the rule
    // and its own block. The !important lets it win over more specific selectors.
    const std::string block = "}\r\n@media (prefers-reduced-motion: reduce) \r\n{\r\n"
                              ".$ID$, .$ID$ *, .$ID$ *:before, .$ID$ *:after \r\n{\r\n"
                              "   -webkit-transition: none !important;\r\n"
                              "   transition: none !important;\r\n"
                              "   -webkit-animation: none !important;\r\n"
                              "   animation: none !important;\r\n"
                              "}\r\n}\r\n";
    for (int mode : {0, 1, 2, 3}) {
        menu.m_nMode = mode;
        const std::string css = Css();
        // The sizes are unsigned, so a text shorter than the block would wrap in the subtraction
        // and make substr throw.
        ASSERT_GE(css.size(), block.size());
        EXPECT_EQ(css.substr(css.size() - block.size()), block) << "mode " << mode;
        EXPECT_EQ(Count(css, "prefers-reduced-motion"), 1u) << "mode " << mode;
    }
}

TEST_F(StylesheetTest, SlideModeLinesFollowFixedPosition) {
    menu.m_nMode = 1;
    menu.m_bFixedPosition = 0;
    std::string css = Css();
    // One unbroken piece from the block's head to the rule after the sliding ones: wrapper, hidden
    // position, hover, keyboard focus. The focus rule stands apart from the hover rule because a
    // browser that does not know :has drops every selector in the same list. With fixed position
    // off, the wrapper has no position line.
    EXPECT_NE(css.find(std::string(kWideFirst) + kWrapper +
                       "{\r\n   left: 0 !important;\r\n   z-index: 9999 !important;\r\n}\r\n" +
                       kSlide + "{\r\n" + kTransition + kSlideHover +
                       "{\r\n   margin-left: 0px;\r\n}\r\n" + kSlideKeyboardFocus +
                       "{\r\n   margin-left: 0px;\r\n}\r\n" + kAfterModes),
              std::string::npos)
        << css;
    // The text has to be fetched again after this change. Only the position line is new, between
    // left and z-index.
    menu.m_bFixedPosition = 1;
    css = Css();
    EXPECT_EQ(OnlyRule(css, kWrapper), std::string(kWrapper) + "{\r\n"
                                                               "   left: 0 !important;\r\n"
                                                               "   position: fixed !important;\r\n"
                                                               "   z-index: 9999 !important;\r\n"
                                                               "}\r\n");
}

TEST_F(StylesheetTest, PanelModeFillsTheHeight) {
    menu.m_nMode = 2;
    menu.m_bFixedPosition = 1;
    std::string css = Css();
    // Compared with the slide mode the wrapper also gets top and height, so the panel covers the
    // whole height.
    EXPECT_EQ(OnlyRule(css, kWrapper), std::string(kWrapper) + "{\r\n"
                                                               "   left: 0 !important;\r\n"
                                                               "   top: 0 !important;\r\n"
                                                               "   height: 100% !important;\r\n"
                                                               "   position: fixed !important;\r\n"
                                                               "   z-index: 9999 !important;\r\n"
                                                               "}\r\n");
    // The leading brace ties the selector to the start of a rule, so the end of a longer selector
    // cannot match.
    EXPECT_NE(css.find(std::string("}\r\n") + kSlide +
                       "{\r\n   background-color: #222222;\r\n"
                       "   height: 100%;\r\n" +
                       kTransition),
              std::string::npos);
    // The panel paints its own background, and that follows the rule for backgrounds: the word,
    // not a hex colour.
    menu.m_clrBackground = CLR_TRANSPARENT_VALUE;
    css = Css();
    EXPECT_NE(css.find(std::string("}\r\n") + kSlide +
                       "{\r\n   background-color: transparent;\r\n"
                       "   height: 100%;\r\n" +
                       kTransition),
              std::string::npos);
}

TEST_F(StylesheetTest, RenamedListClassesLeaveNoStockNames) {
    const std::string css = Css();
    // The old class names must be gone from the whole text, not only from the rule checked below.
    EXPECT_EQ(css.find("nav-pills"), std::string::npos);
    EXPECT_EQ(css.find("nav-stacked"), std::string::npos);
    EXPECT_EQ(OnlyRule(css, ".$ID$ .navbar-nav > li \r\n"),
              ".$ID$ .navbar-nav > li \r\n{\r\n   float: left;\r\n}\r\n");
}

TEST_F(StylesheetTest, RenamingReachesTextWrittenBeforeIt) {
    // The font name is user text that happens to contain both old class names. It is changed too,
    // so the renaming runs over the text already written and not only over the selectors. Both
    // names become navbar-nav.
    menu.m_strFontName = u"nav-pills nav-stacked";
    const std::string css = Css();
    EXPECT_NE(css.find("   font-family: navbar-nav navbar-nav;\r\n"), std::string::npos);
    EXPECT_EQ(css.find("nav-pills"), std::string::npos);
    EXPECT_EQ(css.find("nav-stacked"), std::string::npos);
}

} // namespace
