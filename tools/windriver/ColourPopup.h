// What a user sees of a colour picker's open popup: a grid of named cells, each telling its name
// in a tooltip, with a box above the grid for the transparent colour (on the pickers that offer
// it) and "More Colors..." below it. A script chooses by those names.
#pragma once

#include <windows.h>

#include <string>

namespace windriver {

// The colour popup that the thread has open, or null: its visible popup window that holds the
// tooltips of named cells.
HWND FindColourPopup(DWORD dwThread);

// Where a user points to choose: the cell of that name, "transparent" for the box above the grid
// or "More Colors..." for the box below it, in the popup's client coordinates. False when the
// popup has no such choice.
bool ColourChoicePoint(HWND hPopup, const std::u16string& name, POINT* pPoint);

} // namespace windriver
