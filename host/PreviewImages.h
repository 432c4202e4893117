// The demo's pictures of the menu as the host's editor shows it: one wide, one narrow.
#pragma once

#include <filesystem>

#include "host/ExtensionObject.h"

namespace host {

// Writes preview-wide.png and preview-narrow.png into DIR; throws CommandError when a picture
// cannot be written.
void WriteDemoPreviews(ExtensionObject& object, const std::filesystem::path& dir);

} // namespace host
