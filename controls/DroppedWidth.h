// Drop-down lists as wide as their widest item, so that long names are not cut while the list is
// open; the box itself keeps its size.
#pragma once

#include <afxdlgs.h>

// The width the open list needs to show every item whole: the widest text in the box's font, with
// nTextIndent pixels before it (where an owner-drawn row starts its text), the list's frame and
// its scroll bar.
int DroppedWidthForItems(CComboBox& combo, int nTextIndent);
// Makes the open list that wide when the box is narrower.
void FitDroppedWidth(CComboBox& combo, int nTextIndent);
