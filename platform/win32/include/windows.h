// The Win32 API as the native stand-in provides it. The Wine build compiles against Wine's own
// windows.h instead, so module and MFC sources include this name only.
#pragma once

#include "wintypes.h"

#include "winerror.h"

#include "winbase.h"
#include "wingdi.h"
#include "winuser.h"

#include "shellapi.h"
