/*
 * Scans a stylesheet and a page's markup as plain text, without a full CSS or HTML parser, and
 * joins the two by class name. ReadIconSheet strips the comments, walks the top-level blocks and
 * fills an IconSheet; both functions that list class names run on ForEachClassName; SelectIcons
 * looks such names up in the sheet. The resulting map, ordered by code point, drives both
 * UnicodeList and IconStylesheet, so the list and the rules name the same glyphs in the same
 * order.
 */
#include "host/publish/IconFont.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string_view>
#include <unordered_set>

namespace host {
namespace {

// The prefix includes the selector's dot, which is no part of the class name; the lengths in
// IconClassOf depend on that.
constexpr char kIconPrefix[] = ".fa-";
constexpr char kIconSuffix[] = ":before";

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::string Trim(const std::string& s) {
    size_t begin = 0;
    size_t end = s.size();
    while (begin < end && IsBlank(s[begin])) {
        ++begin;
    }
    while (end > begin && IsBlank(s[end - 1])) {
        --end;
    }
    return s.substr(begin, end - begin);
}

// Runs of blanks made one blank, and none at either end.
std::string Squeezed(const std::string& s) {
    std::string out;
    // Trim has removed leading blanks, so the first character is kept and out.back() is not called
    // on an empty string.
    for (char c : Trim(s)) {
        if (!IsBlank(c)) {
            out += c;
        } else if (out.back() != ' ') {
            out += ' ';
        }
    }
    return out;
}

// Empty parts are kept: "a;b;" gives "a", "b" and "", and an empty text gives one empty part.
std::vector<std::string> Split(const std::string& s, char separator) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at; (at = s.find(separator, from)) != std::string::npos; from = at + 1) {
        parts.push_back(s.substr(from, at - from));
    }
    parts.push_back(s.substr(from));
    return parts;
}

// "  display: inline-block;\n  font-size: inherit;\n" as "display:inline-block;font-size:inherit".
std::string Minified(const std::string& body) {
    std::string out;
    for (const std::string& declaration : Split(body, ';')) {
        const size_t colon = declaration.find(':');
        // A piece without a colon, such as the blanks after the last semicolon, is dropped.
        if (colon == std::string::npos) {
            continue;
        }
        // Only the first colon divides name from value; later ones stay in the value.
        out += (out.empty() ? "" : ";") + Squeezed(declaration.substr(0, colon)) + ":" +
               Squeezed(declaration.substr(colon + 1));
    }
    return out;
}

bool IsIconName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
}

// ".fa-home:before" as "fa-home"; empty for any other selector.
std::string IconClassOf(const std::string& selector) {
    const std::string prefix = kIconPrefix;
    const std::string suffix = kIconSuffix;
    // The prefix and suffix take 4 + 7 characters, so a longer selector leaves at least one for
    // the name.
    if (selector.size() <= prefix.size() + suffix.size() || !selector.starts_with(prefix) ||
        !selector.ends_with(suffix)) {
        return {};
    }
    // Drops the dot and the suffix: ".fa-home:before" has 15 characters, so 15 - 1 - 7 = 7 are
    // taken from index 1, "fa-home". The check then looks at "home" alone.
    const std::string name = selector.substr(1, selector.size() - 1 - suffix.size());
    return IsIconName(name.substr(prefix.size() - 1)) ? name : std::string();
}

// The code point of a glyph rule's minified body, 'content:"\f015"'; 0 for any other body.
char32_t GlyphOf(const std::string& body) {
    const std::string start = "content:\"\\";
    // START has 10 characters and the closing quote is one more, so bodies of 12 to 17 characters
    // pass, which leaves one to six digits.
    if (!body.starts_with(start) || !body.ends_with("\"") || body.size() <= start.size() + 1 ||
        body.size() > start.size() + 7) {
        return 0;
    }
    const std::string hex = body.substr(start.size(), body.size() - start.size() - 1);
    if (!std::all_of(hex.begin(), hex.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        })) {
        return 0;
    }
    // One to six hexadecimal digits can neither make std::stoul throw nor overflow. A value past
    // the last Unicode code point, such as 110000, becomes 0.
    const unsigned long code = std::stoul(hex, nullptr, 16);
    return code <= 0x10FFFF ? static_cast<char32_t>(code) : 0;
}

