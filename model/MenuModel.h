// The menu as its record holds it: the style, the object's number, the entries, the measured
// entry height and the font sizes per host breakpoint.
#pragma once

#include <afx.h>

#include "model/MenuItem.h"
#include "model/MenuStyle.h"

struct CMenuModel : public CMenuStyle {
    int m_nID = 0;
    CMenuItemArray m_items;
    int m_nItemHeight = 46; // what Draw measures for the default menu, until it first runs
    int m_nCurrentBreakpoint = -1;
    CMapStringToString m_mapBreakpoints{10};
};
