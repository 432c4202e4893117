// The icon list of the entry dialogs: a glyph in the "FontAwesome" font before each icon name.
#pragma once

#include <afxdlgs.h>

class CIconComboBox : public CComboBox {
public:
    CIconComboBox() = default;

    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
};

// Fills an icon list: "(None)" first, then the catalogue in its own order, so that item i >= 1
// is catalogue row i - 1; then selects lpszIcon by prefix, or "(None)" when nothing matches.
void FillIconList(CComboBox& combo, LPCTSTR lpszIcon);
