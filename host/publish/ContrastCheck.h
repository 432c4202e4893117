// Whether the menu's text stays readable on its own backgrounds, measured as WCAG measures it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/menufile/MenuRecord.h"

namespace host {

// The contrast ratio of two colours in the record's byte order (0x00BBGGRR, top byte ignored),
// from 1 (the same) to 21 (black and white), in either order.
double ContrastRatio(uint32_t first, uint32_t second);

// One line for each pair of a text and its background setting below 4.5:1, naming both settings,
// their colours and the ratio. A transparent background lets whatever lies behind the menu show
// through, which the menu cannot know, so that pair is not judged.
std::vector<std::string> ContrastWarnings(const MenuRecord& record);

} // namespace host
