// Font sizes per host breakpoint: the map's value holds "|"-separated fields, the size first.
#include "core/OrlenthExtension.h"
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

void COrlenthExtension::LoadBreakpointData(int nID, int) {
    m_nCurrentBreakpoint = nID;
    LookupFontSize(m_mapBreakpoints, nID, m_nFontSize);
}

void COrlenthExtension::StoreBreakpointData() {
    m_mapBreakpoints.SetAt(FormatInt(m_nCurrentBreakpoint), FormatInt(m_nFontSize));
}

CString COrlenthExtension::GetBreakPointCSS(int, int, int nID, int) {
    int nSize = 0;
    if (!LookupFontSize(m_mapBreakpoints, nID, nSize) || nSize == 0) {
        nSize = m_nFontSize;
    }
    CString css = _T(".$ID$ .nav, .$ID$ .navbar-text, .$ID$ .dropdown-menu\r\n");
    css += _T("{\r\n");
    css += _T("   font-size: ");
    css += PointsToPixelText(nSize);
    css += _T("px;\r\n");
    css += _T("}\r\n");
    return css;
}
