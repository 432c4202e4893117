// The window whose control notifications are ignored while its data exchange moves values into
// the controls, so that a handler cannot read the controls back half-filled (MFC's lockout).
#pragma once

#include <windows.h>

HWND& AfxLockoutNotifyWindow();
