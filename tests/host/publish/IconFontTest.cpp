// Font Awesome cut down to the menu's icons: the glyph rules read from the library, the glyphs the
// page's class names select, and the published font and stylesheet, read back: the font's
// character map through fontTools, which wrote it, the stylesheet's icon rules as text.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "host/menufile/MenuFile.h"
#include "host/menufile/MenuRecord.h"
#include "host/publish/FontSubsetter.h"
#include "host/publish/IconFont.h"
#include "tests/host/support/CommandTest.h"

namespace {

namespace fs = std::filesystem;

using host::IconSelection;
using host::IconSheet;
using host_test::ReadText;

const fs::path kLibrary = TESSALINE_NODE_MODULES_DIR "/font-awesome";

const IconSheet& LibrarySheet() {
    static const IconSheet sheet = host::ReadIconSheet(ReadText(kLibrary / "css/font-awesome.css"));
    return sheet;
}

// Reading the library's stylesheet: names to code points as its rules give them, aliases
// included, and nothing of the rules that are not glyphs.
TEST(IconSheet, ReadsEveryGlyphRuleOfTheLibrary) {
    const IconSheet& sheet = LibrarySheet();
    struct Case {
        const char* name;
        char32_t code; // 0: no glyph
    } cases[] = {
        {"fa-glass", 0xF000},  {"fa-home", 0xF015},  {"fa-envelope", 0xF0E0},
        {"fa-close", 0xF00D},  {"fa-times", 0xF00D}, {"fa-remove", 0xF00D},
        {"fa-meetup", 0xF2E0}, {"fa-500px", 0xF26E}, {"fa-spin", 0},
        {"fa-lg", 0},          {"fa-fw", 0},         {"fa", 0},
        {"fa-stack-1x", 0},    {"sr-only", 0},       {"fa-home:before", 0},
    };
    for (const Case& c : cases) {
        const auto found = sheet.glyphs.find(c.name);
        EXPECT_EQ(found == sheet.glyphs.end() ? 0 : found->second, c.code) << c.name;
    }
    // Every glyph selector of the file, one name each.
    const std::string css = ReadText(kLibrary / "css/font-awesome.css");
    size_t selectors = 0;
    for (size_t at = css.find(":before"); at != std::string::npos;
         at = css.find(":before", at + 1)) {
        ++selectors;
    }
    EXPECT_EQ(sheet.glyphs.size(), selectors);
    EXPECT_NE(sheet.baseRule.find("font:normal normal normal 14px/1 FontAwesome"),
              std::string::npos)
        << sheet.baseRule;
    EXPECT_EQ(sheet.banner.rfind("/*!", 0), 0u);
    EXPECT_NE(sheet.banner.find("License"), std::string::npos);
}

TEST(IconSheet, AStylesheetWithoutGlyphRulesIsRefused) {
    for (const char* css : {"", ".fa{display:inline-block}", ".fa-home:before{content:\"\\f015\"}",
                            "/* .fa{x:y} */ .fa-home:before{content:\"\\f015\"}"}) {
        EXPECT_THROW(host::ReadIconSheet(css), std::runtime_error) << css;
    }
    const IconSheet small = host::ReadIconSheet(
        "@keyframes fa-spin{0%{x:y}}\n.fa { display: inline-block; }\n"
        ".fa-a:before,\n.fa-b:before { content: \"\\f001\"; }\n"
        ".fa-c:before, .fa-d { content: \"\\f002\"; }\n.fa-e:before { color: red; }\n");
    EXPECT_EQ(small.baseRule, "display:inline-block");
    EXPECT_EQ(small.glyphs, (std::map<std::string, char32_t>{{"fa-a", 0xF001}, {"fa-b", 0xF001}}));
}

// The class names of the markup's class attributes, however they are quoted; other attributes
// and text are not class names.
TEST(IconFont, ClassNamesComeFromClassAttributesOnly) {
    struct Case {
        const char* markup;
        std::vector<std::string> names;
    } cases[] = {
        {"<i class=\"fa fa-home menu-icon\">", {"fa", "fa-home", "menu-icon"}},
        {"<i class='fa  fa-Home'>", {"fa", "fa-Home"}},
        {"<i CLASS = fa-star>x</i>", {"fa-star"}},
        {"<i\nclass=\"\tfa-a\nfa-b \"/>", {"fa-a", "fa-b"}},
        {"<i data-class=\"fa-x\" subclass=\"fa-y\">class is fa-z</i>", {}},
        {"<i class=\"fa-unclosed", {"fa-unclosed"}},
        {"<i class=", {}},
        {"<a class=\"x\"><i class=\"fa-a\"></i></a>", {"x", "fa-a"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::ClassNamesIn(c.markup), c.names) << c.markup;
    }
}

// Each name once, at its first place, and the same selection as with every name.
TEST(IconFont, DistinctClassNamesSelectAsAllNamesDo) {
    struct Case {
        const char* markup;
        std::vector<std::string> names;
    } cases[] = {
        {"<i class=\"fa fa-home\"></i><i class=\"fa fa-times fa-home\"></i><i class=\"fa-close\">",
         {"fa", "fa-home", "fa-times", "fa-close"}},
        {"<i class='fa-close fa'><i class=fa-times><i class='fa-close'>",
         {"fa-close", "fa", "fa-times"}},
        {"<i class=\"fa-Home fa-home\"><i class=\"fa-home\">", {"fa-Home", "fa-home"}},
        {"<i data-class=\"fa-x\">", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::DistinctClassNamesIn(c.markup), c.names) << c.markup;
        EXPECT_EQ(host::SelectIcons(LibrarySheet(), host::DistinctClassNamesIn(c.markup)),
                  host::SelectIcons(LibrarySheet(), host::ClassNamesIn(c.markup)))
            << c.markup;
    }
}

// A glyph is selected once, by every name that selected it; names that are no icon (or are
// written in another case) select nothing.
TEST(IconFont, SelectionAndItsStylesheet) {
    const IconSelection selection =
        host::SelectIcons(LibrarySheet(), {"fa", "fa-home", "menu-icon", "fa-times", "fa-home",
                                           "fa-close", "fa-Home", "fa-spin", "fa-no-such-icon"});
    EXPECT_EQ(selection,
              (IconSelection{{0xF00D, {"fa-times", "fa-close"}}, {0xF015, {"fa-home"}}}));
    EXPECT_EQ(host::UnicodeList(selection), "U+F00D,U+F015");

    const std::string css = host::IconStylesheet(LibrarySheet(), selection, "../f.woff2?v=1");
    EXPECT_NE(css.find("@font-face{font-family:'FontAwesome';src:url('../f.woff2?v=1') "
                       "format('woff2');"),
              std::string::npos)
        << css;
    EXPECT_NE(css.find("\n.fa{display:inline-block;"), std::string::npos) << css;
    EXPECT_NE(css.find("\n.fa-times:before,.fa-close:before{content:\"\\f00d\"}\n"
                       ".fa-home:before{content:\"\\f015\"}\n"),
              std::string::npos)
        << css;
    EXPECT_EQ(css.rfind(":before"), css.find(".fa-home:before") + 8) << css;

    // Nothing selected: no font to load.
    const std::string none = host::IconStylesheet(LibrarySheet(), {}, "../f.woff2");
    EXPECT_EQ(none.find("@font-face"), std::string::npos);
    EXPECT_EQ(none.find(":before"), std::string::npos);
}

// A content tag is FNV-1a of the bytes: any byte changed changes it.
TEST(IconFont, ContentTagFollowsEveryByte) {
    EXPECT_EQ(host::ContentTag({}), "811C9DC5");
    EXPECT_EQ(host::ContentTag({'a'}), "E40C292C");
    const std::vector<uint8_t> bytes(1000, 7);
    for (size_t at : {size_t{0}, size_t{500}, size_t{999}}) {
        std::vector<uint8_t> changed = bytes;
        changed[at] ^= 1;
        EXPECT_NE(host::ContentTag(changed), host::ContentTag(bytes)) << at;
    }
}

// The published folder of a menu whose entries' icons a case changes.
class IconSubset : public host_test::MenuCommandTest {
protected:
    IconSubset() : MenuCommandTest("tessaline-icons") {}

    // Gives the icon of top-level entry TOP, or of its child CHILD, the name ICON.
    void SetIcon(size_t top, int child, const std::u16string& icon) {
        host::MenuRecord record = host::DecodeRecord(host::ReadFileBytes(menu_));
        host::MenuEntry& entry = record.entries.at(top);
        (child < 0 ? entry : entry.children.at(static_cast<size_t>(child))).icon = icon;
        host::ReplaceFileAt(menu_, host::EncodeRecord(record));
    }

    // The code points of the published font, as fontTools reads its character map.
    std::set<char32_t> FontCodes(const fs::path& font) {
        const char program[] =
            "import sys\nfrom fontTools.ttLib import TTFont\n"
            "print(' '.join('%X' % c for c in TTFont(sys.argv[1]).getBestCmap()))";
        host_test::ProgramRun run = host_test::RunProgram(
            host::SubsetterInterpreter(), {"-I", "-c", program, font.string()}, dir_);
        EXPECT_EQ(run.status, 0) << run.err;
        std::set<char32_t> codes;
        std::istringstream in(run.out);
        for (std::string hex; in >> hex;) {
            codes.insert(static_cast<char32_t>(std::stoul(hex, nullptr, 16)));
        }
        return codes;
    }

    // The names of the stylesheet's icon rules.
    static std::set<std::string> SheetIcons(const std::string& css) {
        std::set<std::string> names;
        for (size_t at = css.find(".fa-"); at != std::string::npos; at = css.find(".fa-", at + 1)) {
            const size_t end = css.find(":before", at);
            if (end != std::string::npos) {
                names.insert(css.substr(at + 1, end - at - 1));
            }
        }
        return names;
    }

    // The icon names the menu's entries show in the page: every top-level entry's, and those of
    // the children that are listed (an entry with one child links to it and lists none) and are
    // no divider.
    std::set<std::string> ShownIcons() {
        const host::MenuRecord record = host::DecodeRecord(host::ReadFileBytes(menu_));
        std::set<std::string> names;
        auto add = [&names](const std::u16string& icon) {
            if (!icon.empty()) {
                names.insert("fa-" + std::string(icon.begin(), icon.end()));
            }
        };
        for (const host::MenuEntry& entry : record.entries) {
            add(entry.icon);
            if (entry.children.size() >= 2) {
                for (const host::MenuEntry& child : entry.children) {
                    if (child.text != u"---") {
                        add(child.icon);
                    }
                }
            }
        }
        return names;
    }
};

TEST_F(IconSubset, HoldsExactlyTheMenusIconsAndFollowsTheirChanges) {
    struct Case {
        const char* what;
        size_t top;
        int child; // -1: the top-level entry itself
        std::u16string icon;
        int grows; // glyphs more than in the case before
    } cases[] = {
        {"the default menu", 0, -1, u"home", 0},
        {"a child's icon added", 1, 0, u"star", 1},
        {"another child's icon added", 4, 2, u"flag", 1},
        {"an icon another entry shows", 0, -1, u"user", -1},
        {"an alias of an icon shown", 4, 4, u"photo", 0},
        {"the icon of a divider, which shows none", 4, 3, u"camera", 0},
        {"a name that is no icon", 2, 1, u"no-such-icon", 0},
        {"the icon of a sole child, which is not listed", 3, 0, u"star-o", 0},
        {"an icon removed", 4, -1, u"", -1},
    };
    // The fourth entry keeps only its first child, so that child becomes the entry's link.
    {
        host::MenuRecord record = host::DecodeRecord(host::ReadFileBytes(menu_));
        record.entries.at(3).children.resize(1);
        host::ReplaceFileAt(menu_, host::EncodeRecord(record));
    }
    size_t before = 0;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetIcon(c.top, c.child, c.icon);
        const fs::path site = dir_ / ("site" + std::to_string(n++));
        host_test::ProgramRun run = Run({"publish", menu_, site.string()});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err.find("Font Awesome"), std::string::npos) << run.err;

        std::set<char32_t> expected;
        std::set<std::string> shown;
        for (const std::string& name : ShownIcons()) {
            const auto glyph = LibrarySheet().glyphs.find(name);
            if (glyph != LibrarySheet().glyphs.end()) {
                expected.insert(glyph->second);
                shown.insert(name);
            }
        }
        EXPECT_EQ(FontCodes(site / "fonts/fontawesome-webfont.woff2"), expected);
        EXPECT_EQ(SheetIcons(ReadText(site / "css/font-awesome.min.css")), shown);
        if (n > 1) {
            EXPECT_EQ(static_cast<int>(expected.size()) - static_cast<int>(before), c.grows);
        } else {
            EXPECT_EQ(expected.size(), 6u);
        }
        before = expected.size();
        EXPECT_LT(fs::file_size(site / "fonts/fontawesome-webfont.woff2"), 4000u);
    }
}

