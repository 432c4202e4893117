// Font sizes per host breakpoint: the map's value holds "|"-separated fields, the size first.
#include "output/Breakpoints.h"

#include "output/Formatters.h"

namespace {

// The stored font size of a breakpoint; false when the map has no entry for it.
bool LookupFontSize(const CMapStringToString& map, int nID, int& nSize) {
    CString value;
    if (!map.Lookup(FormatInt(nID), value)) {
        return false;
    }
    nSize = _wtoi(ExtractField(value, 0, _T('|')));
    return true;
}

} // namespace

void LoadBreakpointFontSize(const CMapStringToString& map, int nID, int& nFontSize) {
    LookupFontSize(map, nID, nFontSize);
}

void StoreBreakpointFontSize(CMapStringToString& map, int nID, int nFontSize) {
    map.SetAt(FormatInt(nID), FormatInt(nFontSize));
}

CString WriteBreakpointStylesheet(const CMapStringToString& map, int nID, int nDefaultFontSize) {
    int nSize = 0;
    if (!LookupFontSize(map, nID, nSize) || nSize == 0) {
        nSize = nDefaultFontSize;
    }
    CString css = _T(".$ID$ .nav, .$ID$ .navbar-text, .$ID$ .dropdown-menu\r\n");
    css += _T("{\r\n");
    css += _T("   font-size: ");
    css += PointsToPixelText(nSize);
    css += _T("px;\r\n");
    css += _T("}\r\n");
    return css;
}
