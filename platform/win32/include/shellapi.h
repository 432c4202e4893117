// shell32: ShellExecute with the "open" verb, as xdg-open FILE (never through a shell).
#pragma once

#include "wintypes.h"

// The result is above 32 on success; 2 (SE_ERR_FNF) for a missing file, 31 (SE_ERR_NOASSOC)
// for another verb or a failed start.
HINSTANCE ShellExecute(HWND hwnd, LPCTSTR lpOperation, LPCTSTR lpFile, LPCTSTR lpParameters,
                       LPCTSTR lpDirectory, int nShowCmd);
