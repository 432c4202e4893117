// Font sizes per host breakpoint: the map's value holds "|"-separated fields, the size first.
#pragma once

#include <afx.h>

// Sets nFontSize to the size stored for breakpoint nID; leaves it when there is none.
void LoadBreakpointFontSize(const CMapStringToString& map, int nID, int& nFontSize);
// Stores nFontSize as the size of breakpoint nID.
void StoreBreakpointFontSize(CMapStringToString& map, int nID, int nFontSize);
// The stylesheet rule with the font size of breakpoint nID, or nDefaultFontSize when it has none.
CString WriteBreakpointStylesheet(const CMapStringToString& map, int nID, int nDefaultFontSize);
