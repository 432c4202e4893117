// tessaline publish, show, link and demo: the folder a page is published into, the options that
// shape it, and what the commands say when something is wrong.
#include <gtest/gtest.h>

#include <afx.h>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <winfile.h>

#include "tests/host/support/CommandTest.h"

namespace {

namespace fs = std::filesystem;

using Outcome = host_test::ProgramRun;
using host_test::ReadText;

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1)) {
        ++n;
    }
    return n;
}

// Each piece occurs in TEXT, each after the one before it.
void ExpectInOrder(const std::string& text, const std::vector<std::string>& pieces) {
    size_t from = 0;
    for (const std::string& piece : pieces) {
        size_t at = text.find(piece, from);
        ASSERT_NE(at, std::string::npos) << "missing, or not after what precedes it: " << piece;
        from = at + piece.size();
    }
}

class Publish : public host_test::MenuCommandTest {
protected:
    Publish() : MenuCommandTest("tessaline-publish") {}

    // Publishes the menu into SUB and returns the page.
    std::string PublishInto(const std::string& sub, std::vector<std::string> options = {}) {
        std::vector<std::string> args = {"publish", menu_, (dir_ / sub).string()};
        args.insert(args.end(), options.begin(), options.end());
        Outcome run = Run(args);
        EXPECT_EQ(run.status, 0) << run.err;
        return ReadText(dir_ / sub / "index.html");
    }
};

TEST_F(Publish, WritesASelfContainedPage) {
    // A folder name with a blank and a non-ASCII letter goes to the module as UTF-16.
    const fs::path site = dir_ / "my site \xc3\xa9";
    Outcome run = Run({"publish", menu_, site.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find((site / "index.html").string()), std::string::npos) << run.out;
    // Only what the page loads: no source map, and the one web font current browsers take.
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(site)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path().lexically_relative(site).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"collapse.js", "css/font-awesome.min.css",
                                               "dropdown.js", "fonts/fontawesome-webfont.woff2",
                                               "index.html", "jquery-1.11.1.min.js"}));
    // The module's scripts are written byte for byte from its resources.
    EXPECT_NE(ReadText(site / "collapse.js").find("collapse.js v3.3.6"), std::string::npos);

    const std::string page = ReadText(site / "index.html");
    EXPECT_EQ(page.find("$ID$"), std::string::npos);
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(page.find("<div id=\"wb_menu1\">\r\n<div id=\"menu1\" class=\"menu1\""),
              std::string::npos);
    EXPECT_NE(page.find("#wb_menu1"), std::string::npos);
    EXPECT_NE(page.find(".menu1-navbar-collapse"), std::string::npos);
    // The icons' stylesheet, its link tagged with its content.
    EXPECT_NE(page.find("<link rel=\"stylesheet\" href=\"css/font-awesome.min.css?v="),
              std::string::npos);

    // jQuery first, then the module's tags, then the stylesheet and the ready script.
    ExpectInOrder(page,
                  {"src=\"jquery-1.11.1.min.js\"", "src=\"collapse.js\"", "src=\"dropdown.js\"",
                   "<style>", "$(document).ready(function() {\r\n", "<body>"});
    const size_t ready = page.find("$(document).ready(");
    EXPECT_NE(page.find("$(document).on('click','.menu1-navbar-collapse.in'", ready),
              std::string::npos);
    // The object's own breakpoint rule in its media query, after the stylesheet.
    size_t rule = page.find("@media (min-width: 0px)\r\n{\r\n.menu1 .nav, .menu1 .navbar-text, "
                            ".menu1 .dropdown-menu\r\n");
    EXPECT_NE(rule, std::string::npos);
    EXPECT_LT(page.find(".menu1 .navbar-toggle"), rule);
}

// Every line of the page ends in CR LF, the object's own lines, the host's and any line break in
// the menu's texts alike.
TEST_F(Publish, EveryLineOfThePageEndsInCrLf) {
    const std::vector<std::string> titles = {"Menu", "Two\nlines", "Old\rMac", "Mixed\r\n\n\r"};
    int n = 0;
    for (const std::string& title : titles) {
        SCOPED_TRACE(n);
        ASSERT_EQ(Run({"set", menu_, "m_strTitle=" + title, "m_strFontName=A\nB"}).status, 0);
        const std::string page = PublishInto("site" + std::to_string(n++));
        size_t lines = 0;
        for (size_t i = 0; i < page.size(); ++i) {
            if (page[i] == '\n') {
                ++lines;
                ASSERT_TRUE(i > 0 && page[i - 1] == '\r') << "a bare LF after line " << lines;
            } else if (page[i] == '\r') {
                ASSERT_TRUE(i + 1 < page.size() && page[i + 1] == '\n')
                    << "a bare CR in line " << lines + 1;
            }
        }
        EXPECT_GT(lines, 700u);
        EXPECT_EQ(page.substr(page.size() - 9), "</html>\r\n");
    }
}

