// The named colours of the colour picker's grid.
#pragma once

#include <afx.h>

struct NAMEDCOLOR {
    COLORREF crColor;
    LPCTSTR szName;
};

constexpr int NAMED_COLOR_COUNT = 140;

// Index i is grid cell i: column i % 14, row i / 14.
extern const NAMEDCOLOR g_aNamedColors[NAMED_COLOR_COUNT];
