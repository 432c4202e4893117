/*
 * Lays out, paints and runs a grid of named colours in a window that draws itself without child
 * buttons. Create stores the opening colour and texts, makes the window and lets ArrangeWindow
 * work out the rectangles that painting, tips and mouse tests then share. Mouse moves and arrow
 * keys both lead to SelectIndex, which repaints two boxes and sends the picker a preview. A click,
 * a key or a switch to another application leads to FinishSelection, which sends the outcome and
 * destroys the window; OnNcDestroy then deletes the object.
 */
#include "controls/ColorPopup.h"

#include <algorithm>
#include <vector>

#include "controls/ColorPicker.h"
#include "controls/NamedColors.h"

BEGIN_MESSAGE_MAP(CColorPopup, CWnd)
ON_WM_NCDESTROY()
ON_WM_LBUTTONUP()
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_KEYDOWN()
ON_WM_QUERYNEWPALETTE()
ON_WM_PALETTECHANGED()
ON_WM_KILLFOCUS()
ON_WM_ACTIVATEAPP()
END_MESSAGE_MAP()

namespace {
// A COLORREF holds its bytes as blue, green, red, so this is red FC, green F1, blue C2, a pale
// yellow; the frame below is an orange.
constexpr COLORREF kSelectedFill = 0xC2F1FC;
constexpr COLORREF kSelectedFrame = 0x3695F2;
// The message font's structure without the padded border width, as older systems know it.
constexpr UINT kNonClientMetricsSize = 500;
// Cell values are taken from the popup's palette on palette devices.
constexpr COLORREF kPaletteRelative = 0x02000000;
} // namespace

CColorPopup::CColorPopup() = default;