// The stylesheet without its comments; the first "/*!" comment, which carries the licence, is
// handed back in BANNER.
std::string WithoutComments(const std::string& css, std::string& banner) {
    std::string out;
    size_t from = 0;
    for (size_t at; (at = css.find("/*", from)) != std::string::npos;) {
        out += css.substr(from, at - from);
        size_t end = css.find("*/", at + 2);
        end = end == std::string::npos ? css.size() : end + 2;
        if (banner.empty() && css.compare(at, 3, "/*!") == 0) {
            banner = css.substr(at, end - at);
        }
        from = end;
    }
    return out + css.substr(std::min(from, css.size()));
}

// Where "class", in any case, first stands at or after FROM in TEXT; the text is scanned in place,
// however large the page.
size_t FindClassWord(const std::string& text, size_t from) {
    constexpr char kWord[] = "class";
    // The bound text.size() - 5 below is unsigned and would wrap round for a shorter text.
    if (text.size() < 5) {
        return std::string::npos;
    }
    for (size_t at = from; at <= text.size() - 5; ++at) {
        // Setting the 0x20 bit makes an ASCII capital its small letter; no other byte becomes one
        // of these letters.
        size_t i = 0;
        while (i < 5 && (static_cast<unsigned char>(text[at + i]) | 0x20) == kWord[i]) {
            ++i;
        }
        if (i == 5) {
            return at;
        }
    }
    return std::string::npos;
}

void AddGlyphRule(IconSheet& sheet, const std::string& selectors, const std::string& body) {
    const char32_t code = GlyphOf(body);
    if (code == 0) {
        return;
    }
    // Names are gathered before any is stored, so a list with one foreign selector adds nothing.
    // Aliases in one list share the code point; a name met again in a later rule takes that
    // rule's.
    std::vector<std::string> names;
    for (const std::string& selector : Split(selectors, ',')) {
        const std::string name = IconClassOf(Trim(selector));
        if (name.empty()) {
            return; // a rule for more than glyphs: not one of the icon rules
        }
        names.push_back(name);
    }
    for (const std::string& name : names) {
        sheet.glyphs[name] = code;
    }
}

// DIGITS is a minimum, padded with zeros: at 4, 0xF015 gives "F015" and 0x1F600 gives "1F600". A
// 32-bit value needs at most 8 digits, so the buffer holds the widths 4 and 8 used here.
std::string Hex(uint32_t value, int digits, bool upper = true) {
    char text[16];
    std::snprintf(text, sizeof text, upper ? "%0*X" : "%0*x", digits, value);
    return text;
}

} // namespace

IconSheet ReadIconSheet(const std::string& css) {
    IconSheet sheet;
    // Comments go first, since a brace inside one would upset the matching below.
    const std::string text = WithoutComments(css, sheet.banner);
    size_t from = 0;
    while (true) {
        const size_t open = text.find('{', from);
        if (open == std::string::npos) {
            break;
        }
        // A block's end is the brace that balances its opening one (at-rules nest).
        size_t close = open + 1;
        for (int depth = 1; close < text.size() && depth > 0; ++close) {
            depth += text[close] == '{' ? 1 : text[close] == '}' ? -1 : 0;
        }
        const std::string selectors = Trim(text.substr(from, open - from));
        // CLOSE stands one past the balancing brace, hence the 2: in ".fa{a:b}" OPEN is 3 and
        // CLOSE is 8, so the body has 8 - 3 - 2 = 3 characters, "a:b".
        const std::string body = text.substr(open + 1, close - open - 2);
        // Set before the at-rule test, so that skipping an at-rule skips its nested rules too.
        from = close;
        if (selectors.starts_with("@")) {
            continue; // the font face is written anew; the animations are not the menu's
        }
        // The selector must be exactly .fa; if several rules have it, the last one's declarations
        // stand.
        if (selectors == ".fa") {
            sheet.baseRule = Minified(body);
        } else {
            AddGlyphRule(sheet, selectors, Minified(body));
        }
    }
    if (sheet.baseRule.empty() || sheet.glyphs.empty()) {
        throw std::runtime_error("is not Font Awesome's stylesheet: it has no .fa rule or no "
                                 "icon rules");
    }
    return sheet;
}

