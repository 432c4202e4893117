// The sheet's second page: every style setting of the menu. The sheet copies the settings into
// the value members before it opens and back after OK; the page only moves them between its
// members and its controls.
#pragma once

#include <afxcmn.h>
#include <afxdlgs.h>

#include "controls/ColorPicker.h"
#include "controls/FontComboBox.h"

class CStylePage : public CPropertyPage {
    DECLARE_DYNCREATE(CStylePage)
public:
    CStylePage();
    ~CStylePage() override;

    CString m_strFontName;
    int m_nFontSize = 0;
    int m_nReserved1 = 0; // no control shows it; it travels through unchanged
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

    CFontComboBox m_comboFont;
    CComboBox m_comboSize;

    CColorPicker m_btnBackground;
    CColorPicker m_btnBackgroundHover;
    CColorPicker m_btnBackgroundActive;
    CColorPicker m_btnText;
    CColorPicker m_btnTextHover;
    CColorPicker m_btnTextActive;
    CColorPicker m_btnBorder;
    CColorPicker m_btnBorderHover;
    CColorPicker m_btnBorderActive;
    CColorPicker m_btnDropdownBackground;
    CColorPicker m_btnDropdownBackgroundHover;
    CColorPicker m_btnDropdownText;
    CColorPicker m_btnDropdownTextHover;
    CColorPicker m_btnDropdownBorder;
    CColorPicker m_btnDropdownShadow;

    CSpinButtonCtrl m_spinIconSize;
    CSpinButtonCtrl m_spinIconOffset;
    CSpinButtonCtrl m_spinMaxHeight;
    CSpinButtonCtrl m_spinPaddingLeft;
    CSpinButtonCtrl m_spinPaddingRight;
    CSpinButtonCtrl m_spinPaddingTop;
    CSpinButtonCtrl m_spinPaddingBottom;
    CSpinButtonCtrl m_spinArrowOffset;
    CSpinButtonCtrl m_spinBorderRadius;
    CSpinButtonCtrl m_spinDropdownPaddingLeft;
    CSpinButtonCtrl m_spinDropdownPaddingRight;
    CSpinButtonCtrl m_spinDropdownPaddingTop;
    CSpinButtonCtrl m_spinDropdownPaddingBottom;
    CSpinButtonCtrl m_spinDropdownBorderRadius;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    // The font name and size change only when the user picks an item, so that a stored font
    // that is not installed, or a size that is not offered, survives the page.
    afx_msg void OnSelChangeFont();
    afx_msg void OnSelChangeSize();

    DECLARE_MESSAGE_MAP()
};
