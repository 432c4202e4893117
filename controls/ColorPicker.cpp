/*
 * Shows a colour as a swatch with a drop-down arrow on an owner-drawn button, and opens a
 * CColorPopup below it on a click. The popup reports to the button by messages, which the button
 * passes on to its own parent with its control ID. A change of colour is only relayed; the stored
 * colour is replaced when the popup reports acceptance or cancellation. The open flag links the
 * two halves: it is set by the click, cleared by the report, and read by the drawing code to keep
 * the arrow pressed.
 */
#include "controls/ColorPicker.h"

#include <algorithm>

#include "controls/ColorPopup.h"

IMPLEMENT_DYNCREATE(CColorPicker, CButton)

BEGIN_MESSAGE_MAP(CColorPicker, CButton)
ON_CONTROL_REFLECT(BN_CLICKED, &CColorPicker::OnClicked)
ON_WM_CREATE()
ON_MESSAGE(UM_COLOR_CHANGED, &CColorPicker::OnColorChanged)
ON_MESSAGE(UM_COLOR_ACCEPTED, &CColorPicker::OnColorAccepted)
ON_MESSAGE(UM_COLOR_CANCELLED, &CColorPicker::OnColorCancelled)
END_MESSAGE_MAP()

namespace {
// The combo box's drop-down button, in its normal and pressed looks.
constexpr int kDropDownButtonPart = 1;
constexpr int kDropDownNormal = 1;
constexpr int kDropDownPressed = 3;
} // namespace

CColorPicker::CColorPicker()
    : m_crColor(::GetSysColor(COLOR_BTNFACE)), m_strMoreText(u"More Colors...") {}

COLORREF CColorPicker::GetColor() const {
    return m_crColor;
}

// Works before the window exists, when it only stores the colour. With a window it repaints before
// returning, so state that DrawItem reads must be set before this call.
void CColorPicker::SetColor(COLORREF crColor) {
    m_crColor = crColor;
    if (::IsWindow(m_hWnd)) {
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
}

// Null counts as an empty text. The text is handed over when a popup is created, so it takes
// effect at the next click.
void CColorPicker::SetTransparentText(LPCTSTR lpszText) {
    m_strTransparentText = lpszText != nullptr ? lpszText : u"";
}

void CColorPicker::PreSubclassWindow() {
    // Without the owner-draw style the button would paint itself and DrawItem would not be called.
    ModifyStyle(0, BS_OWNERDRAW);
    CButton::PreSubclassWindow();
    FitArrow();
}

int CColorPicker::OnCreate(LPCREATESTRUCT) {
    // The button class handles WM_CREATE first; -1 means that it refused, and passing it on makes
    // the creation fail.
    if (Default() == -1) {
        return -1;
    }
    FitArrow();
    return 0;
}

// Sizes the control around a square arrow. With 2-pixel edges and 17-pixel scroll thumbs, s is 17,
// the height becomes 21 and the width at least 38; a client area 120 wide puts the arrow at 101 to
// 118 across and 2 to 19 down.
void CColorPicker::FitArrow() {
    const int cxEdge = ::GetSystemMetrics(SM_CXEDGE);
    const int cyEdge = ::GetSystemMetrics(SM_CYEDGE);
    const int s = std::max(std::max(::GetSystemMetrics(SM_CXHTHUMB), 5 * cxEdge),
                           std::max(::GetSystemMetrics(SM_CYVTHUMB), 5 * cyEdge));
    CRect rc;
    GetWindowRect(&rc);
    // GetWindowRect gives screen coordinates, but MoveWindow places a child relative to its
    // parent's client area.
    if (HWND hParent = ::GetParent(m_hWnd)) {
        ::MapWindowPoints(nullptr, hParent, reinterpret_cast<LPPOINT>(&rc), 2);
    }
    const int nWidth = std::max(static_cast<int>(rc.Width()), 2 * (s + cxEdge));
    MoveWindow(rc.left, rc.top, nWidth, s + 2 * cyEdge);
    GetClientRect(&rc);
    m_rcArrow = {rc.right - s - cxEdge, rc.top + cyEdge, rc.right - cxEdge, rc.bottom - cyEdge};
}

void CColorPicker::DrawArrow(HDC hDC, BOOL bSelected, BOOL bDisabled) {
    if (m_visualStyles.AppThemed()) {
        CWnd* pMainWnd = AfxGetMainWnd();
        if (m_visualStyles.OpenTheme(pMainWnd ? pMainWnd->GetSafeHwnd() : nullptr, u"COMBOBOX")) {
            m_visualStyles.DrawBackground(hDC, kDropDownButtonPart,
                                          bSelected ? kDropDownPressed : kDropDownNormal,
                                          &m_rcArrow, &m_rcArrow);
            m_visualStyles.CloseTheme(TRUE);
        }
        return;
    }
    UINT nState = DFCS_SCROLLDOWN;
    if (bSelected) {
        nState |= DFCS_PUSHED;
    }
    if (bDisabled) {
        nState |= DFCS_INACTIVE;
    }
    ::DrawFrameControl(hDC, &m_rcArrow, DFC_SCROLL, nState);
}

void CColorPicker::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const CRect rcItem = lpDrawItemStruct->rcItem;
    UINT nState = lpDrawItemStruct->itemState;
    // The button's own pressed state ends when the mouse is released, so the flag keeps the arrow
    // down while the popup is open.
    if (m_bPopupOpen) {
        nState |= ODS_SELECTED;
    }
    const BOOL bDisabled = (nState & ODS_DISABLED) != 0;

    DrawArrow(pDC->GetSafeHdc(), (nState & ODS_SELECTED) != 0, bDisabled);

    const COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    pDC->Draw3dRect(&rcItem, clrShadow, clrShadow);

    CRect rcSwatch = rcItem;
    rcSwatch.DeflateRect(3, 3);
    rcSwatch.right -= m_rcArrow.right - m_rcArrow.left;
    // With a null pen, Rectangle fills one pixel less at the right and bottom. The extra row makes
    // up for it below, so a 21-pixel-high item gets a swatch from row 3 to row 17.
    rcSwatch.bottom += 1;
    // CLR_PICKER_TRANSPARENT is a marker, not a colour to paint, so it shows as the button face,
    // as a disabled button does.
    const COLORREF clrSwatch =
        bDisabled || m_crColor == CLR_PICKER_TRANSPARENT ? ::GetSysColor(COLOR_BTNFACE) : m_crColor;
    CBrush brush(clrSwatch);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CGdiObject* pOldPen = pDC->SelectStockObject(NULL_PEN);
    pDC->Rectangle(&rcSwatch);
    // The old objects go back before brush leaves scope, since a brush still selected into a DC
    // must not be deleted.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);

    if (nState & ODS_FOCUS) {
        rcSwatch.DeflateRect(1, 1);
        ::DrawFocusRect(pDC->GetSafeHdc(), &rcSwatch);
    }
}

