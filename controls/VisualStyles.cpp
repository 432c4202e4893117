/*
 * Looks up four theme functions in UxTheme.dll and draws through one cached theme handle.
 * OpenTheme fills the cache, DrawBackground uses whatever handle is there, and CloseTheme clears
 * it. OpenTheme therefore comes before drawing, and opening for another window or class replaces
 * the handle given out earlier. A function that is not found leaves a null pointer, which the
 * methods test before calling.
 */
#include "controls/VisualStyles.h"

#include <wine/exception.h>

namespace {
template <class T> T Bind(HMODULE hModule, const char* pszName) {
    return reinterpret_cast<T>(reinterpret_cast<void*>(::GetProcAddress(hModule, pszName)));
}

HRESULT GuardedCloseThemeData(CVisualStyles::PFNCLOSETHEMEDATA pfnClose, HTHEME hTheme) {
    // The result travels through hr because a return from inside Wine's __TRY block would leave
    // its handler frame registered.
    HRESULT hr = 0;
    // A theme engine that faults while closing must not take the editor down with it.
    __TRY {
        hr = pfnClose(hTheme);
    }
    __EXCEPT_ALL {
        hr = 1;
    }
    __ENDTRY
    return hr;
}
WCHAR UpperCase(WCHAR ch) {
    // CharUpperW converts a single character passed in the low word of the pointer.
    return static_cast<WCHAR>(reinterpret_cast<UINT_PTR>(
        ::CharUpperW(reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(ch)))));
}

// The first nCount characters compare equal, ignoring case, as _wcsnicmp does on Windows.
bool PrefixEqualNoCase(LPCWSTR a, LPCWSTR b, int nCount) {
    // A request for "COMBOBOX" against a cached "COMBO" fails at index 5, where 'B' meets the
    // terminator.
    for (int i = 0; i < nCount; ++i) {
        if (UpperCase(a[i]) != UpperCase(b[i])) {
            return false;
        }
        // The characters were equal, so both strings end here; reading on would run past their
        // terminators.
        if (a[i] == 0) {
            return true;
        }
    }
    return true;
}
} // namespace

CVisualStyles::CVisualStyles() {
    // GetModuleHandleW adds no reference, so the destructor frees the library only when it was
    // loaded here.
    m_hUxTheme = ::GetModuleHandleW(u"UxTheme.dll");
    if (m_hUxTheme == nullptr) {
        m_hUxTheme = ::LoadLibraryW(u"UxTheme.dll");
        m_bFreeLibrary = m_hUxTheme != nullptr;
    }
    if (m_hUxTheme != nullptr) {
        m_pfnOpenThemeData = Bind<PFNOPENTHEMEDATA>(m_hUxTheme, "OpenThemeData");
        m_pfnCloseThemeData = Bind<PFNCLOSETHEMEDATA>(m_hUxTheme, "CloseThemeData");
        m_pfnDrawThemeBackground = Bind<PFNDRAWTHEMEBACKGROUND>(m_hUxTheme, "DrawThemeBackground");
        m_pfnIsAppThemed = Bind<PFNISAPPTHEMED>(m_hUxTheme, "IsAppThemed");
    }
}

CVisualStyles::~CVisualStyles() {
    // The theme is closed while the library is still loaded, because closing calls into it.
    CloseTheme(FALSE);
    if (m_hUxTheme != nullptr && m_bFreeLibrary) {
        ::FreeLibrary(m_hUxTheme);
        m_hUxTheme = nullptr;
    }
}

BOOL CVisualStyles::AppThemed() {
    return m_hUxTheme != nullptr && m_pfnIsAppThemed != nullptr ? m_pfnIsAppThemed() : FALSE;
}

HTHEME CVisualStyles::OpenTheme(HWND hWnd, LPCWSTR pszClassList) {
    if (m_pfnOpenThemeData == nullptr) {
        return nullptr;
    }
    WCHAR szList[MAX_PATH] = {};
    if (pszClassList != nullptr) {
        lstrcpynW(szList, pszClassList, MAX_PATH);
    }
    if (szList[0] == 0) {
        ::GetClassNameW(hWnd, szList, MAX_PATH);
    }
    // Only the requested list's length is compared: "COMBO" finds a cached "COMBOBOX".
    if (PrefixEqualNoCase(szList, m_szClassList, ::lstrlenW(szList)) && hWnd == m_hWndTheme &&
        ::IsWindow(hWnd)) {
        return m_hTheme;
    }
    CloseTheme(FALSE);
    m_hTheme = m_pfnOpenThemeData(hWnd, szList);
    // The cache key is filled only on success, so after a failed open the next call tries again.
    m_szClassList[0] = 0;
    m_hWndTheme = nullptr;
    if (m_hTheme != nullptr) {
        lstrcpynW(m_szClassList, szList, MAX_PATH);
        m_hWndTheme = hWnd;
    }
    return m_hTheme;
}

HRESULT CVisualStyles::DrawBackground(HDC hDC, int iPartId, int iStateId, const RECT* pRect,
                                      const RECT* pClipRect) {
    if (m_pfnDrawThemeBackground == nullptr) {
        // 1 is S_FALSE, which SUCCEEDED accepts; compare with S_OK to learn whether anything was
        // drawn.
        return 1;
    }
    return m_pfnDrawThemeBackground(m_hTheme, hDC, iPartId, iStateId, pRect, pClipRect);
}

HRESULT CVisualStyles::CloseTheme(BOOL bKeep) {
    if (m_hTheme == nullptr || bKeep) {
        return 0;
    }
    HRESULT hr = 0;
    // A destroyed window's theme is forgotten without asking the engine.
    if (m_pfnCloseThemeData != nullptr && ::IsWindow(m_hWndTheme)) {
        hr = GuardedCloseThemeData(m_pfnCloseThemeData, m_hTheme);
    }
    m_hTheme = nullptr;
    m_szClassList[0] = 0;
    m_hWndTheme = nullptr;
    return hr;
}
