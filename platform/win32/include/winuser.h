// The user32 pieces of the stand-in: there are no windows in the native build, only the show
// commands that shell calls take and the names of registered clipboard formats, so that a module
// can register its format when it loads. The rectangle and drawing calls of user32 live in wingdi.h.
#pragma once

#include "wintypes.h"

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOW 5

// The number of the format of that name (0xC000 to 0xFFFF): the same number for every call
// with an equal name, ignoring case; 0 for a null or empty name or a full table.
UINT RegisterClipboardFormatW(LPCWSTR lpszFormat);
#define RegisterClipboardFormat RegisterClipboardFormatW
