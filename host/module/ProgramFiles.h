// Where the program finds its files: relative to its own folder, the same way in the build tree
// and in an installed (and moved) tree, never by a path fixed when it was built.
#pragma once

#include <filesystem>
#include <initializer_list>

namespace host {

// The folder of the running program (under Wine, of the Winelib program, not of Wine's loader).
std::filesystem::path ProgramFolder();

// The first of CANDIDATES, each relative to the program's folder, that exists; empty when none.
std::filesystem::path FindFromProgram(std::initializer_list<const char*> candidates);

} // namespace host