// The page's landmarks: the menu's navigation, named by its title, and the page's main content.
TEST_F(Publish, TheMenuAndTheContentAreLandmarks) {
    const std::string page = PublishInto("site");
    ExpectInOrder(page, {"<div id=\"wb_menu1\">\r\n<div id=\"menu1\" class=\"menu1\"",
                         "<nav class=\"container\" aria-labelledby=\"menu1-navbar-text\">",
                         "<p id=\"menu1-navbar-text\" class=\"navbar-text\">Menu</p>", "</nav>",
                         "</div>\r\n</div>\r\n<main id=\"page-content\">", "</main>\r\n</body>"});
}

// Publishing again into the same folder leaves the library files that already hold the right
// bytes as they are, and puts back any that were changed, even at the same size.
TEST_F(Publish, RepublishingRewritesOnlyLibraryFilesThatDiffer) {
    PublishInto("site");
    const fs::path jquery = dir_ / "site" / "jquery-1.11.1.min.js";
    const fs::path css = dir_ / "site" / "css" / "font-awesome.min.css";
    const std::string original = ReadText(css);
    const auto untouched = fs::last_write_time(jquery) - std::chrono::hours(1);
    fs::last_write_time(jquery, untouched);
    std::string changed = original;
    changed[changed.size() / 2] = changed[changed.size() / 2] == 'x' ? 'y' : 'x';
    { std::ofstream(css, std::ios::binary | std::ios::trunc) << changed; }
    const fs::path font = dir_ / "site" / "fonts" / "fontawesome-webfont.woff2";
    fs::resize_file(font, 10);

    PublishInto("site");
    EXPECT_EQ(fs::last_write_time(jquery), untouched) << "an identical file is not rewritten";
    EXPECT_EQ(ReadText(css), original) << "a file of the same size with other bytes is";
    EXPECT_GT(fs::file_size(font), 10u) << "and so is a shorter one";
}

