// Pictures of windows that the window tests leave for a person to look at, and whether a picture
// really shows its window: decoded, of the window's size, and more than one flat colour (a failed
// grab gives a black or an empty picture of the right size).
#pragma once

#include <string>

namespace win32ui {

// name in the folder of pictures for a person to look at ($TESSALINE_EDITOR_SHOTS, else
// screenshots/editor), which is made when missing.
std::string ShotPath(const std::string& name);

// "" when the PNG file at path is width x height and shows a drawn window; else what is wrong.
std::string CheckWindowPicture(const std::string& path, int width, int height);

} // namespace win32ui
