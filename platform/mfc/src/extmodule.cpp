// MFC extension modules: the chain of libraries whose resources the program searches.
#include "afxmodule.h"

IMPLEMENT_DYNAMIC(CDynLinkLibrary, CObject)

namespace {

// A static inside a function is set up on first use, so libraries registered by static
// constructors find it ready. The reference lets callers replace the head.
CDynLinkLibrary*& FirstLibrary() {
    static CDynLinkLibrary* first = nullptr;
    return first;
}

} // namespace

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule) {
    if (hModule == nullptr) {
        return FALSE;
    }
    if (!state.bInitialized) {
        state.hModule = hModule;
        state.hResource = hModule;
        state.bInitialized = TRUE;
    }
    return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL) {
    for (CDynLinkLibrary* p = FirstLibrary(); p != nullptr;) {
        // Read before the delete, which frees p.
        CDynLinkLibrary* next = p->m_pNextDLL;
        if (p->m_hModule == state.hModule) {
            delete p; // unlinks itself
        }
        p = next;
    }
    state.bInitialized = FALSE;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state)
    : m_hModule(state.hModule), m_hResource(state.hResource) {
    // New libraries go to the front, so the latest one is searched first.
    m_pNextDLL = FirstLibrary();
    FirstLibrary() = this;
}

CDynLinkLibrary::~CDynLinkLibrary() {
    // pp points at the link rather than the node, so the head needs no special case: in C, B, A,
    // removing B makes C's link point to A.
    for (CDynLinkLibrary** pp = &FirstLibrary(); *pp != nullptr; pp = &(*pp)->m_pNextDLL) {
        if (*pp == this) {
            *pp = m_pNextDLL;
            break;
        }
    }
}

HINSTANCE AfxGetInstanceHandle() {
    return GetModuleHandle(nullptr);
}
HINSTANCE AfxGetResourceHandle() {
    return GetModuleHandle(nullptr);
}

HINSTANCE AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType) {
    HINSTANCE program = AfxGetResourceHandle();
    if (FindResource(program, lpszName, lpszType) != nullptr) {
        return program;
    }
    // The program was searched first, so its resource wins over one of the same name in a library.
    for (CDynLinkLibrary* p = FirstLibrary(); p != nullptr; p = p->m_pNextDLL) {
        if (FindResource(p->m_hResource, lpszName, lpszType) != nullptr) {
            return p->m_hResource;
        }
    }
    // The fallback handle does not prove that the resource exists.
    return program;
}