void CColorPicker::OnClicked() {
    // Set before the popup is created, so a repaint during creation already shows the arrow
    // pressed.
    m_bPopupOpen = TRUE;
    CRect rc;
    GetWindowRect(&rc);
    auto* pPopup = new CColorPopup;
    if (!pPopup->Create(CPoint(rc.left, rc.bottom), GetColor(), this, m_strTransparentText,
                        m_strMoreText)) {
        // Without a popup nothing would ever report back and the button would stay pressed.
        delete pPopup;
        m_bPopupOpen = FALSE;
        Invalidate();
        return;
    }
    TellParent(UM_PICKER_OPENED, GetColor());
}

// A preview only: the parent hears of the colour, while GetColor and the swatch keep the old one.
LRESULT CColorPicker::OnColorChanged(WPARAM wParam, LPARAM) {
    TellParent(UM_COLOR_CHANGED, static_cast<COLORREF>(wParam));
    return 0;
}

LRESULT CColorPicker::OnColorAccepted(WPARAM wParam, LPARAM) {
    ReportBack(UM_COLOR_ACCEPTED, static_cast<COLORREF>(wParam));
    return 0;
}

// The message brings the colour to settle on, which is stored just as an accepted one is.
LRESULT CColorPicker::OnColorCancelled(WPARAM wParam, LPARAM) {
    ReportBack(UM_COLOR_CANCELLED, static_cast<COLORREF>(wParam));
    return 0;
}

// The order matters. The flag is cleared first because SetColor repaints at once and would
// otherwise draw the arrow pressed. The parent then hears that the picker closed before it hears
// the outcome, and GetColor already returns the final colour in both handlers.
void CColorPicker::ReportBack(UINT message, COLORREF crColor) {
    m_bPopupOpen = FALSE;
    SetColor(crColor);
    TellParent(UM_PICKER_CLOSED, m_crColor);
    TellParent(message, m_crColor);
}

// The colour travels in WPARAM and the control ID in LPARAM, so one parent can tell several
// pickers apart. SendMessage waits for the parent's handler to finish; without a parent nothing is
// sent.
void CColorPicker::TellParent(UINT message, COLORREF crColor) {
    if (HWND hParent = ::GetParent(m_hWnd)) {
        ::SendMessageW(hParent, message, crColor, static_cast<LPARAM>(GetDlgCtrlID()));
    }
}

void DDX_PickerColor(CDataExchange* pDX, int nIDC, COLORREF& cr) {
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    // For a handle with no attached object, FromHandle returns a temporary plain CWnd, so the cast
    // gives null.
    auto* pPicker = dynamic_cast<CColorPicker*>(CWnd::FromHandle(hWndCtrl));
    if (pPicker == nullptr) {
        // Not attached with DDX_Control first: a programming error, stopped as PrepareCtrl does.
        AfxThrowNotSupportedException();
    }
    // TRUE moves the colour from the control to the variable, FALSE from the variable to the
    // control.
    if (pDX->m_bSaveAndValidate) {
        cr = pPicker->GetColor();
    } else {
        pPicker->SetColor(cr);
    }
}
