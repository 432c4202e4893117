// Our MFC subset, over whichever Win32 stands underneath: the stand-in of the native build or
// Wine. Windows, dialogs and controls come in afxwin.h, afxdlgs.h and afxcmn.h.
#pragma once

#include <wcrt.h>

// MFC brings tchar.h; Winelib programs have no C runtime header of it.
#ifndef _T
#define _T(x) u##x
#endif
#include <windows.h>

#include "afxarch.h"
#include "afxcoll.h"
#include "afxfile.h"
#include "afxgdi.h"
#include "afxmodule.h"
#include "afxobj.h"
#include "afxstr.h"
