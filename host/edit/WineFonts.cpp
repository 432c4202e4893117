/*
 * Looks up a replacement for Arial in the current user's Wine settings and writes one when the
 * lookup fails.
 */
#include "host/edit/WineFonts.h"

#include <windows.h>

#include <string>

namespace host {

bool EnsureWindowsFontNames() {
    const char16_t* const kKey = u"Software\\Wine\\Fonts\\Replacements";
    // Stored with its terminating null: 15 characters plus one, at two bytes each, make 32 bytes.
    const std::u16string twin = u"Liberation Sans";
    char16_t szValue[64] = {};
    DWORD cb = sizeof(szValue);
    if (::RegGetValueW(HKEY_CURRENT_USER, kKey, u"Arial", RRF_RT_REG_SZ, nullptr, szValue, &cb) ==
        ERROR_SUCCESS) {
        return true;
    }
    ::RegSetKeyValueW(HKEY_CURRENT_USER, kKey, u"Arial", REG_SZ, twin.c_str(),
                      static_cast<DWORD>((twin.size() + 1) * sizeof(char16_t)));
    return false;
}

} // namespace host
