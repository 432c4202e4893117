// The module's instance: whose resources are the module's own, and the help document beside it.
#pragma once

#include <afx.h>

#include "model/ModuleApi.h"

// The extension-module state that the module's start fills in and its end empties.
AFX_EXTENSION_MODULE& TessalineModuleState();

// The instance whose resources are the module's own (the script files, the help document).
HINSTANCE TessalineInstance();

// The help document: the module's path with its extension replaced by ".pdf". Exported so that
// tests can ask a loaded module file for it.
TESSALINE_API CString GetHelpDocumentPath();
void OpenHelpDocument();