// The class is registered on the first call only, and the result is kept, failure included. A
// class that already exists counts as success.
LPCTSTR CColorPopup::WindowClassName() {
    static const bool registered = [] {
        WNDCLASSW wc{};
        // CS_CLASSDC makes the windows of the class share one device context that keeps its
        // settings after release, so the paint methods put back the fonts, pens and brushes they
        // select.
        wc.style = CS_SAVEBITS | CS_CLASSDC | CS_HREDRAW | CS_VREDRAW;
        // The window procedure of the object takes over at creation.
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = u"TessalineColorPopup";
        return ::RegisterClassW(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    return registered ? u"TessalineColorPopup" : nullptr;
}

BOOL CColorPopup::Create(CPoint p, COLORREF crColor, CColorPicker* pPicker,
                         LPCTSTR lpszTransparentText, LPCTSTR lpszMoreText) {
    m_pPicker = pPicker;
    m_crInitial = m_crCurrent = crColor;
    m_strTransparentText = lpszTransparentText != nullptr ? lpszTransparentText : u"";
    m_strMoreText = lpszMoreText != nullptr ? lpszMoreText : u"";
    m_nColors = NAMED_COLOR_COUNT;
    m_nColumns = 14;
    // Rounds up, so a partly filled last row counts: 140 colours in 14 columns give (140 + 13) /
    // 14 = 10 rows.
    m_nRows = (m_nColors + m_nColumns - 1) / m_nColumns;
    m_nMargin = ::GetSystemMetrics(SM_CXEDGE);
    m_nBoxSize = 18;
    // PaintCell insets the swatch by the margin plus one pixel on each side, and at least 5 pixels
    // must remain. A margin of 2 leaves 12 of 18; a margin of 6 would leave 4, so the box grows to
    // 19.
    if (m_nBoxSize - 2 * m_nMargin - 2 < 5) {
        m_nBoxSize = 2 * m_nMargin + 7;
    }

    NONCLIENTMETRICSW ncm{};
    ncm.cbSize = kNonClientMetricsSize;
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, kNonClientMetricsSize, &ncm, 0);
    m_font.CreateFontIndirect(&ncm.lfMessageFont);

    // LOGPALETTE already contains one entry, so the buffer has room for one more than is filled.
    std::vector<BYTE> buffer(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * m_nColors);
    auto* pLogPalette = reinterpret_cast<LOGPALETTE*>(buffer.data());
    pLogPalette->palVersion = 0x300;
    pLogPalette->palNumEntries = static_cast<WORD>(m_nColors);
    for (int i = 0; i < m_nColors; ++i) {
        const COLORREF cr = g_aNamedColors[i].crColor;
        pLogPalette->palPalEntry[i] = {GetRValue(cr), GetGValue(cr), GetBValue(cr), 0};
    }
    m_palette.CreatePalette(pLogPalette);

    // The 100 by 100 size is provisional: ArrangeWindow needs an existing window to measure text
    // and read the starting position, then sets the real size.
    if (!CreateEx(0, WindowClassName(), u"", WS_POPUP | WS_VISIBLE, p.x, p.y, 100, 100,
                  pPicker->GetSafeHwnd(), nullptr)) {
        return FALSE;
    }
    // The layout must come before the tips, because AddCellTips registers the cell rectangles as
    // they are at that moment.
    ArrangeWindow();
    AddCellTips();
    MarkInitialColor();
    ::SetCapture(m_hWnd);
    return TRUE;
}

// Works out the size from the grid, then adds the optional boxes in order. With a margin of 2 and
// 18 pixel cells the grid alone takes 14 * 18 + 4 = 256 by 10 * 18 + 4 = 184.
void CColorPopup::ArrangeWindow() {
    const int m = m_nMargin;
    const int b = m_nBoxSize;
    int tw = 0;
    int bth = 0;
    if (HasTopBox() || HasBottomBox()) {
        CClientDC dc(this);
        CFont* pOldFont = dc.SelectObject(&m_font);
        const CSize top = dc.GetTextExtent(m_strTransparentText);
        const CSize more = dc.GetTextExtent(m_strMoreText);
        dc.SelectObject(pOldFont);
        // Covers the wider of both texts, so the two boxes end at the same right edge even when
        // only one text is long.
        tw = std::max(top.cx, more.cx) + 2 * m;
        bth = std::max(top.cy, more.cy) + 4 * m + 2;
    }

    CRect rcStart;
    GetWindowRect(&rcStart);
    m_nColumns = 14;
    m_nRows = 10;
    CRect rc(rcStart.left, rcStart.top, rcStart.left + m_nColumns * b + 2 * m,
             rcStart.top + m_nRows * b + 2 * m);
    if (HasTopBox()) {
        rc.right = rc.left + std::max(static_cast<int>(rc.Width()), tw);
        m_rcTransparent = {m, m, rc.Width() - m, bth + 2 * m};
        rc.bottom += bth + 3 * m;
    }
    if (HasBottomBox()) {
        rc.right = rc.left + std::max(static_cast<int>(rc.Width()), tw);
        // The top is the height reached so far, so this has to follow the top box's addition. With
        // a margin of 2 and bth of 23, the top box raises 184 to 213, and this box runs from 213
        // to 238.
        m_rcMore = {m, rc.Height(), rc.Width() - m, rc.Height() + m + bth};
        rc.bottom += bth + 3 * m;
    }

    // Kept on the monitor the popup opens on, not only the primary screen.
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    ::GetMonitorInfoW(::MonitorFromPoint(rcStart.TopLeft(), MONITOR_DEFAULTTONEAREST), &mi);
    const RECT& rcWork = mi.rcWork;
    // The right edge is corrected before the left, so a popup wider than the work area keeps its
    // left side visible.
    if (rc.right > rcWork.right) {
        rc.OffsetRect(rcWork.right - rc.right, 0);
    }
    if (rc.left < rcWork.left) {
        rc.OffsetRect(rcWork.left - rc.left, 0);
    }
    if (rc.bottom > rcWork.bottom) {
        CRect rcPicker;
        m_pPicker->GetWindowRect(&rcPicker);
        // Moves the popup above the picker if it started at the picker's lower edge: from top
        // 1000, with heights 242 and 22, it goes to 736 and ends at 978, the picker's top.
        rc.OffsetRect(0, -(rc.Height() + rcPicker.Height()));
    }
    // Kept in screen coordinates for OnLButtonUp, which tells clicks inside from clicks outside by
    // it.
    m_rcWindow = rc;
    MoveWindow(&m_rcWindow);
}

// Cells are numbered row by row. With a margin of 2, 18 pixel cells and no top box, index 17 is
// column 3 of row 1, at left 56 and top 20. An index that is neither cell nor box leaves pRect
// untouched.
BOOL CColorPopup::GetBoxRect(int nIndex, LPRECT pRect) const {
    if (nIndex == IDX_MORE) {
        *pRect = m_rcMore;
        return TRUE;
    }
    if (nIndex == IDX_TRANSPARENT) {
        *pRect = m_rcTransparent;
        return TRUE;
    }
    if (!IsCell(nIndex)) {
        return FALSE;
    }
    const int b = m_nBoxSize;
    const int nLeft = (nIndex % m_nColumns) * b + m_nMargin;
    int nTop = (nIndex / m_nColumns) * b + m_nMargin;
    if (HasTopBox()) {
        nTop += (m_rcTransparent.bottom - m_rcTransparent.top) + m_nMargin;
    }
    *pRect = {nLeft, nTop, nLeft + b, nTop + b};
    return TRUE;
}

void CColorPopup::AddCellTips() {
    m_toolTip.Create(this);
    for (int i = 0; i < m_nColors; ++i) {
        CRect rc;
        GetBoxRect(i, &rc);
        m_toolTip.AddTool(this, g_aNamedColors[i].szName, &rc, 1);
    }
}

// Sets the mark that stays highlighted while the selection moves. The first match wins if two
// names share a colour, and a colour outside the grid marks the bottom box when there is one.
void CColorPopup::MarkInitialColor() {
    if (m_crInitial == CLR_PICKER_TRANSPARENT && HasTopBox()) {
        m_nChosen = IDX_TRANSPARENT;
        return;
    }
    for (int i = 0; i < m_nColors; ++i) {
        if (g_aNamedColors[i].crColor == m_crInitial) {
            m_nChosen = i;
            return;
        }
    }
    m_nChosen = HasBottomBox() ? IDX_MORE : IDX_NONE;
}

BOOL CColorPopup::PreTranslateMessage(MSG* pMsg) {
    // The tip control learns of mouse movement only through the messages handed to it here.
    m_toolTip.RelayEvent(pMsg);
    // Capture lost to another window, or released by the button that opened the popup, comes
    // back: a click anywhere must still end the popup.
    if (::GetCapture() != m_hWnd) {
        ::SetCapture(m_hWnd);
    }
    return CWnd::PreTranslateMessage(pMsg);
}

// ---- Painting

void CColorPopup::OnPaint() {
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CDC memDC;
    memDC.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    // Made from the window's context, because a fresh memory context holds a monochrome bitmap and
    // would give a bitmap without colours.
    bitmap.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height());
    CBitmap* pOldBitmap = memDC.SelectObject(&bitmap);

    memDC.FillSolidRect(&rc, ::GetSysColor(COLOR_WINDOW));
    if (HasTopBox()) {
        PaintBox(&memDC, IDX_TRANSPARENT);
    }
    for (int i = 0; i < m_nColors; ++i) {
        PaintBox(&memDC, i);
    }
    if (HasBottomBox()) {
        PaintBox(&memDC, IDX_MORE);
    }
    const COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    // Drawn after the boxes so that none of them covers the frame.
    memDC.Draw3dRect(&rc, clrShadow, clrShadow);

    dc.BitBlt(0, 0, rc.Width(), rc.Height(), &memDC, 0, 0, SRCCOPY);
    // The bitmap must leave the context before its destructor runs, since GDI does not delete a
    // selected bitmap.
    memDC.SelectObject(pOldBitmap);
}

