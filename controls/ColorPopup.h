// The colour grid that a CColorPicker opens below itself: an optional top box for the
// transparent colour, the 140 named colours in 14 columns, and a "More Colors..." box that opens
// the system colour dialog. It holds the mouse capture while it exists, reports the outcome to
// its picker and deletes itself when its window goes.
#pragma once

#include <afxcmn.h>
#include <afxdlgs.h>

class CColorPicker;

class CColorPopup : public CWnd {
public:
    // Indexes besides the cells 0..139.
    static constexpr int IDX_NONE = -1;
    static constexpr int IDX_MORE = -2;
    static constexpr int IDX_TRANSPARENT = -3;

    CColorPopup();

    // Opens the popup with its top-left corner at p (screen coordinates). FALSE when the window
    // could not be made; the object is then the caller's to delete.
    BOOL Create(CPoint p, COLORREF crColor, CColorPicker* pPicker, LPCTSTR lpszTransparentText,
                LPCTSTR lpszMoreText);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The rectangle of a cell or box in client coordinates; FALSE for any other index.
    BOOL GetBoxRect(int nIndex, LPRECT pRect) const;

    int m_nColors = 140;
    int m_nColumns = 14;
    int m_nRows = 10;
    int m_nBoxSize = 18;
    int m_nMargin = 0;
    int m_nCurrent = IDX_NONE;
    int m_nChosen = IDX_NONE;
    COLORREF m_crInitial = 0;
    COLORREF m_crCurrent = 0;
    CString m_strTransparentText;
    CString m_strMoreText;
    RECT m_rcTransparent = {};
    RECT m_rcMore = {};
    RECT m_rcWindow = {}; // screen coordinates
    CFont m_font;
    CPalette m_palette;
    CToolTipCtrl m_toolTip;
    CColorPicker* m_pPicker = nullptr;
    BOOL m_bDialogOpen = FALSE;

protected:
    afx_msg void OnNcDestroy();
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg BOOL OnQueryNewPalette();
    afx_msg void OnPaletteChanged(CWnd* pFocusWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);

    DECLARE_MESSAGE_MAP()

private:
    static LPCTSTR WindowClassName();
    void ArrangeWindow();
    void AddCellTips();
    void MarkInitialColor();
    void PaintBox(CDC* pDC, int nIndex);
    void PaintCell(CDC* pDC, int nIndex, BOOL bSelected);
    void PaintTransparentBox(CDC* pDC, BOOL bSelected);
    void PaintMoreBox(CDC* pDC, BOOL bSelected);
    void PaintBoxText(CDC* pDC, const RECT& rc, const CString& strText);
    void SelectIndex(int nIndex);
    // Where an arrow key leads from the current index.
    int KeyTarget(UINT nChar) const;
    void FinishSelection(BOOL bAccept);

    bool HasTopBox() const { return !m_strTransparentText.IsEmpty(); }
    bool HasBottomBox() const { return !m_strMoreText.IsEmpty(); }
    bool IsBox(int nIndex) const {
        return (nIndex == IDX_MORE && HasBottomBox()) || (nIndex == IDX_TRANSPARENT && HasTopBox());
    }
    bool IsCell(int nIndex) const { return nIndex >= 0 && nIndex < m_nColors; }
};
