// Pictures of windows taken from the windows themselves (PrintWindow), as PNG files: a grab of the
// X root can show Wine's windows black.
#pragma once

#include <windows.h>

#include <string>

namespace windriver {

// Writes hWnd as it looks now; false when the window cannot be drawn or the file written.
bool SaveWindowPicture(HWND hWnd, const std::string& pngPath);

// Makes the folder and those above it (std::filesystem cannot be used from Winelib code: Wine's
// locale set-up makes its path conversions fail).
void MakeFolders(const std::string& path);

} // namespace windriver
