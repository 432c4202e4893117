// The icon catalogue against Font Awesome 4.7's own stylesheet, and its lookups.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "preview/IconCatalogue.h"

namespace {

// The row number is not checked here, so i must lie between 0 and GetIconCount() - 1. The name is
// converted to UTF-8 so that it can be compared with the stylesheet and printed in messages.
std::string Name(int i) {
    return Utf8FromWide(g_aIconCatalogue[i].lpszName);
}

// Every ".fa-NAME:before" selector of the stylesheet with the code of its rule's content.
std::map<std::string, unsigned> StylesheetCodes() {
    std::ifstream in(TESSALINE_NODE_MODULES "/font-awesome/css/font-awesome.css");
    std::stringstream text;
    text << in.rdbuf();
    const std::string css = text.str();
    // Neither group can contain a brace, so each match is one innermost rule: the selectors before
    // "{" and the declarations up to "}".
    static const std::regex rule(R"(([^{}]*)\{([^{}]*)\})");
    static const std::regex selector(R"(\.fa-([a-z0-9-]+):before)");
    static const std::regex content(R"re(content:\s*"\\([0-9a-fA-F]+)")re");
    std::map<std::string, unsigned> codes;
    for (auto r = std::sregex_iterator(css.begin(), css.end(), rule); r != std::sregex_iterator();
         ++r) {
        std::smatch code;
        const std::string body = (*r)[2];
        // Rules that set no hexadecimal content, such as sizes and animations, name no glyph and
        // are passed over.
        if (!std::regex_search(body, code, content)) {
            continue;
        }
        const std::string selectors = (*r)[1];
        // Aliases stand in one selector list, as in ".fa-a:before, .fa-b:before", so every name in
        // the list gets the code of the shared body. A name met again in a later rule takes the
        // later code.
        for (auto s = std::sregex_iterator(selectors.begin(), selectors.end(), selector);
             s != std::sregex_iterator(); ++s) {
            codes[(*s)[1]] = static_cast<unsigned>(std::stoul(code[1], nullptr, 16));
        }
    }
    return codes;
}

TEST(IconCatalogue, MatchesTheFontAwesomeStylesheet) {
    const std::map<std::string, unsigned> codes = StylesheetCodes();
    // A file that cannot be opened gives an empty text and an empty map, not an error. Stopping
    // here keeps that from showing up as a wrong icon name in row 0.
    ASSERT_GT(codes.size(), 600u) << "the stylesheet was not read";
    for (int i = 0; i < GetIconCount(); ++i) {
        const std::string name = Name(i);
        auto it = codes.find(name);
        // This has to be an ASSERT, because the iterator is dereferenced below.
        ASSERT_NE(it, codes.end()) << "row " << i << ": \"" << name << "\" is no icon class";
        const unsigned glyph = g_aIconCatalogue[i].chGlyph;
        // Both sides are pinned for this row: the stylesheet must still say F22D and the catalogue
        // F1DB. A change to either one fails the test instead of passing unnoticed.
        if (name == "genderless") {
            // The catalogue's one exception: it keeps circle-thin's glyph.
            EXPECT_EQ(it->second, 0xF22Du);
            EXPECT_EQ(glyph, 0xF1DBu);
            continue;
        }
        EXPECT_EQ(glyph, it->second) << "row " << i << " \"" << name << "\": 0x" << std::hex
                                     << glyph << " but the stylesheet gives 0x" << it->second;
    }
}

TEST(IconCatalogue, CountFirstAndLastRows) {
    EXPECT_EQ(GetIconCount(), 636);
    EXPECT_EQ(Name(0), "500px");
    EXPECT_EQ(g_aIconCatalogue[0].chGlyph, 0xF26E);
    EXPECT_EQ(Name(635), "youtube-square");
    EXPECT_EQ(g_aIconCatalogue[635].chGlyph, 0xF166);
}

TEST(IconCatalogue, NamesAreUniqueShortAndPlain) {
    std::set<std::string> seen;
    for (int i = 0; i < GetIconCount(); ++i) {
        const std::string name = Name(i);
        // insert reports false in its second member when the name is already in the set, which is
        // how a repeated row is found.
        EXPECT_TRUE(seen.insert(name).second) << "row " << i << " repeats \"" << name << "\"";
        EXPECT_LE(name.size(), 35u) << name;
        EXPECT_TRUE(std::regex_match(name, std::regex("[a-z0-9-]+"))) << name;
        EXPECT_GE(g_aIconCatalogue[i].chGlyph, 0xF000) << name;
        EXPECT_LE(g_aIconCatalogue[i].chGlyph, 0xF2B4) << name;
    }
}

TEST(IconCatalogue, AlphabeticalExceptForTheKnownPlaces) {
    // Each pair is a row's name and the name right after it, where the second sorts before the
    // first. For example "comments-o" precedes "commenting" although 's' is greater than 'i' at
    // the eighth letter.
    const std::set<std::pair<std::string, std::string>> known = {
        {"comments-o", "commenting"},        {"edit", "edge"},
        {"forumbee", "font-awesome"},        {"hourglass-start", "hourglass-half"},
        {"hourglass-half", "hourglass-end"}, {"opera", "openid"},
        {"registered", "refresh"},           {"sign-out", "sign-language"},
    };
    std::set<std::pair<std::string, std::string>> found;
    for (int i = 1; i < GetIconCount(); ++i) {
        std::pair<std::string, std::string> pair{Name(i - 1), Name(i)};
        // The comparison is by character code, so a hyphen sorts before digits, and digits before
        // letters.
        if (pair.first > pair.second) {
            EXPECT_TRUE(known.count(pair)) << "rows " << i - 1 << " and " << i << ": \""
                                           << pair.first << "\" before \"" << pair.second << "\"";
            found.insert(pair);
        }
    }
    // The loop reports disorder that is not in the list; this comparison also fails when a listed
    // pair no longer occurs, so the list has to be updated together with the catalogue.
    EXPECT_EQ(found, known) << "every known exception is in its place";
}

TEST(IconCatalogue, OnlyThreePairsShareAGlyph) {
    std::map<WCHAR, std::set<std::string>> byGlyph;
    for (int i = 0; i < GetIconCount(); ++i) {
        // Grouping by glyph turns each shared picture into one set of names, whatever the distance
        // between the rows.
        byGlyph[g_aIconCatalogue[i].chGlyph].insert(Name(i));
    }
    std::map<WCHAR, std::set<std::string>> shared;
    for (const auto& [glyph, names] : byGlyph) {
        if (names.size() > 1) {
            shared[glyph] = names;
        }
    }
    const std::map<WCHAR, std::set<std::string>> expected = {
        {0xF1DB, {"circle-thin", "genderless"}},
        {0xF09A, {"facebook", "facebook-f"}},
        {0xF156, {"inr", "rupee"}},
    };
    EXPECT_EQ(shared, expected);
}

// A name has to match exactly: another case, a trailing space, an empty string or an unknown name
// all give an empty string.
TEST(IconCatalogue, Lookups) {
    const struct {
        LPCTSTR name;
        CString glyph;
    } cases[] = {
        {u"genderless", CString(WCHAR(0xF1DB))},
        {u"circle-thin", CString(WCHAR(0xF1DB))},
        {u"home", CString(WCHAR(0xF015))},
        {u"500px", CString(WCHAR(0xF26E))},
        {u"youtube-square", CString(WCHAR(0xF166))},
        {u"Bell", CString()},
        {u"bell ", CString()},
        {u"", CString()},
        {u"no-such-icon", CString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetIconGlyphByName(c.name), c.glyph) << "\"" << Utf8FromWide(c.name) << "\"";
    }
    // The first, a middle and the last row go from index to glyph and from name to glyph, and both
    // ways must agree. The length is asserted first because glyph[0] needs a character to read.
    for (int i : {0, 317, 635}) {
        CString glyph = GetIconGlyph(i);
        ASSERT_EQ(glyph.GetLength(), 1);
        EXPECT_EQ(glyph[0], g_aIconCatalogue[i].chGlyph);
        EXPECT_EQ(GetIconGlyphByName(g_aIconCatalogue[i].lpszName), glyph);
    }
}

} // namespace
