// Small kernel32 helpers: text lengths, copies and comparisons, MulDiv.
#include <climits>

#include "winbase.h"

namespace {

// Basic Latin and Latin-1 letters only, not the locale's full case tables.
char16_t Folded(char16_t c) {
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
        return static_cast<char16_t>(c + 32);
    }
    return c;
}

} // namespace

int lstrlenW(LPCWSTR psz) {
    int n = 0;
    while (psz != nullptr && psz[n] != 0) {
        ++n;
    }
    return n;
}

LPTSTR lstrcpyn(LPTSTR lpString1, LPCTSTR lpString2, int iMaxLength) {
    if (lpString1 == nullptr || iMaxLength <= 0) {
        return lpString1;
    }
    int i = 0;
    if (lpString2 != nullptr) {
        for (; i < iMaxLength - 1 && lpString2[i] != 0; ++i) {
            lpString1[i] = lpString2[i];
        }
    }
    lpString1[i] = 0;
    return lpString1;
}

int lstrcmpW(LPCWSTR a, LPCWSTR b) {
    // Ordinal, code unit by code unit; a null text counts as empty. Lookups call this in loops,
    // so it copies nothing.
    a = a ? a : u"";
    b = b ? b : u"";
    while (*a != 0 && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b ? 0 : (*a < *b ? -1 : 1);
}

int lstrcmpiW(LPCWSTR a, LPCWSTR b) {
    a = a ? a : u"";
    b = b ? b : u"";
    while (*a != 0 && Folded(*a) == Folded(*b)) {
        ++a;
        ++b;
    }
    char16_t x = Folded(*a);
    char16_t y = Folded(*b);
    return x == y ? 0 : (x < y ? -1 : 1);
}

int MulDiv(int nNumber, int nNumerator, int nDenominator) {
    if (nDenominator == 0) {
        return -1;
    }
    long long product = static_cast<long long>(nNumber) * nNumerator;
    long long d = nDenominator;
    // Round half away from zero, as Windows does.
    long long half = (d < 0 ? -d : d) / 2;
    bool negative = (product < 0) != (d < 0);
    long long absProduct = product < 0 ? -product : product;
    long long absD = d < 0 ? -d : d;
    long long q = (absProduct + half) / absD;
    long long r = negative ? -q : q;
    if (r > INT_MAX || r < INT_MIN) {
        return -1;
    }
    return static_cast<int>(r);
}
