/*
 * Wraps the registry calls around one handle, m_hKey, which Create fills and Close empties. Reads
 * and writes use that handle directly, so Create must have succeeded first.
 */
#include "controls/RegistryKey.h"

CRegistryKey::~CRegistryKey() {
    Close();
}

LONG CRegistryKey::Create(HKEY hKeyParent, LPCTSTR lpszKeyName, LPTSTR lpszClass, DWORD dwOptions,
                          REGSAM samDesired, LPSECURITY_ATTRIBUTES lpSecAttr,
                          LPDWORD lpdwDisposition) {
    HKEY hKey = nullptr;
    LONG lResult = ::RegCreateKeyExW(hKeyParent, lpszKeyName, 0, lpszClass, dwOptions, samDesired,
                                     lpSecAttr, &hKey, lpdwDisposition);
    if (lResult == ERROR_SUCCESS) {
        // The old key goes only once the new one is open, so a failed Create leaves it usable.
        Close();
        m_hKey = hKey;
    }
    return lResult;
}

LONG CRegistryKey::QueryValue(LPTSTR lpszValue, LPCTSTR lpszValueName, DWORD* pdwCount) {
    return ::RegQueryValueExW(m_hKey, lpszValueName, nullptr, nullptr,
                              reinterpret_cast<LPBYTE>(lpszValue), pdwCount);
}

LONG CRegistryKey::SetValue(LPCTSTR lpszValue, LPCTSTR lpszValueName) {
    // The size is in bytes: "abc" gives (3 + 1) * 2 = 8.
    auto nBytes = static_cast<DWORD>((::lstrlenW(lpszValue) + 1) * sizeof(WCHAR));
    return ::RegSetValueExW(m_hKey, lpszValueName, 0, REG_SZ,
                            reinterpret_cast<const BYTE*>(lpszValue), nBytes);
}

void CRegistryKey::Close() {
    if (m_hKey != nullptr) {
        ::RegCloseKey(m_hKey);
        // Clearing the handle makes a second Close do nothing.
        m_hKey = nullptr;
    }
}