// Without the subsetter the page gets the whole set as the library has it, and one warning says
// why; a subsetter that fails is reported the same way. The page is written either way.
TEST_F(IconSubset, WithoutTheSubsetterThePageCarriesTheWholeSet) {
    const fs::path failing = dir_ / "failing-python";
    {
        std::ofstream script(failing);
        script << "#!/bin/sh\necho 'Traceback (most recent call last):' >&2\n"
                  "echo 'MemoryError: out of glyphs' >&2\nexit 1\n";
    }
    fs::permissions(failing, fs::perms::owner_all);
    struct Case {
        std::string python;
        std::string why;
    } cases[] = {
        {(dir_ / "no-python").string(), "no-python cannot be run"},
        {failing.string(), "the subsetter failed: MemoryError: out of glyphs"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.python);
        const fs::path site = dir_ / ("site" + std::to_string(n++));
        host_test::ProgramRun run =
            Run({"publish", menu_, site.string()}, {"TESSALINE_PYTHON=" + c.python});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 3) << run.err; // two contrast
        const size_t warning =
            run.err.find("tessaline: warning: " + menu_ + ": the page carries all of Font Awesome");
        ASSERT_NE(warning, std::string::npos) << run.err;
        EXPECT_NE(run.err.substr(warning, run.err.find('\n', warning) - warning).find(c.why),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(ReadText(site / "fonts/fontawesome-webfont.woff2"),
                  ReadText(kLibrary / "fonts/fontawesome-webfont.woff2"));
        EXPECT_EQ(ReadText(site / "css/font-awesome.min.css"),
                  ReadText(kLibrary / "css/font-awesome.min.css"));
        EXPECT_NE(ReadText(site / "index.html")
                      .find("<link rel=\"stylesheet\" href=\"css/font-awesome.min.css\">"),
                  std::string::npos);
    }
}

