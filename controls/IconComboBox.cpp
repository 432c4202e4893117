/*
 * Fills a combo box with icon names and draws each row with its glyph before the text.
 * FillIconList puts "(None)" first and the catalogue after it, and DrawItem relies on that order
 * to find the glyph. MatchSelectionHeight separately fits the closed box to another combo box.
 */
#include "controls/IconComboBox.h"

#include "controls/DroppedWidth.h"
#include "preview/IconCatalogue.h"

namespace {
constexpr int kItemHeight = 18;
constexpr int kGlyphBox = 14;
constexpr int kTextIndent = 20;
} // namespace

void CIconComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
    lpMeasureItemStruct->itemHeight = kItemHeight;
}

// A control attached to a dialog item already exists, and its WM_MEASUREITEM may have gone by, so
// the heights are set by message: 0 means the list rows, -1 the closed field.
void CIconComboBox::PreSubclassWindow() {
    ::SendMessageW(m_hWnd, CB_SETITEMHEIGHT, 0, kItemHeight);
    ::SendMessageW(m_hWnd, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), kItemHeight);
    CComboBox::PreSubclassWindow();
}

void CIconComboBox::MatchSelectionHeight(HWND hReference) {
    if (hReference == nullptr || m_hWnd == nullptr) {
        return;
    }
    auto nHeight =
        static_cast<int>(::SendMessageW(hReference, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    SetItemHeight(-1, static_cast<UINT>(nHeight));
    // A box may answer its field's height with more than it takes when given it (Wine adds the
    // field's edges to what it is given): what counts is the height on the screen.
    RECT rcReference{};
    RECT rcBox{};
    ::GetWindowRect(hReference, &rcReference);
    ::GetWindowRect(m_hWnd, &rcBox);
    // If the box comes out 23 high against 21, the field is set again 2 pixels lower. The second
    // test keeps the height above zero.
    int nDifference = (rcBox.bottom - rcBox.top) - (rcReference.bottom - rcReference.top);
    if (nDifference != 0 && nHeight > nDifference) {
        SetItemHeight(-1, static_cast<UINT>(nHeight - nDifference));
    }
}

void CIconComboBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    pDC->SetBkMode(TRANSPARENT);
    RECT rcItem = lpDrawItemStruct->rcItem;
    if (lpDrawItemStruct->itemState & ODS_SELECTED) {
        pDC->FillSolidRect(&rcItem, ::GetSysColor(COLOR_HIGHLIGHT));
        pDC->SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
        pDC->FillSolidRect(&rcItem, ::GetSysColor(COLOR_WINDOW));
        pDC->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    }
    auto nItem = static_cast<int>(lpDrawItemStruct->itemID);
    // No item, as in an empty box: there is no text to fetch.
    if (nItem == -1) {
        ::DrawFocusRect(lpDrawItemStruct->hDC, &rcItem);
        return;
    }

    CString strText;
    GetLBText(nItem, strText);
    // Row 0 is "(None)" and has no glyph; row 1 shows glyph 0.
    if (nItem > 0) {
        LOGFONT lf{};
        lstrcpyn(lf.lfFaceName, u"FontAwesome", LF_FACESIZE);
        lf.lfWeight = FW_NORMAL;
        // Negative asks for character height without internal leading: 10 points at 96 dpi give
        // -13.
        lf.lfHeight = -MulDiv(10, pDC->GetDeviceCaps(LOGPIXELSY), 72);
        CFont font;
        font.CreateFontIndirect(&lf);
        CFont* pOldFont = pDC->SelectObject(&font);
        RECT rcGlyph = {rcItem.left + 2, rcItem.top, rcItem.left + 2 + kGlyphBox,
                        rcItem.top + kGlyphBox};
        pDC->DrawText(GetIconGlyph(nItem - 1), &rcGlyph, DT_SINGLELINE | DT_VCENTER);
        pDC->SelectObject(pOldFont);
        font.DeleteObject();
    }
    RECT rcText = rcItem;
    rcText.left += kTextIndent;
    pDC->DrawText(strText, &rcText, DT_SINGLELINE | DT_VCENTER);
}

// Appends without clearing, so the box should be empty, and it must not sort its rows.
void FillIconList(CComboBox& combo, LPCTSTR lpszIcon) {
    combo.SetRedraw(FALSE);
    combo.AddString(u"(None)");
    for (int i = 0; i < GetIconCount(); ++i) {
        combo.AddString(g_aIconCatalogue[i].lpszName);
    }
    combo.SetRedraw(TRUE);
    FitDroppedWidth(combo, kTextIndent);
    if (combo.SelectString(0, lpszIcon) == CB_ERR) {
        combo.SetCurSel(0);
    }
}