namespace {

// Calls NAMED with every class name of MARKUP's class attributes, in order, as a view into it.
template <typename Named> void ForEachClassName(const std::string& markup, Named named) {
    for (size_t at = FindClassWord(markup, 0); at != std::string::npos;
         at = FindClassWord(markup, at + 5)) {
        // An attribute's name stands after a blank; "subclass=" or "data-class=" is another.
        if (at == 0 || !IsBlank(markup[at - 1])) {
            continue;
        }
        size_t p = at + 5;
        while (p < markup.size() && IsBlank(markup[p])) {
            ++p;
        }
        if (p >= markup.size() || markup[p] != '=') {
            continue;
        }
        ++p;
        while (p < markup.size() && IsBlank(markup[p])) {
            ++p;
        }
        if (p >= markup.size()) {
            break;
        }
        size_t end;
        // A quoted value runs to the same kind of quote, so the other kind may stand inside it. A
        // value with no end runs to the end of the markup.
        if (markup[p] == '"' || markup[p] == '\'') {
            end = markup.find(markup[p], p + 1);
            ++p;
        } else {
            end = markup.find_first_of(" \t\r\n\f>", p);
        }
        end = end == std::string::npos ? markup.size() : end;
        // Class names match case-sensitively: the value is taken as written.
        size_t begin = p;
        // END may hold a quote or lie past the text, so the test i == end is what hands over the
        // last name. Runs of blanks give no empty names, because BEGIN then equals i.
        for (size_t i = p; i <= end; ++i) {
            if (i == end || IsBlank(markup[i])) {
                if (i > begin) {
                    named(std::string_view(markup).substr(begin, i - begin));
                }
                begin = i + 1;
            }
        }
        at = end;
    }
}

} // namespace

std::vector<std::string> ClassNamesIn(const std::string& markup) {
    std::vector<std::string> names;
    ForEachClassName(markup, [&](std::string_view name) { names.emplace_back(name); });
    return names;
}

std::vector<std::string> DistinctClassNamesIn(const std::string& markup) {
    std::vector<std::string> names;
    // The set holds views into MARKUP, which outlives it; the names returned are copies.
    std::unordered_set<std::string_view> seen;
    ForEachClassName(markup, [&](std::string_view name) {
        if (seen.insert(name).second) {
            names.emplace_back(name);
        }
    });
    return names;
}

IconSelection SelectIcons(const IconSheet& sheet, const std::vector<std::string>& classes) {
    IconSelection selection;
    for (const std::string& name : classes) {
        const auto glyph = sheet.glyphs.find(name);
        if (glyph == sheet.glyphs.end()) {
            continue;
        }
        // Classes that share a glyph gather under its one code point, so it is listed once and
        // gets one rule. The search below lets callers pass duplicates.
        std::vector<std::string>& names = selection[glyph->second];
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(name);
        }
    }
    return selection;
}

std::string UnicodeList(const IconSelection& selection) {
    std::string list;
    for (const auto& [code, names] : selection) {
        list += (list.empty() ? "U+" : ",U+") + Hex(code, 4);
    }
    return list;
}

std::string ContentTag(const std::vector<uint8_t>& bytes) {
    // The hash relies on unsigned 32-bit arithmetic wrapping round. With no bytes the start value
    // stands: "811C9DC5".
    uint32_t hash = 2166136261u; // FNV-1a
    for (uint8_t byte : bytes) {
        hash = (hash ^ byte) * 16777619u;
    }
    return Hex(hash, 8);
}

std::string IconStylesheet(const IconSheet& sheet, const IconSelection& selection,
                           const std::string& fontUrl) {
    std::string css = sheet.banner.empty() ? "" : sheet.banner + "\n";
    if (!selection.empty()) {
        css += "@font-face{font-family:'FontAwesome';src:url('" + fontUrl +
               "') format('woff2');font-weight:normal;font-style:normal}\n";
    }
    css += ".fa{" + sheet.baseRule + "}\n";
    for (const auto& [code, names] : selection) {
        std::string selectors;
        for (const std::string& name : names) {
            selectors += (selectors.empty() ? "." : ",.") + name + kIconSuffix;
        }
        // The closing quote directly after the digits ends the escape: fa-home at 0xF015 becomes
        // .fa-home:before{content:"\f015"}.
        css += selectors + "{content:\"\\" + Hex(code, 4, false) + "\"}\n";
    }
    return css;
}

} // namespace host