// The icons' two files carry a tag of their content in their links, so a visitor's browser takes
// neither from its cache once the icons change; the same icons give the same links.
TEST_F(IconSubset, LinksChangeWithTheIcons) {
    auto links = [this](const std::string& sub) {
        host_test::ProgramRun run = Run({"publish", menu_, (dir_ / sub).string()});
        EXPECT_EQ(run.status, 0) << run.err;
        const std::string page = ReadText(dir_ / sub / "index.html");
        const std::string css = ReadText(dir_ / sub / "css/font-awesome.min.css");
        const std::string font = ReadText(dir_ / sub / "fonts/fontawesome-webfont.woff2");
        auto tag = [](const std::string& bytes) {
            return "?v=" + host::ContentTag(std::vector<uint8_t>(bytes.begin(), bytes.end()));
        };
        EXPECT_NE(page.find("href=\"css/font-awesome.min.css" + tag(css) + "\""), std::string::npos)
            << page.substr(0, 600);
        EXPECT_NE(css.find("url('../fonts/fontawesome-webfont.woff2" + tag(font) + "')"),
                  std::string::npos)
            << css;
        return std::make_pair(tag(css), tag(font));
    };
    const auto first = links("a");
    EXPECT_EQ(links("b"), first);
    SetIcon(0, -1, u"star");
    const auto changed = links("c");
    EXPECT_NE(changed.first, first.first);
    EXPECT_NE(changed.second, first.second);
}

