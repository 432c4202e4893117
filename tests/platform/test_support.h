// How the platform tests print what came back: CString as UTF-8, bytes as hex.
#pragma once

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "afx.h"

inline void PrintTo(const CString& s, std::ostream* os) {
    *os << '"' << Utf8FromCString(s) << '"';
}

namespace platform_test {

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

} // namespace platform_test
