// The icon list of the entry dialogs: a glyph in the "FontAwesome" font before each icon name.
#pragma once

#include <afxdlgs.h>

class CIconComboBox : public CComboBox {
public:
    CIconComboBox() = default;

    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    // Makes the selection field as high as that of hReference, another drop-down list, so that
    // both boxes are the same height on the screen.
    void MatchSelectionHeight(HWND hReference);

protected:
    // The dialog asks a fixed-height owner-drawn box for its rows' height as it creates it, before
    // the box is attached here: the rows get their height when it is attached.
    void PreSubclassWindow() override;
};

// Fills an icon list: "(None)" first, then the catalogue in its own order, so that item i >= 1
// is catalogue row i - 1; then selects lpszIcon by prefix, or "(None)" when nothing matches. The
// open list is made as wide as its widest name.
void FillIconList(CComboBox& combo, LPCTSTR lpszIcon);
