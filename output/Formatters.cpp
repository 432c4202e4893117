// Formatting helpers shared by the page generators.
#include "output/Formatters.h"

#include <iterator>

namespace {

struct PixelSize {
    int nMaxPoints;
    LPCTSTR lpszPixels;
};

// Tested from the top; the first row whose upper bound holds gives the text.
const PixelSize kPixelSizes[] = {
    {6, u"8"},   {7, u"9.3"}, {8, u"11"},  {9, u"12"},  {10, u"13"}, {11, u"15"},
    {12, u"16"}, {14, u"19"}, {16, u"21"}, {18, u"24"}, {20, u"27"}, {22, u"29"},
    {24, u"32"}, {26, u"35"}, {28, u"37"}, {36, u"48"}, {48, u"64"}, {72, u"96"},
};

} // namespace

CString FormatInt(int n) {
    CString s;
    s.Format(_T("%d"), n);
    return s;
}

CString PointsToPixelText(int nPoints) {
    for (const PixelSize& size : kPixelSizes) {
        if (nPoints <= size.nMaxPoints) {
            return size.lpszPixels;
        }
    }
    return _T("12"); // sizes above the table fall back to the 9-point size
}

CString FormatColorHex(COLORREF clr) {
    CString s;
    s.Format(_T("#%02X%02X%02X"), GetRValue(clr), GetGValue(clr), GetBValue(clr));
    return s;
}

CString FormatColorRgba(COLORREF clr, int nPercent) {
    // The single-precision constant widened to double gives the alpha texts pages already carry.
    double alpha = nPercent * static_cast<double>(0.01f);
    CString s;
    s.Format(_T("rgba(%d,%d,%d,%0.2f)"), GetRValue(clr), GetGValue(clr), GetBValue(clr), alpha);
    return s;
}

CString EncodeText(LPCTSTR lpszText, BOOL bEncodeQuotes) {
    CString result;
    if (lpszText == nullptr) {
        return result;
    }
    const bool quotes = (bEncodeQuotes & 1) != 0;
    for (LPCTSTR p = lpszText; *p != 0; ++p) {
        TCHAR ch = *p;
        if (ch == _T('&')) {
            result += _T("&amp;");
        } else if (ch == _T('<')) {
            result += _T("&lt;");
        } else if (ch == _T('>')) {
            result += _T("&gt;");
        } else if (ch == _T('"') && quotes) {
            result += _T("&quot;");
        } else if (ch == _T('\'') && quotes) {
            result += _T("&apos;");
        } else if (ch < 0x80) {
            result += ch;
        } else {
            result.AppendFormat(_T("&#%lu;"), static_cast<unsigned int>(ch));
        }
    }
    return result;
}

CString ExtractField(LPCTSTR lpszText, int nIndex, TCHAR chSep) {
    if (lpszText == nullptr || nIndex < 0) {
        return {};
    }
    CString text(lpszText);
    int start = 0;
    for (int i = 0; i < nIndex; ++i) {
        int p = text.Find(chSep, start);
        if (p < 0) {
            return {};
        }
        start = p + 1;
    }
    int end = text.Find(chSep, start);
    return end < 0 ? text.Mid(start) : text.Mid(start, end - start);
}

void AddUnique(CStringArray& list, LPCTSTR lpszText) {
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        if (list[i] == lpszText) {
            return;
        }
    }
    list.Add(lpszText);
}

int ScaleTo96Dpi(int nLength, int nPixelsPerInch) {
    return nPixelsPerInch == 96 ? nLength : MulDiv(nLength, 96, nPixelsPerInch);
}

BOOL IsLocalFileLink(LPCTSTR lpszURL) {
    // Compared where it lies: every link of a large menu is asked about, more than once.
    static constexpr TCHAR kPrefix[] = u"file://";
    if (lpszURL == nullptr) {
        return FALSE;
    }
    for (size_t i = 0; i + 1 < std::size(kPrefix); ++i) {
        if (lpszURL[i] != kPrefix[i]) {
            return FALSE; // also where the link ends first, at its terminating zero
        }
    }
    return TRUE;
}
