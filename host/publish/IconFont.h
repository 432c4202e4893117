// Font Awesome cut down to the icons one page uses: the glyph rules read from the library's
// stylesheet, the glyphs that the page's class names select, and a stylesheet with only their
// rules for a font that holds only those glyphs.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace host {

// What a page needs of Font Awesome's stylesheet.
struct IconSheet {
    std::string banner;                     // its licence comment, kept in what is written
    std::string baseRule;                   // the declarations of .fa, minified
    std::map<std::string, char32_t> glyphs; // icon class ("fa-home") -> the glyph's code point
};

// Reads the library's font-awesome.css. Throws std::runtime_error when it has no .fa rule or no
// glyph rules: then it is not the stylesheet the page was made for.
IconSheet ReadIconSheet(const std::string& css);

// Every class name in the class attributes of MARKUP, in order, duplicates included.
std::vector<std::string> ClassNamesIn(const std::string& markup);

// The same names, each only at its first place: they select the same glyphs, in the same order.
std::vector<std::string> DistinctClassNamesIn(const std::string& markup);

// The glyphs that CLASSES select: code point -> the classes that select it, each once, in the
// order they came. Names that are no icon select nothing.
using IconSelection = std::map<char32_t, std::vector<std::string>>;
IconSelection SelectIcons(const IconSheet& sheet, const std::vector<std::string>& classes);

// The selection as the subsetter takes it: "U+F015,U+F0C0", in code point order.
std::string UnicodeList(const IconSelection& selection);

// A short tag of BYTES (eight hexadecimal digits) for a link's query: when the file changes, so
// does its link, and a visitor's browser never serves an older copy from its cache.
std::string ContentTag(const std::vector<uint8_t>& bytes);

// The stylesheet for SELECTION with its font at FONT_URL: the banner, the font face, the .fa rule
// and one rule per glyph. Without a selection there is no font face: the page loads no font.
std::string IconStylesheet(const IconSheet& sheet, const IconSelection& selection,
                           const std::string& fontUrl);

} // namespace host