// Publishing the same icons again into a folder that holds their font does not cut it again; a
// font that does not match its stylesheet is cut anew, and so is one for other icons.
TEST_F(IconSubset, RepublishingReusesTheFontItsStylesheetNames) {
    const fs::path site = dir_ / "site";
    const fs::path font = site / "fonts/fontawesome-webfont.woff2";
    const fs::path css = site / "css/font-awesome.min.css";
    ASSERT_EQ(Run({"publish", menu_, site.string()}).status, 0);
    const std::string cut = ReadText(font);
    const std::string sheet = ReadText(css);
    const std::string noSubsetter = "TESSALINE_PYTHON=" + (dir_ / "no-python").string();
    auto publishWithout = [&] {
        host_test::ProgramRun run = Run({"publish", menu_, site.string()}, {noSubsetter});
        EXPECT_EQ(run.status, 0) << run.err;
        return run.err.find("all of Font Awesome") != std::string::npos;
    };

    EXPECT_FALSE(publishWithout()) << "the font was cut again";
    EXPECT_EQ(ReadText(font), cut);
    EXPECT_EQ(ReadText(css), sheet);

    struct Case {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"a byte of the font changed",
         [&] {
             std::string bytes = cut;
             bytes[bytes.size() / 2] ^= 1;
             std::ofstream(font, std::ios::binary | std::ios::trunc) << bytes;
         }},
        {"the font removed", [&] { fs::remove(font); }},
        {"the stylesheet changed",
         [&] { std::ofstream(css, std::ios::binary | std::ios::app) << "\n"; }},
        {"another icon", [&] { SetIcon(1, 0, u"star"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Run({"publish", menu_, site.string()}).status, 0);
        c.change();
        EXPECT_TRUE(publishWithout()) << "the font was taken as it was";
    }
}

} // namespace
