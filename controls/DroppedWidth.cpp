/*
 * Measures the items of a combo box in the box's own font and widens the open list if they need
 * more than the box's width.
 */
#include "controls/DroppedWidth.h"

#include <algorithm>

namespace {
// Room after the text, and before it where the list draws plain text (one pixel in).
constexpr int kTextMargin = 4;
} // namespace

int DroppedWidthForItems(CComboBox& combo, int nTextIndent) {
    HWND hCombo = combo.GetSafeHwnd();
    if (hCombo == nullptr) {
        return 0;
    }
    HDC hDC = ::GetDC(hCombo);
    auto hFont = reinterpret_cast<HFONT>(::SendMessageW(hCombo, WM_GETFONT, 0, 0));
    // A null answer to WM_GETFONT means the system font, which a fresh context already holds.
    HGDIOBJ hOld = hFont != nullptr ? ::SelectObject(hDC, hFont) : nullptr;
    int nWidest = 0;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString strItem;
        combo.GetLBText(i, strItem);
        SIZE size{};
        ::GetTextExtentPoint32W(hDC, strItem, strItem.GetLength(), &size);
        nWidest = std::max(nWidest, static_cast<int>(size.cx));
    }
    if (hOld != nullptr) {
        ::SelectObject(hDC, hOld);
    }
    ::ReleaseDC(hCombo, hDC);
    // A widest text of 120 with an indent of 20, a 17 pixel scroll bar and 2 pixel edges gives 120
    // + 20 + 8 + 17 + 4 = 169.
    return nWidest + nTextIndent + 2 * kTextMargin + ::GetSystemMetrics(SM_CXVSCROLL) +
           2 * ::GetSystemMetrics(SM_CXEDGE);
}

void FitDroppedWidth(CComboBox& combo, int nTextIndent) {
    RECT rc{};
    ::GetWindowRect(combo.GetSafeHwnd(), &rc);
    int nWidth = DroppedWidthForItems(combo, nTextIndent);
    if (nWidth > rc.right - rc.left) {
        combo.SendMessage(CB_SETDROPPEDWIDTH, static_cast<WPARAM>(nWidth));
    }
}
