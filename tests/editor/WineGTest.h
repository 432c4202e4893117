// GoogleTest as Debian builds it, for Linux: Winelib defines _WIN32, which would make its headers
// look for the Windows runtime; they are read as on Linux.
#pragma once

#pragma push_macro("_WIN32")
#pragma push_macro("WIN32")
#undef _WIN32
#undef WIN32
#include <gtest/gtest.h>
#pragma pop_macro("WIN32")
#pragma pop_macro("_WIN32")

#include <afx.h>

#include <ostream>

// Failures show texts, not bytes.
inline void PrintTo(const CString& s, std::ostream* os) {
    *os << '"';
    for (LPCTSTR p = s; *p; ++p) {
        if (*p < 0x80) {
            *os << static_cast<char>(*p);
        } else {
            *os << "\\u" << std::hex << static_cast<unsigned>(*p) << std::dec;
        }
    }
    *os << '"';
}
