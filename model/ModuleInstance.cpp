// The module's instance handle and its help document.
#include "model/ModuleInstance.h"

namespace {
AFX_EXTENSION_MODULE g_moduleState;
}

AFX_EXTENSION_MODULE& TessalineModuleState() {
    return g_moduleState;
}

HINSTANCE TessalineInstance() {
    // Linked into a program (the unit tests) nobody runs DllMain; the code's own image holds
    // the resources then.
    if (g_moduleState.bInitialized) {
        return g_moduleState.hModule;
    }
    HMODULE self = nullptr;
    GetModuleHandleEx(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                          GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                      reinterpret_cast<LPCWSTR>(&g_moduleState), &self);
    return self;
}

CString GetHelpDocumentPath() {
    TCHAR szPath[MAX_PATH] = {};
    GetModuleFileName(TessalineInstance(), szPath, MAX_PATH);
    CString path(szPath);
    path.Replace(u".orx64", u".pdf");
    path.Replace(u".orx", u".pdf");
    path.Replace(u".uorx", u".pdf");
    return path;
}

void OpenHelpDocument() {
    ShellExecute(nullptr, u"open", GetHelpDocumentPath(), nullptr, nullptr, SW_SHOWNORMAL);
}