TEST_F(Publish, FolderRulesPlaceScriptsAndTags) {
    struct Case {
        std::vector<std::string> options;
        std::string scripts; // the sub-folder of collapse.js, dropdown.js and jQuery
    };
    const Case cases[] = {
        {{}, ""},
        {{"--folders", "js|js,css|css"}, "js/"},
        {{"--folders=JS|Scripts"}, "scripts/"},
        {{"--folders", "png|images", "--folders", "js|a,js|b"}, "b/"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string sub = "site" + std::to_string(n++);
        SCOPED_TRACE(sub + " " + c.scripts);
        const std::string page = PublishInto(sub, c.options);
        for (const char* script : {"collapse.js", "dropdown.js", "jquery-1.11.1.min.js"}) {
            EXPECT_TRUE(fs::is_regular_file(dir_ / sub / (c.scripts + script))) << script;
            EXPECT_NE(page.find("src=\"" + c.scripts + script + "\""), std::string::npos) << script;
        }
        if (!c.scripts.empty()) {
            EXPECT_FALSE(fs::exists(dir_ / sub / "collapse.js"));
        }
        // Font Awesome keeps its css/ and fonts/ pair whatever the rules say.
        EXPECT_TRUE(fs::is_regular_file(dir_ / sub / "css" / "font-awesome.min.css"));
        EXPECT_TRUE(fs::is_regular_file(dir_ / sub / "fonts" / "fontawesome-webfont.woff2"));
    }
    EXPECT_TRUE(fs::is_directory(dir_ / "site1" / "css"));
}

TEST_F(Publish, IdReplacesThePlaceholderEverywhere) {
    const std::string page = PublishInto("site", {"--id", "nav2"});
    EXPECT_EQ(page.find("$ID$"), std::string::npos);
    EXPECT_EQ(page.find("menu1"), std::string::npos);
    for (const char* expected :
         {"<div id=\"wb_nav2\">", "<div id=\"nav2\" class=\"nav2\"", "#wb_nav2\r\n",
          ".nav2 .nav, .nav2 .navbar-text, .nav2 .dropdown-menu\r\n", "'.nav2-navbar-collapse.in'",
          "data-target=\"#nav2-navbar-collapse\"", "<div id=\"nav2-navbar-collapse\"",
          "aria-labelledby=\"nav2-navbar-text\""}) {
        EXPECT_NE(page.find(expected), std::string::npos) << expected;
    }
}

// Text on a background below 4.5:1 is reported a line a pair, and the page is written all the same.
TEST_F(Publish, WarnsOfTextColoursThatDoNotStandOutFromTheirBackground) {
    const std::string grey = "#777777 on m_clrBackground #222222 gives a contrast of 3.55:1";
    const std::string dropdownGrey =
        "#777777 on m_clrDropdownBackground #222222 gives a contrast of 3.55:1";
    struct Case {
        std::vector<std::string> settings;
        std::vector<std::string> warnings; // after "tessaline: warning: FILE: "
    } cases[] = {
        {{}, {"m_clrText " + grey, "m_clrDropdownText " + dropdownGrey}},
        {{"m_clrText=#FFFFFF", "m_clrDropdownText=#767676", "m_clrDropdownBackground=#FFFFFF"}, {}},
        // Whatever lies behind a transparent background is the page's, not the menu's.
        {{"m_clrBackground=transparent", "m_clrDropdownBackground=transparent", "m_clrText=#333333",
          "m_clrDropdownText=#333333"},
         {}},
        {{"m_clrBackground=#FFFFFF", "m_clrText=#FFFFFF", "m_clrDropdownText=#EEEEEE",
          "m_clrTextActive=#0000FF", "m_clrBackgroundActive=#FF0000",
          "m_clrDropdownTextHover=#555555"},
         {"m_clrText #FFFFFF on m_clrBackground #FFFFFF gives a contrast of 1.00:1, less than "
          "4.5:1",
          "m_clrTextActive #0000FF on m_clrBackgroundActive #FF0000 gives a contrast of 2.14:1, "
          "less than 4.5:1",
          "m_clrDropdownTextHover #555555 on m_clrDropdownBackgroundHover #222222 gives a "
          "contrast of 2.13:1, less than 4.5:1"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        ASSERT_EQ(Run({"new", menu_, "--force"}).status, 0);
        if (!c.settings.empty()) {
            std::vector<std::string> args = {"set", menu_};
            args.insert(args.end(), c.settings.begin(), c.settings.end());
            ASSERT_EQ(Run(args).status, 0);
        }
        const fs::path site = dir_ / ("site" + std::to_string(n++));
        Outcome run = Run({"publish", menu_, site.string()});
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(fs::is_regular_file(site / "index.html"));
        std::vector<std::string> lines;
        for (size_t at = 0, end; (end = run.err.find('\n', at)) != std::string::npos;
             at = end + 1) {
            lines.push_back(run.err.substr(at, end - at));
        }
        ASSERT_EQ(lines.size(), c.warnings.size()) << run.err;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].rfind("tessaline: warning: " + menu_ + ": " + c.warnings[i], 0), 0u)
                << lines[i];
        }
    }
}

// Text from the menu cannot end the page's style or script element early.
TEST_F(Publish, MenuTextStaysInsideTheStyleElement) {
    ASSERT_EQ(Run({"set", menu_, "m_strFontName=X</STYLE><script>alert(1)</script>"}).status, 0);
    const std::string page = PublishInto("site");
    std::string lower = page;
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    EXPECT_EQ(Count(lower, "</style"), 1u);
    EXPECT_NE(page.find("font-family: \"X<\\/STYLE><script>alert(1)<\\/script>\", sans-serif;"),
              std::string::npos);
}

TEST_F(Publish, BreakpointsGetMediaQueriesInWidthOrder) {
    const std::string page = PublishInto(
        "site", {"--breakpoint", "2:1200", "--breakpoint", "0:0", "--breakpoint=1:768"});
    ExpectInOrder(page, {"@media (min-width: 0px)\r\n{\r\n", "@media (min-width: 768px)\r\n{\r\n",
                         "@media (min-width: 1200px)\r\n{\r\n"});
    // A new menu has a font size for its own breakpoint only; the host's fall back to it.
    EXPECT_EQ(Count(page, "{\r\n   font-size: 13px;\r\n}\r\n}\r\n"), 3u);
}

