// The design-time preview: a simplified picture of the published menu on the host's design
// surface, and the smallest size the menu's object can take there.
#pragma once

#include <afx.h>

#include "model/MenuItem.h"
#include "model/MenuStyle.h"

class CDC;

// Draws the menu into pRect on hDC; nItemHeight becomes the entry height measured there.
void DrawPreview(HDC hDC, const RECT* pRect, const CMenuStyle& style, const CMenuItemArray& items,
                 int& nItemHeight);
// The smallest size of the menu's object on the design surface: one entry high.
void MeasureMinimumSize(const CMenuStyle& style, int& nWidth, int& nHeight);
// The drop-down caret: a downward triangle 7 pixels wide whose top row is at y + 2.
void DrawCaret(CDC* pDC, int x, int y, COLORREF clr);
