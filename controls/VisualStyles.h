// The theme functions of UxTheme.dll, bound at run time so that the module also runs where the
// library is missing, with one cached theme handle.
#pragma once

#include <windows.h>

// Wine's uxtheme.h declares its functions without C linkage for C++.
extern "C" {
#include <uxtheme.h>
}

class CVisualStyles {
public:
    CVisualStyles();
    ~CVisualStyles();
    CVisualStyles(const CVisualStyles&) = delete;
    CVisualStyles& operator=(const CVisualStyles&) = delete;

    BOOL AppThemed();
    // The theme for the window and class list (the window's class name when the list is empty);
    // the cached handle when it was opened for the same window and a list that begins alike.
    HTHEME OpenTheme(HWND hWnd, LPCWSTR pszClassList);
    // 1 without drawing when the library or the function is missing.
    HRESULT DrawBackground(HDC hDC, int iPartId, int iStateId, const RECT* pRect,
                           const RECT* pClipRect);
    // Closes the cached theme unless bKeep; the close's result, or 0 when nothing was closed.
    HRESULT CloseTheme(BOOL bKeep);

    using PFNOPENTHEMEDATA = HTHEME(WINAPI*)(HWND, LPCWSTR);
    using PFNCLOSETHEMEDATA = HRESULT(WINAPI*)(HTHEME);
    using PFNDRAWTHEMEBACKGROUND = HRESULT(WINAPI*)(HTHEME, HDC, int, int, const RECT*,
                                                    const RECT*);
    using PFNISAPPTHEMED = BOOL(WINAPI*)();

    HTHEME m_hTheme = nullptr;
    HMODULE m_hUxTheme = nullptr;
    BOOL m_bFreeLibrary = FALSE;
    WCHAR m_szClassList[MAX_PATH] = {};
    HWND m_hWndTheme = nullptr;
    PFNOPENTHEMEDATA m_pfnOpenThemeData = nullptr;
    PFNCLOSETHEMEDATA m_pfnCloseThemeData = nullptr;
    PFNDRAWTHEMEBACKGROUND m_pfnDrawThemeBackground = nullptr;
    PFNISAPPTHEMED m_pfnIsAppThemed = nullptr;
};
