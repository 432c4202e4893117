// The contrast ratio behind publish's colour warnings, against values worked out by hand from the
// sRGB luminance formula.
#include <gtest/gtest.h>

#include "host/publish/ContrastCheck.h"

namespace {

TEST(ContrastRatio, MatchesTheLuminanceFormula) {
    struct Case {
        uint32_t first, second; // 0x00BBGGRR
        double ratio;
    } cases[] = {
        {0x000000, 0xFFFFFF, 21.0},
        {0xFFFFFF, 0x000000, 21.0}, // either order
        {0x777777, 0x777777, 1.0},
        {0x777777, 0x222222, 3.5528},     // the defaults' grey on dark
        {0x0000FF, 0xFFFFFF, 3.9985},     // pure red: red weighs 0.2126
        {0xFF0000, 0xFFFFFF, 8.5925},     // pure blue: blue weighs 0.0722
        {0x767676, 0xFFFFFF, 4.5422},     // the darkest grey that passes on white
        {0xFF777777, 0x00222222, 3.5528}, // the top byte is no part of the colour
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(host::ContrastRatio(c.first, c.second), c.ratio, 0.0005)
            << std::hex << c.first << " on " << c.second;
    }
}

} // namespace
