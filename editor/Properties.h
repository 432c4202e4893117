// The menu's property sheet: the General page (the entries) and the Style page.
#pragma once

#include <afx.h>

#include "model/MenuItem.h"
#include "model/MenuStyle.h"

class CSiteStructure;

// Shows the sheet over hParent on copies of the style and the entries, and writes them back only
// when it ends with OK; returns whether it did. pSite gives the pages the host's site to link to.
BOOL EditMenuProperties(HWND hParent, CMenuStyle& style, CMenuItemArray& items,
                        CSiteStructure* pSite);
