// The owner of one open registry key: closed when another is opened in its place, or with the
// owner.
#pragma once

#include <afx.h>

#include <windows.h>

class CRegistryKey {
public:
    CRegistryKey() = default;
    virtual ~CRegistryKey();
    CRegistryKey(const CRegistryKey&) = delete;
    CRegistryKey& operator=(const CRegistryKey&) = delete;

    // Creates or opens the key; on success the key held so far is closed and the new one kept.
    // Each answers the system's error code, ERROR_SUCCESS (0) when it worked.
    LONG Create(HKEY hKeyParent, LPCTSTR lpszKeyName, LPTSTR lpszClass = nullptr,
                DWORD dwOptions = REG_OPTION_NON_VOLATILE, REGSAM samDesired = KEY_ALL_ACCESS,
                LPSECURITY_ATTRIBUTES lpSecAttr = nullptr, LPDWORD lpdwDisposition = nullptr);
    // Reads the value into the buffer, whatever its type; pdwCount is the buffer's size in bytes
    // and comes back as the value's. A null buffer only asks for the size.
    LONG QueryValue(LPTSTR lpszValue, LPCTSTR lpszValueName, DWORD* pdwCount);
    // A REG_SZ value, its terminator included.
    LONG SetValue(LPCTSTR lpszValue, LPCTSTR lpszValueName);
    void Close();

    HKEY m_hKey = nullptr;
};