// IDX_NONE and the index of an absent box paint nothing, so SelectIndex can pass its new index
// unchecked.
void CColorPopup::PaintBox(CDC* pDC, int nIndex) {
    const BOOL bSelected = nIndex == m_nCurrent || nIndex == m_nChosen;
    if (IsCell(nIndex)) {
        PaintCell(pDC, nIndex, bSelected);
    } else if (nIndex == IDX_TRANSPARENT && HasTopBox()) {
        PaintTransparentBox(pDC, bSelected);
    } else if (nIndex == IDX_MORE && HasBottomBox()) {
        PaintMoreBox(pDC, bSelected);
    }
}

namespace {
void FillSelectable(CDC* pDC, const CRect& rc, BOOL bSelected) {
    pDC->FillSolidRect(&rc, bSelected ? kSelectedFill : ::GetSysColor(COLOR_WINDOW));
}
void FrameSelected(CDC* pDC, const CRect& rc) {
    pDC->Draw3dRect(&rc, kSelectedFrame, kSelectedFrame);
}
} // namespace

void CColorPopup::PaintCell(CDC* pDC, int nIndex, BOOL bSelected) {
    HPALETTE hOldPalette = nullptr;
    if (pDC->GetDeviceCaps(RASTERCAPS) & RC_PALETTE) {
        hOldPalette = ::SelectPalette(pDC->GetSafeHdc(), m_palette, FALSE);
        ::RealizePalette(pDC->GetSafeHdc());
    }
    CRect rc;
    GetBoxRect(nIndex, &rc);
    FillSelectable(pDC, rc, bSelected);
    if (bSelected) {
        FrameSelected(pDC, rc);
    }
    rc.DeflateRect(m_nMargin + 1, m_nMargin + 1);
    CBrush brush(kPaletteRelative | g_aNamedColors[nIndex].crColor);
    CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->Rectangle(&rc);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
    // A null handle means that no palette was selected above, so there is nothing to put back.
    if (hOldPalette != nullptr) {
        ::SelectPalette(pDC->GetSafeHdc(), hOldPalette, FALSE);
    }
}

