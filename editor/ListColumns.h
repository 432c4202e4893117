// Column widths of a report list that fit both the cells and the headings.
#pragma once

#include <afxcmn.h>

// Each column as wide as the wider of its content and its heading, and at least 10 pixels.
void AutoSizeListColumns(CListCtrl& list);
