// The five functions the host finds by name in the module.
#pragma once

#include <afx.h>

#include "core/ModuleApi.h"

class COrlenthExtension;

extern "C" {
TESSALINE_API COrlenthExtension* __cdecl CreateExtensionObject();
TESSALINE_API void __cdecl DeleteExtensionObject(COrlenthExtension* pObject);
TESSALINE_API HBITMAP __cdecl GetToolbarBitmap();
TESSALINE_API int __stdcall GetToolbarText(WCHAR* lpszBuffer, UINT nMaxLength);
TESSALINE_API int __stdcall GetDescription(WCHAR* lpszBuffer, UINT nMaxLength);
}
