// Extension-module start and end: the module's resources and classes join the host's chain.
#include "core/ModuleEntry.h"

#include "model/ModuleInstance.h"

BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID) {
    if (dwReason == DLL_PROCESS_ATTACH) {
        if (!AfxInitExtensionModule(TessalineModuleState(), hInstance)) {
            return FALSE;
        }
        new CDynLinkLibrary(TessalineModuleState());
    } else if (dwReason == DLL_PROCESS_DETACH) {
        AfxTermExtensionModule(TessalineModuleState());
    }
    return TRUE;
}
