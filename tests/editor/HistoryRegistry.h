// The URL history as the registry of the tests' Wine prefix holds it, read and written past the
// combo box, so that tests see exactly what was stored.
#pragma once

#include <windows.h>

#include <map>
#include <string>

namespace history {

// HKEY_CURRENT_USER's path of the history under the tests' application object.
std::u16string KeyPath();
// Removes the key with all its values: each test starts from an empty history.
void Clear();
void Store(const std::u16string& name, const std::u16string& value);
// Every value of the key, by name; values that are not REG_SZ show as "<type N>".
std::map<std::u16string, std::u16string> Values();
// N values named URL_History0 ... URL_History{N-1}, holding PREFIX0| and so on.
void StoreNumbered(int nCount, const std::u16string& prefix);

} // namespace history
