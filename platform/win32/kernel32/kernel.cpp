// Small kernel32 and user32 helpers: text copies and comparisons, _wtoi, MulDiv.
#include <climits>

#include "afxmodule.h"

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
    CString x(a);
    return x.CompareNoCase(b);
}

int _wtoi(LPCWSTR str) {
    if (str == nullptr) {
        return 0;
    }
    while (*str == u' ' || (*str >= 0x09 && *str <= 0x0D)) {
        ++str;
    }
    bool negative = false;
    if (*str == u'+' || *str == u'-') {
        negative = *str == u'-';
        ++str;
    }
    long long value = 0;
    while (*str >= u'0' && *str <= u'9') {
        value = value * 10 + (*str - u'0');
        if (value > static_cast<long long>(INT_MAX) + 1) {
            value = static_cast<long long>(INT_MAX) + 1;
        }
        ++str;
    }
    if (negative) {
        value = -value;
    }
    if (value > INT_MAX) {
        return INT_MAX;
    }
    return static_cast<int>(value);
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
