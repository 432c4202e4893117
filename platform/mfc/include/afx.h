// The slice of MFC and Win32 that the module builds on (GDI and windows come in their own headers).
#pragma once

#include "afxarch.h"
#include "afxcoll.h"
#include "afxfile.h"
#include "afxgdi.h"
#include "afxmodule.h"
#include "afxobj.h"
#include "afxstr.h"
#include "winfile.h"
#include "wingdi.h"
#include "wintypes.h"
