/*
 * Runs Draw on a temporary surface, keeping only what the object itself remembers.
 */
#include "host/preview/MenuDrawing.h"

#include "host/preview/Surface.h"

namespace host {

void DrawOnce(ExtensionObject& object, int width, int height) {
    Surface surface(width, height);
    object.Draw(surface.Dc(), &surface.Bounds());
}

} // namespace host
