#include "editor/ListColumns.h"

#include <algorithm>

namespace {

// The width at which the header draws the column's heading whole: its text in the header's font
// with the margins the header keeps on both sides and the edges of its item. The list view's own
// header width leaves out part of those, so that a short heading over short rows is cut ("T...").
int HeadingWidth(HWND hHeader, int nCol) {
    char16_t szText[256] = {};
    HDITEMW item{};
    item.mask = HDI_TEXT;
    item.pszText = szText;
    item.cchTextMax = 256;
    if (hHeader == nullptr || !::SendMessageW(hHeader, HDM_GETITEMW, static_cast<WPARAM>(nCol),
                                              reinterpret_cast<LPARAM>(&item))) {
        return 0;
    }
    HDC hDC = ::GetDC(hHeader);
    auto hFont = reinterpret_cast<HFONT>(::SendMessageW(hHeader, WM_GETFONT, 0, 0));
    HGDIOBJ hOld = hFont != nullptr ? ::SelectObject(hDC, hFont) : nullptr;
    SIZE size{};
    ::GetTextExtentPoint32W(hDC, szText, ::lstrlenW(szText), &size);
    if (hOld != nullptr) {
        ::SelectObject(hDC, hOld);
    }
    ::ReleaseDC(hHeader, hDC);
    auto nMargin = static_cast<int>(::SendMessageW(hHeader, HDM_GETBITMAPMARGIN, 0, 0));
    return size.cx + 2 * nMargin + 2 * ::GetSystemMetrics(SM_CXEDGE);
}

} // namespace

void AutoSizeListColumns(CListCtrl& list) {
    constexpr int kMinWidth = 10;
    list.SetRedraw(FALSE);
    auto hHeader = reinterpret_cast<HWND>(list.SendMessage(LVM_GETHEADER));
    int nColumns = list.GetColumnCount();
    for (int nCol = 0; nCol < nColumns; ++nCol) {
        list.SetColumnWidth(nCol, LVSCW_AUTOSIZE);
        int nContent = list.GetColumnWidth(nCol);
        list.SetColumnWidth(nCol, LVSCW_AUTOSIZE_USEHEADER);
        int nHeader = std::max(list.GetColumnWidth(nCol), HeadingWidth(hHeader, nCol));
        list.SetColumnWidth(nCol, std::max({nContent, nHeader, kMinWidth}));
    }
    list.SetRedraw(TRUE);
}
