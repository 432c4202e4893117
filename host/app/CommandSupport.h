// Small pieces the publishing commands share.
#pragma once

#include <string>

#include "host/module/ExtensionModule.h"

namespace host {

// The menu in PATH; a CommandError naming the file when it cannot be read.
ObjectPtr OpenMenuOrFail(const ExtensionModule& module, const std::string& path);

// Writes TEXT and, when it does not end with one, a line break.
void PrintLine(const std::string& text);

} // namespace host
