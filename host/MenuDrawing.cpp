#include "host/MenuDrawing.h"

namespace host {

// The host has no drawing surface yet; the object keeps the entry height it last measured.
void DrawOnce(ExtensionObject&) {}

} // namespace host
