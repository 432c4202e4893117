// What the platform tests share: printing what came back (CString as UTF-8, bytes as hex), the
// temporary folder of every test, and reading and writing whole files.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "afx.h"
#include "tests/support/CStringPrint.h"
#include "tests/support/TempFolder.h"
#include "winfile.h"

namespace platform_test {

// The module (program or library) whose image holds the address.
inline HMODULE ModuleOf(const void* address) {
    HMODULE h = nullptr;
    GetModuleHandleEx(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                          GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                      static_cast<LPCWSTR>(address), &h);
    return h;
}

using Bytes = std::vector<BYTE>;

inline std::string Hex(const Bytes& bytes, size_t limit = 48) {
    std::string out;
    char buf[4];
    for (size_t i = 0; i < bytes.size() && i < limit; ++i) {
        std::snprintf(buf, sizeof buf, "%02X", bytes[i]);
        out += (i ? " " : "") + std::string(buf);
    }
    if (bytes.size() > limit) {
        out += " ... (" + std::to_string(bytes.size()) + " bytes)";
    }
    return out;
}

// A CString's code units as a standard string, and back, embedded zeros included.
inline std::u16string U16(const CString& s) {
    return std::u16string(s.GetString(), static_cast<size_t>(s.GetLength()));
}
inline CString CStr(const std::u16string& s) {
    return CString(s.data(), static_cast<int>(s.size()));
}

// Code units as hex, for texts whose characters do not print.
inline std::string Units(const std::u16string& s) {
    std::string out;
    char buf[8];
    for (size_t i = 0; i < s.size(); ++i) {
        std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(s[i]));
        out += (i ? " " : "") + std::string(buf);
    }
    return out;
}

// The m_cause of the E* that action throws (then deleted), or -1 when nothing is thrown.
template <class E> int CauseOf(const std::function<void()>& action) {
    try {
        action();
    } catch (E* e) {
        int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

inline Bytes ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

} // namespace platform_test
