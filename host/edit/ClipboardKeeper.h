// The clipboard after the editor has gone. Wine's clipboard lives in the X selection of its
// desktop, which ends a moment after the editor; a new desktop that finds the selection without an
// owner starts with an empty clipboard. A keeper of ours takes a copy of the selection whenever
// Wine's changes it, and holds it once Wine's owner has gone, so that a menu copied in one
// session can be pasted in the next for nSeconds after the last session of the prefix ended. Then
// it ends, or with the display. It keeps only what holds a menu (the format "ORL_MENU_DATA"): what
// other programs put on the clipboard is left alone.
#pragma once

#include <string>

namespace host {

// Starts the keeper for this display and prefix, unless one runs already. It runs in a process
// of its own, named "tessaline-clip", that outlives this program.
void KeepClipboard(const std::string& display, const std::string& prefix, int nSeconds);

} // namespace host
