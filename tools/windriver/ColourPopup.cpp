/*
 * Finds a thread's open colour popup and the point to click in it, working from the tooltip
 * control that the popup owns. FindColourPopup tests candidate windows with a nested search for
 * their tooltips. ColourChoicePoint repeats that inner search for a known popup, reads the cells'
 * names and rectangles from the tools, and infers the boxes outside the grid from the space the
 * cells leave free.
 */
#include "tools/windriver/ColourPopup.h"

#include <commctrl.h>

#include <vector>

namespace windriver {

namespace {

struct Cell {
    std::u16string name;
    RECT rc;
};

struct Search {
    DWORD dwThread;
    HWND hPopup = nullptr;
    HWND hTips = nullptr;
};

std::u16string ClassOf(HWND hWnd) {
    char16_t szClass[64] = {};
    ::GetClassNameW(hWnd, szClass, 64);
    return szClass;
}

// Tooltip controls are top-level windows owned by the window whose tools they hold.
BOOL CALLBACK FindTips(HWND hWnd, LPARAM lParam) {
    auto* pSearch = reinterpret_cast<Search*>(lParam);
    if (ClassOf(hWnd) == u"tooltips_class32" && ::GetWindow(hWnd, GW_OWNER) == pSearch->hPopup) {
        pSearch->hTips = hWnd;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK FindPopup(HWND hWnd, LPARAM lParam) {
    auto* pSearch = reinterpret_cast<Search*>(lParam);
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so a window with either of them
    // is passed over too.
    if (!::IsWindowVisible(hWnd) || (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CAPTION) != 0 ||
        ClassOf(hWnd) == u"tooltips_class32") {
        return TRUE;
    }
    // FindTips compares owners with hPopup, so the candidate is entered before the nested search
    // and taken out again when it has no tools. A search without a match therefore ends with null.
    pSearch->hPopup = hWnd;
    pSearch->hTips = nullptr;
    ::EnumThreadWindows(pSearch->dwThread, FindTips, lParam);
    if (pSearch->hTips != nullptr && ::SendMessageW(pSearch->hTips, TTM_GETTOOLCOUNT, 0, 0) > 0) {
        return FALSE;
    }
    pSearch->hPopup = nullptr;
    return TRUE;
}

std::vector<Cell> Cells(HWND hPopup, HWND hTips) {
    std::vector<Cell> cells;
    auto nCount = static_cast<int>(::SendMessageW(hTips, TTM_GETTOOLCOUNT, 0, 0));
    for (int i = 0; i < nCount; ++i) {
        char16_t szText[80] = {};
        TTTOOLINFOW ti{};
        ti.cbSize = sizeof(ti);
        ti.lpszText = szText;
        // A tool's rectangle is in the client coordinates of its own window, so only the popup's
        // own tools are usable as cells.
        if (::SendMessageW(hTips, TTM_ENUMTOOLSW, i, reinterpret_cast<LPARAM>(&ti)) &&
            ti.hwnd == hPopup) {
            cells.push_back({szText, ti.rect});
        }
    }
    return cells;
}

} // namespace

HWND FindColourPopup(DWORD dwThread) {
    Search search{dwThread};
    ::EnumThreadWindows(dwThread, FindPopup, reinterpret_cast<LPARAM>(&search));
    return search.hPopup;
}

bool ColourChoicePoint(HWND hPopup, const std::u16string& name, POINT* pPoint) {
    Search search{::GetWindowThreadProcessId(hPopup, nullptr), hPopup};
    ::EnumThreadWindows(search.dwThread, FindTips, reinterpret_cast<LPARAM>(&search));
    if (search.hTips == nullptr) {
        return false;
    }
    std::vector<Cell> cells = Cells(hPopup, search.hTips);
    if (cells.empty()) {
        return false;
    }
    RECT grid = cells.front().rc;
    // A cell of the wanted name wins over the boxes. When none matches, the loop has visited every
    // cell and grid covers them all, as the tests below need.
    for (const Cell& cell : cells) {
        if (cell.name == name) {
            *pPoint = {(cell.rc.left + cell.rc.right) / 2, (cell.rc.top + cell.rc.bottom) / 2};
            return true;
        }
        ::UnionRect(&grid, &grid, &cell.rc);
    }
    RECT client{};
    ::GetClientRect(hPopup, &client);
    // The boxes span the popup's width above and below the grid, which has a margin as wide as
    // its left one at the top when there is no box there.
    LONG nMargin = grid.left;
    // With a left margin of 5 the gap must exceed 14: a grid starting at 5 has no box above it,
    // while one starting at 30 has, and its point is at height 15.
    if (name == u"transparent" && grid.top > 2 * nMargin + 4) {
        *pPoint = {client.right / 2, grid.top / 2};
        return true;
    }
    // The same test below the grid: with that margin, a grid ending at 170 in a popup 200 high
    // leaves 30, so the point is at height 185.
    if (name == u"More Colors..." && client.bottom - grid.bottom > 2 * nMargin + 4) {
        *pPoint = {client.right / 2, (grid.bottom + client.bottom) / 2};
        return true;
    }
    return false;
}

} // namespace windriver
