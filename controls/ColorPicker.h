// The colour buttons of the Style page: an owner-drawn push button that shows its colour as a
// swatch with a drop-down arrow, and opens the colour grid (CColorPopup) below itself on a click.
#pragma once

#include <afxdlgs.h>

#include "controls/VisualStyles.h"

// wParam is a COLORREF; lParam is 0 from the popup, the picker's control id to its parent.
// The current index of the popup changed: the colour it would give (forwarded to the parent).
#define UM_COLOR_CHANGED (WM_USER + 1001)
// To the parent: the popup was opened; the picker's colour.
#define UM_PICKER_OPENED (WM_USER + 1002)
// To the parent: the popup reported back; the resulting colour.
#define UM_PICKER_CLOSED (WM_USER + 1003)
// The selection ended with a colour (to the parent after UM_PICKER_CLOSED).
#define UM_COLOR_ACCEPTED (WM_USER + 1004)
// The selection was cancelled; the opening colour (to the parent after UM_PICKER_CLOSED).
#define UM_COLOR_CANCELLED (WM_USER + 1005)

// The value of the colour settings that may be transparent.
constexpr COLORREF CLR_PICKER_TRANSPARENT = 0xFF000000;

class CColorPicker : public CButton {
    DECLARE_DYNCREATE(CColorPicker)
public:
    CColorPicker();

    COLORREF GetColor() const;
    // Stores the colour and, when the button exists, redraws it at once.
    void SetColor(COLORREF crColor);
    // The text of the popup's top box, which stands for the transparent colour; null or empty
    // leaves the popup without that box.
    void SetTransparentText(LPCTSTR lpszText);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    COLORREF m_crColor;
    // From the click until the popup reports back; the button is drawn pressed meanwhile.
    BOOL m_bPopupOpen = FALSE;
    // The arrow's area, in client coordinates.
    RECT m_rcArrow = {};
    CString m_strTransparentText;
    CString m_strMoreText;
    CVisualStyles m_visualStyles;

protected:
    void PreSubclassWindow() override;
    // Sizes the button to one scroll-bar arrow high (the template's height does not count) and
    // places the arrow at its right end.
    void FitArrow();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClicked();
    afx_msg LRESULT OnColorChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnColorAccepted(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnColorCancelled(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    // The popup's outcome: the colour is stored, then the parent hears of it.
    void ReportBack(UINT message, COLORREF crColor);
    void TellParent(UINT message, COLORREF crColor);
    void DrawArrow(HDC hDC, BOOL bSelected, BOOL bDisabled);
};

// Moves a colour between cr and the picker nIDC, which DDX_Control has already attached.
void DDX_PickerColor(CDataExchange* pDX, int nIDC, COLORREF& cr);
