// The page markup: the default menu whole against a golden text, then the variants line by line.
#include <gtest/gtest.h>

#include "core/OrlenthExtension.h"
#include "tests/output/OutputTestSupport.h"

using output_test::Entry;
using output_test::ExpectSameLines;
using output_test::Lines;
using output_test::ReadBytes;
using output_test::SetRules;
using output_test::U8;

namespace {

// The $ID$ marks stay in the text GetHtml returns, and lines end in a carriage return and line
// feed, so the expected blocks carry both exactly.
const char kToggleButton[] =
    "        <button type=\"button\" class=\"navbar-toggle\" data-toggle=\"collapse\" "
    "data-target=\"#$ID$-navbar-collapse\" aria-expanded=\"false\" "
    "aria-labelledby=\"$ID$-navbar-text\">\r\n"
    "        <span class=\"icon-bar\"></span>\r\n"
    "        <span class=\"icon-bar\"></span>\r\n"
    "        <span class=\"icon-bar\"></span>\r\n"
    "        </button>\r\n";
const char kTitle[] = "        <p id=\"$ID$-navbar-text\" class=\"navbar-text\">Menu</p>\r\n";

class MarkupTest : public ::testing::Test {
protected:
    // The page is built anew on each call, so a test can change the menu and ask again.
    std::string Html() { return U8(menu.GetHtml(nullptr)); }
    // A menu of one top-level entry with the given children.
    void OnlyEntry(const CMenuItem& top) {
        // Without this the default entries would stay in the page, and searches for text that must
        // be absent could fail because of them.
        menu.m_items.SetSize(0);
        menu.m_items.Add(top);
    }
    COrlenthExtension menu;
};

TEST_F(MarkupTest, DefaultMenuMatchesGoldenText) {
    // A golden file that cannot be opened reads as empty text. The line counts then differ and the
    // test fails instead of passing unnoticed.
    ExpectSameLines(Html(), ReadBytes(TESSALINE_GOLDEN_DIR "/default.html"));
}

TEST_F(MarkupTest, ArgumentIsNotRead) {
    EXPECT_EQ(U8(menu.GetHtml(u"anything")), Html());
}

TEST_F(MarkupTest, PanelModeLeavesOutTheAutoHeight) {
    const char withHeight[] =
        "<div id=\"$ID$\" class=\"$ID$\" style =\"width:100%;height:auto !important\">\r\n";
    // Only mode 2 drops the height; unknown and negative modes behave like 0.
    for (int mode : {0, 1, 3, -1}) {
        menu.m_nMode = mode;
        EXPECT_EQ(Lines(Html())[0], withHeight) << "mode " << mode;
    }
    menu.m_nMode = 2;
    EXPECT_EQ(Lines(Html())[0], "<div id=\"$ID$\" class=\"$ID$\" style =\"width:100%;\">\r\n");
}

// Position 0 puts the button before the title and 1 puts it after. Other values, negative ones
// included, leave the button out but keep the title.
TEST_F(MarkupTest, TogglePositionPlacesTheButton) {
    const std::string header = "      <div class=\"navbar-header\">\r\n";
    const std::string end = "      </div>\r\n";
    struct Case {
        int position;
        std::string inside;
    } cases[] = {{0, std::string(kToggleButton) + kTitle},
                 {1, std::string(kTitle) + kToggleButton},
                 {2, kTitle},
                 {-1, kTitle}};
    for (const Case& c : cases) {
        menu.m_nTogglePosition = c.position;
        // The search text runs from the opening line of the header to its closing line. Nothing
        // else can stand between them, so a button left in for position 2 would break the match.
        EXPECT_NE(Html().find(header + c.inside + end), std::string::npos)
            << "position " << c.position;
    }
}

// The toggle button and the landmark are named by the title, or by "Menu" where it shows nothing.
struct TitleName {
    const char16_t* title;
    std::string name;
};
// A title made only of spaces and tabs counts as showing nothing, while one with markup around its
// words still names the menu. In the first case the name is a fixed label, in the second a
// reference to the title paragraph's id.
const TitleName kTitleNames[] = {{u"Menu", "aria-labelledby=\"$ID$-navbar-text\">"},
                                 {u"<b>Site</b> map", "aria-labelledby=\"$ID$-navbar-text\">"},
                                 {u"", "aria-label=\"Menu\">"},
                                 {u" \t ", "aria-label=\"Menu\">"}};

// The collapse plug-in keeps aria-expanded only on a trigger that names its target by id.
TEST_F(MarkupTest, ToggleNamesItsTargetByIdAndIsNamedByTheTitle) {
    const std::string open = "<button type=\"button\" class=\"navbar-toggle\" "
                             "data-toggle=\"collapse\" data-target=\"#$ID$-navbar-collapse\" "
                             "aria-expanded=\"false\" ";
    for (const TitleName& c : kTitleNames) {
        menu.m_strTitle = c.title;
        const std::string html = Html();
        // The match goes on to the line break, so the name must be the last attribute of the
        // button and there can be only one of the two forms.
        EXPECT_NE(html.find(open + c.name + "\r\n"), std::string::npos) << U8(c.title) << html;
        // This id is the one the button's data-target points at. It does not depend on the title.
        EXPECT_NE(html.find("<div id=\"$ID$-navbar-collapse\" "
                            "class=\"$ID$-navbar-collapse collapse\">"),
                  std::string::npos);
    }
}

// The list is opened and closed even with nothing in it, so the collapse target still exists. The
// last line of the page has no line break.
TEST_F(MarkupTest, EmptyMenuStillWritesHeaderAndList) {
    menu.m_items.SetSize(0);
    EXPECT_EQ(Html(), "<div id=\"$ID$\" class=\"$ID$\" style =\"width:100%;height:auto "
                      "!important\">\r\n"
                      "   <nav class=\"container\" aria-labelledby=\"$ID$-navbar-text\">\r\n"
                      "      <div class=\"navbar-header\">\r\n" +
                          std::string(kToggleButton) + kTitle +
                          "      </div>\r\n"
                          "      <div id=\"$ID$-navbar-collapse\" "
                          "class=\"$ID$-navbar-collapse collapse\">\r\n"
                          "      <ul class=\"nav navbar-nav\">\r\n"
                          "      </ul>\r\n"
                          "      </div>\r\n"
                          "   </nav>\r\n"
                          "</div>");
}

// The menu is a navigation landmark named as its toggle button is; the landmark holds the whole
// menu, title and toggle button included, inside the object's own element.
TEST_F(MarkupTest, MenuIsANavigationLandmarkNamedByTheTitle) {
    // Position 2 writes no toggle button, yet the landmark must still carry its name, so each
    // title is tried with each position.
    for (int position : {0, 1, 2}) {
        for (const TitleName& c : kTitleNames) {
            menu.m_strTitle = c.title;
            menu.m_nTogglePosition = position;
            const std::vector<std::string> lines = Lines(Html());
            ASSERT_GE(lines.size(), 4u);
            EXPECT_EQ(lines[1], "   <nav class=\"container\" " + c.name + "\r\n")
                << U8(c.title) << " position " << position;
            EXPECT_EQ(lines[2], "      <div class=\"navbar-header\">\r\n");
            EXPECT_EQ(lines[lines.size() - 2], "   </nav>\r\n");
            EXPECT_EQ(lines.back(), "</div>");
        }
    }
}

// An entry with exactly one child gets no drop-down. It takes the child's link and target and
// keeps its own text, icon and active state, so the child's text appears nowhere in the page.
TEST_F(MarkupTest, SoleChildBecomesTheEntrysLink) {
    CMenuItem top = Entry(u"SOLO", u"", u"", u"star");
    // The active class is written with a trailing space, and the expected list item below includes
    // it.
    top.m_bActive = 1;
    top.m_children.Add(Entry(u"Hidden text", u"http://example.com/page.html", u"_blank"));
    OnlyEntry(top);
    const std::string html = Html();
    EXPECT_NE(html.find("      <li class=\"active \">\r\n"
                        "         <a href=\"http://example.com/page.html\" target=\"_blank\">SOLO"
                        "<i class=\"fa fa-star menu-icon\" aria-hidden=\"true\">&nbsp;</i></a>\r\n"
                        "      </li>\r\n"),
              std::string::npos)
        << html;
    // The absence of these words shows that neither the child list nor the toggle class nor the
    // arrow was written.
    EXPECT_EQ(html.find("Hidden text"), std::string::npos);
    EXPECT_EQ(html.find("dropdown"), std::string::npos);
    EXPECT_EQ(html.find("caret"), std::string::npos);
}

// The sole-child rule does not look at what the child is. A divider also hands over its link,
// which is empty, so the entry gets an empty href and not the # that a drop-down entry has.
TEST_F(MarkupTest, SoleDividerChildGivesItsEmptyLink) {
    CMenuItem top = Entry(u"X");
    top.m_children.Add(Entry(u"---"));
    OnlyEntry(top);
    EXPECT_NE(Html().find("      <li class=\"\">\r\n         <a href=\"\">X</a>\r\n"),
              std::string::npos);
}

// The top-level text goes through entity encoding, while child texts and the title are inserted as
// stored. The accented letter in the child therefore arrives as its two UTF-8 bytes and not as a
// numeric reference.
TEST_F(MarkupTest, OnlyTopLevelTextsAreEncoded) {
    CMenuItem top = Entry(u"R&D <new>");
    top.m_children.Add(Entry(u"Q&A <b>"));
    top.m_children.Add(Entry(u"caf\u00e9"));
    OnlyEntry(top);
    menu.m_strTitle = u"A&B";
    const std::string html = Html();
    EXPECT_NE(html.find("data-toggle=\"dropdown\">R&amp;D &lt;new&gt; <b class=\"caret\"></b></a>"),
              std::string::npos);
    EXPECT_NE(html.find("<li><a href=\"\">Q&A <b></a></li>\r\n"), std::string::npos);
    EXPECT_NE(html.find("<li><a href=\"\">caf\xc3\xa9</a></li>\r\n"), std::string::npos);
    EXPECT_NE(html.find("class=\"navbar-text\">A&B</p>"), std::string::npos);
}

// Alignment moves the icon for child entries only. The top-level icon follows the arrow whatever
// the setting, which is why the same line is expected both times.
TEST_F(MarkupTest, RightAlignedTextPutsChildIconsAfterIt) {
    CMenuItem top = Entry(u"TOP", u"", u"", u"home");
    top.m_children.Add(Entry(u"One", u"a.html", u"", u"user"));
    // Two children keep the drop-down, since a sole child would turn into the entry's own link.
    // This one has no icon, so no icon element may appear on either side of its text.
    top.m_children.Add(Entry(u"Two", u"b.html"));
    OnlyEntry(top);
    const std::string icon = "<i class=\"fa fa-user menu-icon\" aria-hidden=\"true\">&nbsp;</i>";
    const std::string topLine =
        "         <a href=\"#\" class=\"dropdown-toggle\" "
        "data-toggle=\"dropdown\">TOP <b class=\"caret\"></b><i "
        "class=\"fa fa-home menu-icon\" aria-hidden=\"true\">&nbsp;</i></a>\r\n";
    // Value 5 is outside the known settings and gives the same order as 0 and 1.
    for (int align : {0, 1, 5}) {
        menu.m_nTextAlign = align;
        const std::string html = Html();
        EXPECT_NE(html.find("<li><a href=\"a.html\">" + icon + "One</a></li>"), std::string::npos)
            << "align " << align;
        EXPECT_NE(html.find(topLine), std::string::npos) << "align " << align;
    }
    menu.m_nTextAlign = 2;
    const std::string html = Html();
    EXPECT_NE(html.find("<li><a href=\"a.html\">One" + icon + "</a></li>"), std::string::npos);
    EXPECT_NE(html.find("<li><a href=\"b.html\">Two</a></li>"), std::string::npos);
    EXPECT_NE(html.find(topLine), std::string::npos);
}

// The comparison covers the whole text, so a trailing space or a fourth hyphen makes an ordinary
// link. The expected block runs from the opening to the closing of the list and so fixes the order
// of the children too.
TEST_F(MarkupTest, OnlyExactThreeHyphensMakeADivider) {
    CMenuItem top = Entry(u"TOP");
    top.m_children.Add(Entry(u"---"));
    top.m_children.Add(Entry(u"--- "));
    top.m_children.Add(Entry(u"----"));
    OnlyEntry(top);
    const std::string html = Html();
    EXPECT_NE(html.find("         <ul class=\"dropdown-menu\">\r\n"
                        "            <li class=\"divider\"></li>\r\n"
                        "            <li><a href=\"\">--- </a></li>\r\n"
                        "            <li><a href=\"\">----</a></li>\r\n"
                        "         </ul>\r\n"),
              std::string::npos)
        << html;
}

// Ampersands and angle brackets in a child's link or target reach the attribute unchanged. Only
// the double quote is treated differently, as the next test shows.
TEST_F(MarkupTest, ChildTargetsAndLinksAreWrittenAsStored) {
    CMenuItem top = Entry(u"TOP");
    top.m_children.Add(Entry(u"Mail", u"mailto:a@example.com", u"frame & co"));
    top.m_children.Add(Entry(u"Page", u"page.html?a=1&b=<2>"));
    OnlyEntry(top);
    const std::string html = Html();
    EXPECT_NE(html.find("<li><a href=\"mailto:a@example.com\" target=\"frame & co\">Mail</a>"),
              std::string::npos);
    EXPECT_NE(html.find("<li><a href=\"page.html?a=1&b=<2>\">Page</a>"), std::string::npos);
}

// A double quote would close the attribute and let the rest of the link into the page.
TEST_F(MarkupTest, DoubleQuotesInLinksAndTargetsAreEscaped) {
    CMenuItem top = Entry(u"TOP");
    top.m_children.Add(Entry(u"Bad", u"x\" onclick=\"alert(1)", u"t\"x"));
    top.m_children.Add(Entry(u"Say \"hi\""));
    OnlyEntry(top);
    // An entry with a sole child writes that child's link and target on its own line, outside a
    // drop-down list, so the escaping is checked there separately.
    CMenuItem solo = Entry(u"SOLO");
    solo.m_children.Add(Entry(u"s", u"a\"b", u"\""));
    menu.m_items.Add(solo);
    const std::string html = Html();
    EXPECT_NE(html.find("<li><a href=\"x&quot; onclick=&quot;alert(1)\" target=\"t&quot;x\">Bad"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("<a href=\"a&quot;b\" target=\"&quot;\">SOLO</a>"), std::string::npos);
    // Texts keep their own encoding.
    EXPECT_NE(html.find("<li><a href=\"\">Say \"hi\"</a></li>"), std::string::npos);
}

// Icon names stand inside a class attribute, where a raw double quote would end the value just as
// it would in a link. Both the top-level icon and a child's icon are covered.
TEST_F(MarkupTest, DoubleQuotesInIconNamesAreEscaped) {
    CMenuItem top = Entry(u"TOP", u"", u"", u"home\" onmouseover=\"alert(1)");
    top.m_children.Add(Entry(u"a", u"", u"", u"x\"y"));
    top.m_children.Add(Entry(u"b"));
    OnlyEntry(top);
    const std::string html = Html();
    EXPECT_NE(
        html.find("<i class=\"fa fa-home&quot; onmouseover=&quot;alert(1) menu-icon\" aria-hidden"),
        std::string::npos)
        << html;
    EXPECT_NE(html.find("<i class=\"fa fa-x&quot;y menu-icon\" aria-hidden"), std::string::npos)
        << html;
    // After escaping, the equals sign is followed by an entity, so this raw sequence must not
    // occur anywhere in the page.
    EXPECT_EQ(html.find("onmouseover=\""), std::string::npos);
}

TEST_F(MarkupTest, LocalFileLinksPointAtThePublishedCopy) {
    // A png has a rule and goes to its folder; a pdf has none and is linked from the publish
    // folder itself. The name after the last backslash is kept in both cases.
    SetRules(menu, {u"png|images"});
    CMenuItem top = Entry(u"TOP");
    top.m_children.Add(Entry(u"Logo", u"file://C:\\Art\\logo.png"));
    top.m_children.Add(Entry(u"Doc", u"file://C:\\Docs\\a.pdf"));
    OnlyEntry(top);
    const std::string html = Html();
    EXPECT_NE(html.find("<li><a href=\"./images/logo.png\">Logo</a></li>"), std::string::npos);
    EXPECT_NE(html.find("<li><a href=\"./a.pdf\">Doc</a></li>"), std::string::npos);
}

// A link is rewritten when it begins with the file prefix and has a backslash after it. The result
// is a relative path made of the rule's folder and the file name. The folder comes out in lower
// case but the name keeps its case: photo.JPG matches the rule written JPG|Photos and becomes
// ./photos/photo.JPG.
TEST(GetRealURL, RewritesOnlyLocalWindowsPaths) {
    COrlenthExtension menu;
    SetRules(menu, {u"png|images", u"JPG|Photos"});
    struct Case {
        const char16_t* link;
        const char* real;
    } cases[] = {
        {u"file://C:\\Users\\me\\Pictures\\logo.png", "./images/logo.png"},
        {u"file://D:\\x\\photo.JPG", "./photos/photo.JPG"},
        {u"file://C:\\x\\notes.txt", "./notes.txt"},
        {u"file://logo.png", "file://logo.png"},
        // Forward slashes only, or no "file://": unchanged.
        {u"file:///home/me/logo.png", "file:///home/me/logo.png"},
        {u"http://example.com/a\\b.png", "http://example.com/a\\b.png"},
        {u"C:\\x\\logo.png", "C:\\x\\logo.png"},
        // A backslash only before "file://" leaves the link as it is.
        {u"a\\b file://logo.png", "a\\b file://logo.png"},
        {u"", ""},
        {u"#", "#"},
        // The folder part runs to the last backslash, and the extension is the last name's.
        {u"file://C:\\d\\x.png?file://C:\\d\\y", "./y"},
        // Only a link that begins with "file://" names a local file.
        {u"https://example.com/?u=file://C:\\d\\x.png",
         "https://example.com/?u=file://C:\\d\\x.png"},
        {u" file://C:\\d\\x.png", " file://C:\\d\\x.png"},
    };
    for (const Case& c : cases) {
        // The message shows the stored link, since the rewritten one alone would not tell which
        // row failed.
        EXPECT_EQ(U8(menu.GetRealURL(c.link)), c.real) << U8(c.link);
    }
}

} // namespace
