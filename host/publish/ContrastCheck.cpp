/*
 * Measures how well each text colour of a menu stands out from its background. ContrastWarnings
 * reads both colours of a pair from the record, and ContrastRatio turns them into luminances
 * through Channel and compares them. A pair below the minimum becomes one line of text. Nothing is
 * kept between calls.
 */
#include "host/publish/ContrastCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace host {
namespace {

constexpr uint32_t kTransparent = 0xFF000000;
constexpr double kMinimumRatio = 4.5;

// Each text colour with the background it is drawn on, in the wide and the narrow layout.
constexpr std::pair<const char*, const char*> kPairs[] = {
    {"m_clrText", "m_clrBackground"},
    {"m_clrTextHover", "m_clrBackgroundHover"},
    {"m_clrTextActive", "m_clrBackgroundActive"},
    {"m_clrDropdownText", "m_clrDropdownBackground"},
    {"m_clrDropdownTextHover", "m_clrDropdownBackgroundHover"},
};

// Only the low byte counts, so callers shift the wanted channel down first. The result is linear
// light from 0 to 1.
double Channel(uint32_t value) {
    const double c = static_cast<double>(value & 0xFF) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(uint32_t clr) {
    return 0.2126 * Channel(clr) + 0.7152 * Channel(clr >> 8) + 0.0722 * Channel(clr >> 16);
}

std::string Hex(uint32_t c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    return buf;
}

} // namespace

double ContrastRatio(uint32_t first, uint32_t second) {
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    // Larger over smaller makes the order irrelevant; white on black gives 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

std::vector<std::string> ContrastWarnings(const MenuRecord& record) {
    auto colour = [&record](const char* name) {
        return static_cast<uint32_t>(record.Number(name));
    };
    std::vector<std::string> warnings;
    for (const auto& [text, background] : kPairs) {
        const uint32_t fg = colour(text);
        const uint32_t bg = colour(background);
        // This must come before the ratio, which ignores the top byte and would take the
        // transparent value for black.
        if (bg == kTransparent) {
            continue;
        }
        const double ratio = ContrastRatio(fg, bg);
        if (ratio >= kMinimumRatio) {
            continue;
        }
        // Rounded down, so that a ratio just short of the minimum never reads as reaching it.
        char shown[16];
        // A ratio of 4.498 shows as 4.49, where plain %.2f would print 4.50.
        std::snprintf(shown, sizeof shown, "%.2f", std::floor(ratio * 100) / 100);
        warnings.push_back(std::string(text) + " " + Hex(fg) + " on " + background + " " + Hex(bg) +
                           " gives a contrast of " + shown + ":1, less than 4.5:1");
    }
    return warnings;
}

} // namespace host
