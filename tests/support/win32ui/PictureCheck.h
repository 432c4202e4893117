// Whether a picture file of a window really shows the window: decoded, of the window's size, and
// more than one flat colour (a failed grab gives a black or an empty picture of the right size).
#pragma once

#include <string>

namespace win32ui {

// "" when the PNG file at path is width x height and shows a drawn window; else what is wrong.
std::string CheckWindowPicture(const std::string& path, int width, int height);

} // namespace win32ui
