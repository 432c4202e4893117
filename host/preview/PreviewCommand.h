// preview: the design-time picture of a menu, drawn through the object's Draw as the host's
// editor draws it, saved as PNG.
#pragma once

#include <string>

#include "host/module/ExtensionObject.h"

namespace host {

constexpr int kDefaultPreviewWidth = 200;
constexpr int kDefaultPreviewHeight = 400;

// Draws the object into a white WIDTH x HEIGHT surface and writes it to PATH (complete or not
// at all); throws CommandError naming the file when it cannot be written.
void WritePreviewPng(ExtensionObject& object, int width, int height, const std::string& path);

} // namespace host
