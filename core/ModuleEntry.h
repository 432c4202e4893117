// The module's start and end, and its instance handle.
#pragma once

#include <afx.h>

#include "core/ModuleApi.h"

extern "C" TESSALINE_API BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason,
                                             LPVOID lpReserved);

// The instance whose resources are the module's own (the script files, the help document).
HINSTANCE TessalineInstance();

// The help document: the module's path with its extension replaced by ".pdf".
CString GetHelpDocumentPath();
void OpenHelpDocument();
