// The colour picker's named colours against CSS's list of the same names (the npm package
// color-name): the two values shifted on purpose to keep every cell's colour its own must be the
// only differences.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "controls/NamedColors.h"

namespace {

// CSS's named colours by their lower-case names, as color-name lists them ("name: [r, g, b],").
std::map<std::string, COLORREF> CssNamedColors() {
    std::ifstream in(std::string(TESSALINE_NODE_MODULES) + "/color-name/index.js");
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    const std::regex entry(
        R"re(["']?([a-z]+)["']?\s*:\s*\[\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*\])re");
    std::map<std::string, COLORREF> colors;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), entry);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        colors[m[1]] = RGB(static_cast<BYTE>(std::stoi(m[2])), static_cast<BYTE>(std::stoi(m[3])),
                           static_cast<BYTE>(std::stoi(m[4])));
    }
    return colors;
}

std::string Hex(COLORREF cr) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", GetRValue(cr), GetGValue(cr), GetBValue(cr));
    return text;
}

// "Midnight Blue" is CSS's "midnightblue".
std::string CssName(LPCTSTR name) {
    std::string out;
    for (const char ch : Utf8FromWide(name)) {
        if (ch != ' ') {
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        }
    }
    return out;
}

TEST(NamedColors, OnlyFuchsiaAndAquaDifferFromCss) {
    const std::map<std::string, COLORREF> css = CssNamedColors();
    ASSERT_GE(css.size(), 140u) << "color-name not installed or not read";
    std::vector<std::string> differences;
    for (const NAMEDCOLOR& color : g_aNamedColors) {
        const std::string name = Utf8FromWide(color.szName);
        auto it = css.find(CssName(color.szName));
        if (it == css.end()) {
            differences.push_back(name + ": not a CSS name");
        } else if (it->second != color.crColor) {
            differences.push_back(name + ": " + Hex(color.crColor) + ", CSS " + Hex(it->second));
        }
    }
    const std::vector<std::string> expected = {"Fuchsia: FE00FE, CSS FF00FF",
                                               "Aqua: 00FEFE, CSS 00FFFF"};
    EXPECT_EQ(differences, expected);
}

// The shifts exist so that a colour marks exactly one cell when the picker opens.
TEST(NamedColors, EveryValueAndNameIsItsOwn) {
    std::set<COLORREF> values;
    std::set<std::u16string> names;
    for (const NAMEDCOLOR& color : g_aNamedColors) {
        EXPECT_TRUE(values.insert(color.crColor).second) << Hex(color.crColor);
        EXPECT_TRUE(names.insert(color.szName).second) << Utf8FromWide(color.szName);
        EXPECT_EQ(color.crColor & 0xFF000000, 0u) << "a plain RGB value, never transparent";
    }
    EXPECT_EQ(values.size(), 140u);
}

int Brightness(COLORREF cr) {
    return GetRValue(cr) + GetGValue(cr) + GetBValue(cr);
}

// Cells fill the grid row by row: the first column runs from black through the greys to white,
// and the table's ends are the grid's.
TEST(NamedColors, FirstColumnRunsFromBlackToWhite) {
    for (int row = 1; row < 10; ++row) {
        const NAMEDCOLOR& color = g_aNamedColors[row * 14];
        EXPECT_GT(Brightness(color.crColor), Brightness(g_aNamedColors[(row - 1) * 14].crColor))
            << Utf8FromWide(color.szName);
    }
    EXPECT_EQ(g_aNamedColors[9 * 14].crColor, RGB(255, 255, 255));
    EXPECT_EQ(std::u16string(g_aNamedColors[0].szName), u"Black");
    EXPECT_EQ(std::u16string(g_aNamedColors[139].szName), u"Sea Shell");
    EXPECT_EQ(g_aNamedColors[1].crColor, 0x701919u) << "Midnight Blue, stored as 0x00BBGGRR";
}

} // namespace
