// GoogleTest in the Wine build's window tests, and CString in its messages (one PrintTo for all).
#pragma once

#include "tests/support/win32ui/gtest_winelib.h"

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
