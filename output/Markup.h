// The menu's page markup: Bootstrap-3 navbar markup scoped by "$ID$", which the host replaces.
#pragma once

#include <afx.h>

#include "model/MenuItem.h"
#include "model/MenuStyle.h"

// The markup of the menu with these entries; links to local files point to where the publish
// rules put them.
CString WriteMarkup(const CMenuStyle& style, const CMenuItemArray& items, CStringArray& rules);
// A link as the published page holds it: a local file's folder becomes the rules' sub-folder.
CString RealURL(CStringArray& rules, LPCTSTR lpszURL);
