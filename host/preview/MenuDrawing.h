// Drawing the menu as the host's editor does before it publishes: Draw measures the entry height,
// which the stylesheet uses for the toggle button's padding.
#pragma once

#include "host/module/ExtensionObject.h"

namespace host {

// Draws the object once at WIDTH x HEIGHT into a surface nobody sees.
void DrawOnce(ExtensionObject& object, int width, int height);

} // namespace host
