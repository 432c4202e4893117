// Fonts that the module names and Windows always has. This system has metric-compatible twins
// of them (Liberation Sans for Arial): Wine lists a twin under the Windows name once its prefix
// says so, so that font lists offer "Arial" as they do on Windows. Wine reads it as a program
// starts.
#pragma once

namespace host {

// Answers whether the prefix named the twins already: when not, the program must start again
// for the names to hold.
bool EnsureWindowsFontNames();

} // namespace host
