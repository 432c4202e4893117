// Formatting helpers shared by the page generators: numbers, font sizes, colours, HTML-safe text,
// separated fields and a de-duplicating list append. All are pure functions of their arguments.
#pragma once

#include <climits>

#include <afx.h>

// "%d": a minus sign for negative values, no leading zeros, no grouping.
CString FormatInt(int n);
// A font size in points as the pixel size text the stylesheet writes ("13" for 10, "9.3" for 7).
CString PointsToPixelText(int nPoints);
// "#RRGGBB", red first, upper-case digits; the top byte is ignored.
CString FormatColorHex(COLORREF clr);
// "rgba(r,g,b,a)" with the alpha nPercent / 100 written with two decimals.
CString FormatColorRgba(COLORREF clr, int nPercent);
// Escapes &, < and > (and, when the low bit of bEncodeQuotes is set, " and '); every code unit
// from 0x80 up becomes a decimal character reference.
CString EncodeText(LPCTSTR lpszText, BOOL bEncodeQuotes);
// Field nIndex (from 0) of the text split at every chSep; empty when there are fewer fields.
CString ExtractField(LPCTSTR lpszText, int nIndex, TCHAR chSep);
// Appends the text unless the list already holds an exactly equal element.
void AddUnique(CStringArray& list, LPCTSTR lpszText);
// A screen length measured at nPixelsPerInch converted to 96 dots per inch, rounded.
int ScaleTo96Dpi(int nLength, int nPixelsPerInch);

// A link to a local file: "file://" followed by its path.
BOOL IsLocalFileLink(LPCTSTR lpszURL);

// A sum or product of stored settings, computed in 64 bits, brought back into int's range: the
// settings hold any int, and their arithmetic must not wrap around.
constexpr int SaturateInt(long long n) {
    return n < INT_MIN ? INT_MIN : n > INT_MAX ? INT_MAX : static_cast<int>(n);
}
