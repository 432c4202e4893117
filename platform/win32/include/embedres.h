// Not Win32: how a module of the native build holds its resources. The build compiles the
// resource script's files into a table that a static object registers under the module's
// instance; FindResource searches it. (The Wine build links the script compiled by wrc instead.)
#pragma once

#include <cstddef>

#include "wintypes.h"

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
