// The menu's links as one list for the host: every entry at every depth, each before its
// children, numbered from 0.
#pragma once

#include "model/MenuItem.h"

// How many entries the list holds: all of them, at every depth.
int CountLinks(const CMenuItemArray& items);
// How many entries lie below pItem, at every depth.
int CountLinksBelow(const CMenuItem& item);
// The entry numbered nIndex, counting on from nCounter (the number of the entry before the
// first of items); nullptr when the list ends first. nCounter ends at the last number given.
CMenuItem* FindLink(CMenuItemArray& items, int nIndex, int& nCounter);
