/*
 * Gives tests direct access to the URL history in the registry. All calls work on the key that
 * KeyPath derives from the running application object, so that object must exist and have its
 * registry key and profile name set first. Clear and Store throw when the registry refuses them,
 * which ends a test's setup at once, while Values returns an empty map for a key that cannot be
 * opened.
 */
#include "HistoryRegistry.h"

#include <afxwin.h>

#include <stdexcept>
#include <vector>

namespace history {

std::u16string KeyPath() {
    CWinApp* pApp = AfxGetApp();
    return u"Software\\" + std::u16string(pApp->m_pszRegistryKey) + u"\\" +
           std::u16string(pApp->m_pszProfileName) + u"\\URL_History";
}

void Clear() {
    LONG lResult = ::RegDeleteTreeW(HKEY_CURRENT_USER, KeyPath().c_str());
    // A key that does not exist counts as cleared, so a first run passes.
    if (lResult != ERROR_SUCCESS && lResult != ERROR_FILE_NOT_FOUND) {
        throw std::runtime_error("cannot clear the history key");
    }
}

void Store(const std::u16string& name, const std::u16string& value) {
    // REG_SZ sizes are in bytes and include the final null: "ab" takes (2 + 1) * 2 = 6.
    auto nBytes = static_cast<DWORD>((value.size() + 1) * sizeof(char16_t));
    if (::RegSetKeyValueW(HKEY_CURRENT_USER, KeyPath().c_str(), name.c_str(), REG_SZ, value.c_str(),
                          nBytes) != ERROR_SUCCESS) {
        throw std::runtime_error("cannot store a history value");
    }
}

// With a count of 2 and the prefix "p", URL_History0 holds "p0|" and URL_History1 holds "p1|".
void StoreNumbered(int nCount, const std::u16string& prefix) {
    for (int i = 0; i < nCount; ++i) {
        std::string n = std::to_string(i);
        std::u16string index(n.begin(), n.end());
        Store(u"URL_History" + index, prefix + index + u"|");
    }
}

std::map<std::u16string, std::u16string> Values() {
    std::map<std::u16string, std::u16string> values;
    HKEY hKey = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, KeyPath().c_str(), 0, KEY_READ, &hKey) !=
        ERROR_SUCCESS) {
        return values;
    }
    for (DWORD i = 0;; ++i) {
        char16_t szName[256] = {};
        DWORD nName = 256;
        DWORD dwType = 0;
        DWORD nBytes = 0;
        // The first call gets the type and size without the data; the second fetches the data into
        // a buffer of that size.
        if (::RegEnumValueW(hKey, i, szName, &nName, nullptr, &dwType, nullptr, &nBytes) !=
            ERROR_SUCCESS) {
            break;
        }
        // The extra zero unit ends the text even if the stored value has no null of its own.
        std::vector<char16_t> data(nBytes / 2 + 1, 0);
        // The first call replaced nName with the name's length, so the full buffer size is set
        // again.
        nName = 256;
        ::RegEnumValueW(hKey, i, szName, &nName, nullptr, &dwType,
                        reinterpret_cast<BYTE*>(data.data()), &nBytes);
        if (dwType == REG_SZ) {
            values[szName] = data.data();
        } else {
            std::string type = "<type " + std::to_string(dwType) + ">";
            values[szName] = std::u16string(type.begin(), type.end());
        }
    }
    ::RegCloseKey(hKey);
    return values;
}

} // namespace history
