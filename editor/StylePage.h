// The sheet's second page: every style setting of the menu. The sheet copies the menu's style
// into the page before it opens and back after OK; the page only moves the settings between
// itself and its controls.
#pragma once

#include <afxcmn.h>
#include <afxdlgs.h>

#include "controls/ColorPicker.h"
#include "controls/FontComboBox.h"
#include "model/MenuStyle.h"

class CStylePage : public CPropertyPage, public CMenuStyle {
    DECLARE_DYNCREATE(CStylePage)
public:
    CStylePage();
    ~CStylePage() override;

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
