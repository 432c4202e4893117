// user32 in the native build: no windows and no clipboard contents, only the names of registered
// clipboard formats, so that a module can register its format when it loads.
#pragma once

#include "wintypes.h"

// The number of the format of that name (0xC000 to 0xFFFF): the same number for every call
// with an equal name, ignoring case; 0 for a null or empty name or a full table.
UINT RegisterClipboardFormatW(LPCWSTR lpszFormat);
#define RegisterClipboardFormat RegisterClipboardFormatW
