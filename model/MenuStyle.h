// The menu's style settings with their defaults: what the Style page edits, what the stylesheet
// and the preview are made from. The object, the page and a freshly loaded record hold one each.
#pragma once

#include <afx.h>

// The colour pickers store this instead of a COLORREF for "transparent".
constexpr COLORREF CLR_TRANSPARENT_VALUE = 0xFF000000;
// A drop-down shadow colour of this value writes no shadow.
constexpr COLORREF CLR_SHADOW_OFF = 0xFEFEFE;

struct CMenuStyle {
    CString m_strFontName = u"Arial";
    int m_nFontSize = 10;
    int m_nReserved1 = 10; // no control shows it; it travels through unchanged
    int m_nReserved2 = 2;
    int m_nFontStyle = 0;
    int m_nTextAlign = 0;
    int m_nTogglePosition = 0;
    int m_nBorderWidth = 1;
    CString m_strTitle = u"Menu";
    int m_nMaxHeight = 340;
    int m_nIconSize = 16;
    int m_bFullWidth = 1;
    int m_nArrowOffset = 4;
    int m_nIconOffset = 0;
    int m_nItemSpacing = 0;
    int m_nBorderRadius = 0;
    int m_nDropdownBorderRadius = 0;
    int m_nMode = 1;
    int m_bFixedPosition = 1;
    COLORREF m_clrText = 0x777777;
    COLORREF m_clrTextHover = 0xFFFFFF;
    COLORREF m_clrTextActive = 0xFFFFFF;
    COLORREF m_clrBackground = 0x222222;
    COLORREF m_clrBackgroundHover = 0x222222;
    COLORREF m_clrBackgroundActive = 0x080808;
    COLORREF m_clrBorder = 0xE5E5E5;
    COLORREF m_clrBorderHover = 0xE5E5E5;
    COLORREF m_clrBorderActive = 0xE5E5E5;
    COLORREF m_clrDropdownText = 0x777777;
    COLORREF m_clrDropdownBackground = 0x222222;
    COLORREF m_clrDropdownTextHover = 0xFFFFFF;
    COLORREF m_clrDropdownBackgroundHover = 0x222222;
    COLORREF m_clrDropdownBorder = 0xFFFFFF;
    COLORREF m_clrDropdownShadow = 0x000000;
    int m_nBreakpoint = 480;
    int m_nPaddingBottom = 15;
    int m_nPaddingLeft = 15;
    int m_nPaddingRight = 15;
    int m_nPaddingTop = 15;
    int m_nDropdownPaddingBottom = 3;
    int m_nDropdownPaddingLeft = 20;
    int m_nDropdownPaddingRight = 20;
    int m_nDropdownPaddingTop = 3;
};
