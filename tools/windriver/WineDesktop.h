// A Wine desktop of the program's own: on an X server without a window manager, Wine's windows
// wait for one when they close, and keys may never reach a second modal dialog; inside a Wine
// desktop window they behave as on Windows. The setting is read when a program starts.
#pragma once

#include <string>
#include <vector>

namespace windriver {

// Makes this program start in a Wine desktop of its own (named as the program, 1280 x 1024).
// Answers whether it already did: when not, the program must start again for it to hold.
bool EnsureOwnDesktop();

// Runs this Winelib program again through Wine's loader with these arguments; its exit status.
int RunSelfAgain(const std::vector<std::string>& args);

} // namespace windriver