void CColorPopup::PaintTransparentBox(CDC* pDC, BOOL bSelected) {
    CRect rc = m_rcTransparent;
    pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_WINDOW));
    rc.DeflateRect(1, 1);
    FillSelectable(pDC, rc, bSelected);
    CRect rcOutline = rc;
    rcOutline.DeflateRect(2 * m_nMargin, 2 * m_nMargin);
    CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    CPen* pOldPen = pDC->SelectObject(&pen);
    // Rectangle fills its inside with the current brush; the hollow one keeps the selection fill
    // beneath the outline.
    CGdiObject* pOldBrush = pDC->SelectStockObject(HOLLOW_BRUSH);
    pDC->Rectangle(&rcOutline);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
    if (bSelected) {
        FrameSelected(pDC, rc);
    }
    PaintBoxText(pDC, m_rcTransparent, m_strTransparentText);
}

void CColorPopup::PaintMoreBox(CDC* pDC, BOOL bSelected) {
    CRect rc = m_rcMore;
    // The top strip is left for the two-tone separator line, so the highlight starts below it, 4
    // pixels down with a margin of 2.
    rc.top += 2 * m_nMargin;
    pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_WINDOW));
    const int nLeft = m_rcMore.left + 2 * m_nMargin;
    const int nWidth = m_rcMore.right - 2 * m_nMargin - nLeft;
    pDC->FillSolidRect(nLeft, m_rcMore.top, nWidth, 1, ::GetSysColor(COLOR_BTNSHADOW));
    pDC->FillSolidRect(nLeft, m_rcMore.top + 1, nWidth, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    rc.DeflateRect(1, 1);
    FillSelectable(pDC, rc, bSelected);
    if (bSelected) {
        FrameSelected(pDC, rc);
    }
    PaintBoxText(pDC, rc, m_strMoreText);
}

