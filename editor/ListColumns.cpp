#include "editor/ListColumns.h"

#include <algorithm>

void AutoSizeListColumns(CListCtrl& list) {
    constexpr int kMinWidth = 10;
    list.SetRedraw(FALSE);
    int nColumns = list.GetColumnCount();
    for (int nCol = 0; nCol < nColumns; ++nCol) {
        list.SetColumnWidth(nCol, LVSCW_AUTOSIZE);
        int nContent = list.GetColumnWidth(nCol);
        list.SetColumnWidth(nCol, LVSCW_AUTOSIZE_USEHEADER);
        int nHeader = list.GetColumnWidth(nCol);
        list.SetColumnWidth(nCol, std::max({nContent, nHeader, kMinWidth}));
    }
    list.SetRedraw(TRUE);
}
