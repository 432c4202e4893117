// Module services: extension-module start and end, compiled-in resources, module names,
// dynamic loading, the shell, and the small kernel32/user32 helpers the module calls.
#pragma once

#include "afxcoll.h"

// Resources compiled into a module. A module lists its resources in a table and registers it
// (AFX_RESOURCE_TABLE below) from a static object; lookups find it by the module's instance.
struct AFX_RESOURCE {
    LPCTSTR lpszType; // MAKEINTRESOURCE id or a name such as u"JS"
    LPCTSTR lpszName; // MAKEINTRESOURCE id or a name such as u"COLLAPSE.JS"
    const BYTE* pData;
    DWORD nSize;
};

struct AFX_RESOURCE_TABLE {
    // Registers the table for the module that contains the table itself.
    AFX_RESOURCE_TABLE(const AFX_RESOURCE* pResources, size_t nCount);
    ~AFX_RESOURCE_TABLE();
    const AFX_RESOURCE* m_pResources;
    size_t m_nCount;
    HINSTANCE m_hInstance;
};

HRSRC FindResource(HMODULE hModule, LPCTSTR lpName, LPCTSTR lpType);
HGLOBAL LoadResource(HMODULE hModule, HRSRC hResInfo);
LPVOID LockResource(HGLOBAL hResData);
DWORD SizeofResource(HMODULE hModule, HRSRC hResInfo);
BOOL FreeResource(HGLOBAL hResData);

// The instance of the program itself (GetModuleHandle(nullptr)) or of the module holding addr.
HMODULE GetModuleHandle(LPCTSTR lpModuleName);
HMODULE GetModuleHandleFromAddress(const void* addr);
// The module's Windows path, truncated as Win32 does; returns the copied length.
DWORD GetModuleFileName(HMODULE hModule, LPTSTR lpFilename, DWORD nSize);

// Loading a module runs its DllMain with DLL_PROCESS_ATTACH; a FALSE answer unloads it again
// and LoadLibrary returns null. FreeLibrary runs DLL_PROCESS_DETACH first.
#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3
using FARPROC = void (*)();
HMODULE LoadLibrary(LPCTSTR lpLibFileName);
BOOL FreeLibrary(HMODULE hLibModule);
FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName);
// Not Win32: the dlerror text of the last failed LoadLibrary.
std::string GetLastLoadError();

// MFC extension modules.
struct AFX_EXTENSION_MODULE {
    BOOL bInitialized = FALSE;
    HMODULE hModule = nullptr;
    HMODULE hResource = nullptr;
    CRuntimeClass* pFirstSharedClass = nullptr;
};

class CDynLinkLibrary : public CObject {
    DECLARE_DYNAMIC(CDynLinkLibrary)
public:
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state);
    ~CDynLinkLibrary() override;
    HMODULE m_hModule;
    HMODULE m_hResource;
    CDynLinkLibrary* m_pNextDLL = nullptr;
};

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule);
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);
// Walks the program and the chain of extension libraries for a resource; returns its instance,
// or the program's when none has it.
HINSTANCE AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType);
HINSTANCE AfxGetResourceHandle();
HINSTANCE AfxGetInstanceHandle();

// Shell: runs xdg-open on the file (never through a shell); the result is > 32 on success.
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOW 5
HINSTANCE ShellExecute(HWND hwnd, LPCTSTR lpOperation, LPCTSTR lpFile, LPCTSTR lpParameters,
                       LPCTSTR lpDirectory, int nShowCmd);

// kernel32 / user32 text and number helpers.
LPTSTR lstrcpyn(LPTSTR lpString1, LPCTSTR lpString2, int iMaxLength);
int lstrcmpW(LPCWSTR lpString1, LPCWSTR lpString2);
int lstrcmpiW(LPCWSTR lpString1, LPCWSTR lpString2);
#define lstrcmp lstrcmpW
#define lstrcmpi lstrcmpiW
int _wtoi(LPCWSTR str);
// a * b / c in 64 bits, rounded half away from zero; -1 when c is 0.
int MulDiv(int nNumber, int nNumerator, int nDenominator);