void CColorPopup::PaintBoxText(CDC* pDC, const RECT& rc, const CString& strText) {
    CRect rcText = rc;
    CFont* pOldFont = pDC->SelectObject(&m_font);
    // Without this the text would be drawn on blocks of the background colour over the selection
    // fill.
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(strText, &rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
}

// ---- Selection

void CColorPopup::SelectIndex(int nIndex) {
    CClientDC dc(this);
    if (IsCell(m_nCurrent) || IsBox(m_nCurrent)) {
        const int nOld = m_nCurrent;
        // Cleared before the repaint, because PaintBox reads m_nCurrent to decide on the
        // highlight; the old box would otherwise stay lit. One that is also m_nChosen keeps its
        // highlight.
        m_nCurrent = IDX_NONE;
        PaintBox(&dc, nOld);
    }
    m_nCurrent = nIndex;
    PaintBox(&dc, m_nCurrent);

    if (m_nCurrent == IDX_MORE) {
        // This box has no colour until the dialog has run, so the preview returns to the opening
        // colour.
        m_pPicker->SendMessage(UM_COLOR_CHANGED, m_crInitial, 0);
    } else if (m_nCurrent == IDX_TRANSPARENT) {
        m_crCurrent = CLR_PICKER_TRANSPARENT;
        m_pPicker->SendMessage(UM_COLOR_CHANGED, m_crCurrent, 0);
    } else if (IsCell(m_nCurrent)) {
        m_crCurrent = g_aNamedColors[m_nCurrent].crColor;
        m_pPicker->SendMessage(UM_COLOR_CHANGED, m_crCurrent, 0);
    }
}

void CColorPopup::OnMouseMove(UINT, CPoint point) {
    const int m = m_nMargin;
    const int b = m_nBoxSize;
    CPoint pt(point.x - m, point.y - m);
    int nTarget = IDX_NONE;
    if (HasBottomBox() && ::PtInRect(&m_rcMore, pt)) {
        nTarget = IDX_MORE;
    } else if (HasTopBox() && ::PtInRect(&m_rcTransparent, pt)) {
        nTarget = IDX_TRANSPARENT;
    } else {
        int y = pt.y;
        if (HasTopBox()) {
            y -= m_rcTransparent.bottom - m_rcTransparent.top;
        }
        const int nColumn = pt.x / b;
        const int nRow = y / b;
        const int nCell = nRow * m_nColumns + nColumn;
        // The capture also delivers points outside the window. The column needs its own test:
        // column 14 of row 0 would otherwise give index 14, the first cell of the next row.
        // Outside the grid the last selection stays.
        if (nRow < 0 || nRow >= m_nRows || nColumn < 0 || nColumn >= m_nColumns ||
            nCell >= m_nColors) {
            return;
        }
        nTarget = nCell;
    }
    // Moves within one box cause neither a repaint nor another message to the picker.
    if (nTarget != m_nCurrent) {
        SelectIndex(nTarget);
    }
}

// Only computes the target; SelectIndex applies it. The grid and the existing boxes form a ring,
// so a move past either end comes round at the other. The default branches stand for the remaining
// arrow keys, so callers must pass no other key.
int CColorPopup::KeyTarget(UINT nChar) const {
    const int nFirst = 0;
    const int nLast = m_nColors - 1;
    const bool bTop = HasTopBox();
    const bool bBottom = HasBottomBox();
    // Where a move out of the grid lands: the first box of the list that exists, else the cell.
    auto boxOr = [&](int nFirstBox, int nSecondBox, int nCell) {
        for (int nBox : {nFirstBox, nSecondBox}) {
            if (IsBox(nBox)) {
                return nBox;
            }
        }
        return nCell;
    };
    constexpr int kNoBox = IDX_NONE;

    if (m_nCurrent == IDX_TRANSPARENT && bTop) {
        switch (nChar) {
        case VK_DOWN:
        case VK_RIGHT:
            return nFirst;
        default: // up, left
            return boxOr(IDX_MORE, kNoBox, nLast);
        }
    }
    if (m_nCurrent == IDX_MORE && bBottom) {
        switch (nChar) {
        case VK_DOWN:
        case VK_RIGHT:
            return boxOr(IDX_TRANSPARENT, kNoBox, nFirst);
        default:
            return nLast;
        }
    }
    // A cell, or nothing (row and column -1).
    const int nRow = IsCell(m_nCurrent) ? m_nCurrent / m_nColumns : -1;
    const int nColumn = IsCell(m_nCurrent) ? m_nCurrent % m_nColumns : -1;
    switch (nChar) {
    case VK_DOWN: {
        // From 125 this gives 139, still a cell; from 126 it gives 140, which leaves the grid.
        // With nothing selected it gives -1, which also goes to a box or the first cell.
        const int nCell = (nRow + 1) * m_nColumns + nColumn;
        return IsCell(nCell) && nColumn >= 0 ? nCell : boxOr(IDX_MORE, IDX_TRANSPARENT, nFirst);
    }
    case VK_UP:
        if (nRow > 0) {
            return (nRow - 1) * m_nColumns + nColumn;
        }
        return boxOr(IDX_TRANSPARENT, IDX_MORE, nLast);
    case VK_RIGHT: {
        // Runs on across row ends, from 13 to 14, and leaves the grid only after the last cell.
        const int nCell = IsCell(m_nCurrent) ? m_nCurrent + 1 : IDX_NONE;
        return IsCell(nCell) ? nCell : boxOr(IDX_MORE, IDX_TRANSPARENT, nFirst);
    }
    default: // left
        if (IsCell(m_nCurrent) && m_nCurrent > 0) {
            return m_nCurrent - 1;
        }
        return boxOr(IDX_TRANSPARENT, IDX_MORE, nLast);
    }
}

void CColorPopup::OnKeyDown(UINT nChar, UINT, UINT) {
    switch (nChar) {
    case VK_DOWN:
    case VK_UP:
    case VK_RIGHT:
    case VK_LEFT:
        SelectIndex(KeyTarget(nChar));
        Default();
        return;
    case VK_RETURN:
    case VK_SPACE:
        // The object may be deleted when this returns, so the handler leaves without calling
        // Default or touching a member.
        FinishSelection(TRUE);
        return;
    case VK_ESCAPE:
        m_crCurrent = m_crInitial;
        FinishSelection(FALSE);
        return;
    default:
        Default();
    }
}

void CColorPopup::OnLButtonUp(UINT, CPoint point) {
    ClientToScreen(&point);
    // Inside the window the last selection is accepted, wherever the button was released; if
    // nothing was selected, that is the opening colour. Outside, it is cancelled.
    FinishSelection(::PtInRect(&m_rcWindow, point));
}

// ---- Ending

void CColorPopup::FinishSelection(BOOL bAccept) {
    ::ReleaseCapture();
    if (bAccept && m_nCurrent == IDX_MORE) {
        // While the dialog runs, OnActivateApp can call this method again. The flag stops that
        // inner call from destroying the window, and with it this object, beneath DoModal.
        m_bDialogOpen = TRUE;
        CColorDialog dlg(m_crInitial, CC_FULLOPEN | CC_ANYCOLOR, this);
        if (dlg.DoModal() == IDOK) {
            m_crCurrent = dlg.GetColor();
        } else {
            bAccept = FALSE;
        }
        m_bDialogOpen = FALSE;
    }
    if (!bAccept) {
        m_crCurrent = m_crInitial;
    }
    // Sent before the window goes, as the picker pointer and the colour are members of the object
    // that DestroyWindow deletes.
    m_pPicker->SendMessage(bAccept ? UM_COLOR_ACCEPTED : UM_COLOR_CANCELLED, m_crCurrent, 0);
    if (!m_bDialogOpen) {
        DestroyWindow();
    }
}

// ---- Other messages

BOOL CColorPopup::OnQueryNewPalette() {
    Invalidate();
    return static_cast<BOOL>(Default());
}

void CColorPopup::OnPaletteChanged(CWnd* pFocusWnd) {
    Default();
    // A palette change caused by this window itself is ignored, as repainting for it could set off
    // the next change.
    if (pFocusWnd == nullptr || pFocusWnd->GetSafeHwnd() != m_hWnd) {
        Invalidate();
    }
}

void CColorPopup::OnKillFocus(CWnd*) {
    Default();
    ::ReleaseCapture();
}

void CColorPopup::OnActivateApp(BOOL bActive, DWORD) {
    // Default has to run first, since FinishSelection may delete the object.
    Default();
    if (!bActive) {
        FinishSelection(FALSE);
    }
}

void CColorPopup::OnNcDestroy() {
    CWnd::OnNcDestroy();
    // The base class has detached the window handle by now. The object must therefore come from
    // new, and no pointer to it may be used after its window is destroyed.
    delete this;
}
