// The five functions the host finds by name in the module.
#pragma once

#include <afx.h>

#include "model/ModuleApi.h"

#include <orlenthext.h>

// The object is a COrlenthExtension; the exports carry the host's interface type, through which
// the host calls them.
extern "C" {
TESSALINE_API IOrlenthExtension* __cdecl CreateExtensionObject();
TESSALINE_API void __cdecl DeleteExtensionObject(IOrlenthExtension* pObject);
TESSALINE_API HBITMAP __cdecl GetToolbarBitmap();
TESSALINE_API int __stdcall GetToolbarText(WCHAR* lpszBuffer, UINT nMaxLength);
TESSALINE_API int __stdcall GetDescription(WCHAR* lpszBuffer, UINT nMaxLength);
}
