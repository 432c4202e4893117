// GoogleTest shows a CString that a check got as its text in UTF-8, not as bytes.
#pragma once

#include <afx.h>

#include <ostream>

inline void PrintTo(const CString& s, std::ostream* os) {
    *os << '"' << Utf8FromCString(s) << '"';
}
