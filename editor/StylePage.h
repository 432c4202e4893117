// The sheet's second page: every style setting. Its members travel in and out of the sheet;
// the controls that show them come with the page's own layout.
#pragma once

#include <afxdlgs.h>

class CStylePage : public CPropertyPage {
    DECLARE_DYNCREATE(CStylePage)
public:
    CStylePage();

    CString m_strFontName;
    int m_nFontSize = 0;
    int m_nReserved1 = 0;
    int m_nFontStyle = 0;
    int m_nTextAlign = 0;
    int m_nTogglePosition = 0;
    CString m_strTitle;
    int m_nMaxHeight = 0;
    int m_nIconSize = 0;
    int m_bFullWidth = 0;
    int m_nArrowOffset = 0;
    int m_nIconOffset = 0;
    int m_nBorderRadius = 0;
    int m_nDropdownBorderRadius = 0;
    int m_nMode = 0;
    int m_bFixedPosition = 0;
    COLORREF m_clrBackground = 0;
    COLORREF m_clrBackgroundHover = 0;
    COLORREF m_clrBackgroundActive = 0;
    COLORREF m_clrText = 0;
    COLORREF m_clrTextHover = 0;
    COLORREF m_clrTextActive = 0;
    COLORREF m_clrBorder = 0;
    COLORREF m_clrBorderHover = 0;
    COLORREF m_clrBorderActive = 0;
    COLORREF m_clrDropdownBackground = 0;
    COLORREF m_clrDropdownBackgroundHover = 0;
    COLORREF m_clrDropdownText = 0;
    COLORREF m_clrDropdownTextHover = 0;
    COLORREF m_clrDropdownBorder = 0;
    COLORREF m_clrDropdownShadow = 0;
    int m_nBreakpoint = 0;
    int m_nPaddingTop = 0;
    int m_nPaddingRight = 0;
    int m_nPaddingBottom = 0;
    int m_nPaddingLeft = 0;
    int m_nDropdownPaddingTop = 0;
    int m_nDropdownPaddingRight = 0;
    int m_nDropdownPaddingBottom = 0;
    int m_nDropdownPaddingLeft = 0;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
