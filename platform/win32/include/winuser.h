// The user32 pieces of the stand-in: there are no windows in the native build, only the show
// commands that shell calls take. The rectangle and drawing calls of user32 live in wingdi.h.
#pragma once

#include "wintypes.h"

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOW 5
