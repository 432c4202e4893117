// The entries a new menu starts with.
#pragma once

#include "model/MenuItem.h"

// Appends the default entries (six top-level entries, five of them with children) to items.
void AppendDefaultEntries(CMenuItemArray& items);
