// The menu itself, as the layers see it: the style, the object's number, the entries, the measured
// entry height, and the font sizes per host breakpoint with the one whose size the style holds.
// All of it but the current breakpoint and the index of the entries is in the record.
#pragma once

#include <afx.h>

#include "model/MenuEntryIndex.h"
#include "model/MenuItem.h"
#include "model/MenuStyle.h"

struct CMenuModel : public CMenuStyle {
    int m_nID = 0;
    CMenuItemArray m_items;
    int m_nItemHeight = 46; // what Draw measures for the default menu, until it first runs
    int m_nCurrentBreakpoint = -1;
    CMapStringToString m_mapBreakpoints{10};
    CMenuEntryIndex m_entryIndex; // m_items by running number, for the host's link calls
};