TEST_F(Publish, LinkedLocalFileIsCopiedAndLinked) {
    fs::create_directories(dir_ / "assets");
    std::ofstream(dir_ / "assets" / "logo.png", std::ios::binary) << "not really a picture";
    const std::string link =
        "file://" + Utf8FromWide(WindowsPathFromPosix((dir_ / "assets" / "logo.png").string()));
    // Index 2 is the first child of the second entry.
    Outcome set = Run({"link", menu_, "2=" + link});
    ASSERT_EQ(set.status, 0) << set.err;
    Outcome urls = Run({"show", menu_, "urls"});
    EXPECT_EQ(Count(urls.out, "\n"), 36u);
    EXPECT_EQ(urls.out.find(link), 2u) << urls.out; // after the empty links 0 and 1

    const std::string page = PublishInto("site", {"--folders", "png|images"});
    EXPECT_EQ(ReadText(dir_ / "site" / "images" / "logo.png"), "not really a picture");
    EXPECT_NE(page.find("<a href=\"./images/logo.png\">"), std::string::npos);
    EXPECT_EQ(page.find("file://"), std::string::npos);
}

TEST_F(Publish, ShowPrintsOneAnswer) {
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    const Case cases[] = {
        {{"html"}, "<div id=\"$ID$\" class=\"$ID$\""},
        {{"html", "--id", "m7"}, "<div id=\"m7\" class=\"m7\""},
        {{"css"}, ".$ID$ .navbar-toggle"},
        {{"head", "--folders", "js|js"}, "src=\"js/collapse.js\""},
        {{"ready", "--id=top"}, "'.top-navbar-collapse.in'"},
        {{"breakpoint:-1"}, ".$ID$ .dropdown-menu\r\n{\r\n   font-size: 13px;\r\n}\r\n"},
        {{"resources"}, "jquery-1.11.1.min.js\nfontawesome-webfont.ttf\n"},
        {{"fonts"}, "Arial\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"show", menu_};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(c.args.front());
        Outcome run = Run(args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find(c.expected), std::string::npos) << run.out.substr(0, 300);
        EXPECT_EQ(run.out.back(), '\n');
    }
}

// The toggle button's padding in a published page follows the entry height that drawing measured,
// not the one stored in the file; `show` prints the stylesheet of the file as it stands.
TEST_F(Publish, PublishingDrawsTheMenuBeforeItAsksForTheStylesheet) {
    auto togglePadding = [](const std::string& css) {
        size_t rule = css.find(".menu1 .navbar-toggle \r\n{\r\n");
        size_t padding = css.find("   padding: ", rule);
        return rule == std::string::npos ? std::string("none")
                                         : css.substr(padding, css.find(';', padding) - padding);
    };
    const std::string measured = togglePadding(PublishInto("measured"));
    ASSERT_EQ(Run({"set", menu_, "m_nItemHeight=90"}).status, 0);
    EXPECT_EQ(togglePadding(Run({"show", menu_, "css", "--id", "menu1"}).out),
              "   padding: 37px 10px 36px 10px");
    EXPECT_EQ(togglePadding(PublishInto("stale")), measured);
    // Twenty more pixels of entry padding make the measured entry 20 px taller.
    ASSERT_EQ(Run({"set", menu_, "m_nPaddingTop=35"}).status, 0);
    const std::string taller = togglePadding(PublishInto("taller"));
    auto top = [](const std::string& padding) { return std::atoi(padding.c_str() + 12); };
    EXPECT_EQ(top(taller), top(measured) + 10) << taller << " after " << measured;
}

TEST_F(Publish, DemoPublishesTheDefaultMenu) {
    Outcome run = Run({"demo", (dir_ / "demo").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, (dir_ / "demo" / "index.html").string() + "\n");
    const std::string page = ReadText(dir_ / "demo" / "index.html");
    EXPECT_NE(page.find(">HOME"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(dir_ / "demo" / "dropdown.js"));
    for (const char* picture : {"preview-wide.png", "preview-narrow.png"}) {
        EXPECT_EQ(ReadText(dir_ / "demo" / picture).substr(0, 8), "\x89PNG\r\n\x1a\n") << picture;
    }
}

// The demo leaves a menu and a site description that `tessaline edit --site` can take.
TEST_F(Publish, DemoLeavesTheMenuAndASampleSiteToEdit) {
    const fs::path demo = dir_ / "demo";
    ASSERT_EQ(Run({"demo", demo.string()}).status, 0);
    Outcome dump = Run({"dump", (demo / "menu.tsl").string()});
    ASSERT_EQ(dump.status, 0) << dump.err;
    EXPECT_NE(dump.out.find("\"CONTACT US\""), std::string::npos);
    const std::string site = ReadText(demo / "site.xml");
    for (const char* part : {"<site ", "<folder name=\"About\">", "<folder name=\"2025\">",
                             "<page name=\"about\" url=\"./about.html\">",
                             "<bookmark name=\"team\"/>", "current_page=\"true\""}) {
        EXPECT_NE(site.find(part), std::string::npos) << part;
    }
    // Every element that is opened is closed, in order.
    std::vector<std::string> open;
    for (size_t at = site.find('<'); at != std::string::npos; at = site.find('<', at + 1)) {
        size_t end = site.find('>', at);
        ASSERT_NE(end, std::string::npos);
        std::string tag = site.substr(at + 1, end - at - 1);
        if (tag[0] == '?' || tag[0] == '!' || tag.back() == '/') {
            continue;
        }
        if (tag[0] == '/') {
            ASSERT_FALSE(open.empty()) << tag;
            EXPECT_EQ(open.back(), tag.substr(1));
            open.pop_back();
        } else {
            open.push_back(tag.substr(0, tag.find(' ')));
        }
    }
    EXPECT_TRUE(open.empty());
}

TEST_F(Publish, ErrorsAreOneLineNamingTheCulprit) {
    std::ofstream(dir_ / "plain-file") << "x";
    const std::string site = (dir_ / "site").string();
    const std::string missing = (dir_ / "missing.tsl").string();
    const std::string blocked = (dir_ / "plain-file" / "site").string();
    struct Case {
        std::vector<std::string> args;
        std::string culprit, what;
        std::vector<std::string> env = {};
        int status = 2; // the command line is wrong; 1 where something else failed
    };
    const Case cases[] = {
        {{"publish", missing, site}, missing, "cannot open", {}, 1},
        {{"publish", menu_, blocked}, blocked, "cannot create the folder", {}, 1},
        {{"publish", menu_, site, "--folders", "js"}, "--folders", "expected EXT|SUBFOLDER"},
        {{"publish", menu_, site, "--folders", "js|../up"}, "--folders", "one folder name"},
        {{"publish", menu_, site, "--folders", "js|js,"}, "--folders", "bad rule"},
        {{"publish", menu_, site, "--folders", ".js|js"}, "--folders", "without a dot"},
        {{"publish", menu_, site, "--frobnicate"}, "--frobnicate", "unknown option"},
        {{"publish", menu_, site, "--id"}, "--id", "needs a value"},
        {{"publish", menu_, site, "--id", "1st"}, "--id", "expected a letter"},
        {{"publish", menu_, site, "--id", "a b"}, "--id", "expected a letter"},
        {{"publish", menu_, site, "--breakpoint", "768"}, "--breakpoint", "expected ID:MINWIDTH"},
        {{"publish", menu_, site, "--breakpoint", "1:-5"}, "--breakpoint", "expected ID:MINWIDTH"},
        {{"publish", menu_, site, "--breakpoint", "1:5", "--breakpoint", "1:6"},
         "--breakpoint",
         "given twice"},
        {{"publish", menu_}, "publish", "usage"},
        {{"publish", menu_, site},
         "/nowhere",
         "library is missing",
         {"TESSALINE_NODE_MODULES=/nowhere"},
         1},
        {{"show", menu_, "pictures"}, "pictures", "unknown answer"},
        {{"show", menu_, "breakpoint:x"}, "breakpoint:x", "unknown answer"},
        {{"show", menu_, "css", "--breakpoint", "1:1"}, "--breakpoint", "unknown option"},
        {{"show", missing, "css"}, missing, "cannot open", {}, 1},
        {{"link", menu_, "36=#x"}, menu_, "no link 36", {}, 1},
        {{"link", menu_, "x=#x"}, menu_, "expected INDEX=URL"},
        {{"demo", blocked}, blocked, "cannot create the folder", {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        Outcome run = Run(c.args, c.env);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(Count(run.err, "\n"), 1u) << run.err;
        EXPECT_NE(run.err.find(c.culprit), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.what), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
        // Options are checked before anything is written.
        EXPECT_FALSE(fs::exists(dir_ / "site" / "index.html"));
    }
}

} // namespace
