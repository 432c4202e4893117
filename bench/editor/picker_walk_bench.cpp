// Opening the colour popup and walking all 140 cells by keyboard, as one piece of work: the click
// that makes the popup, its first paint, an arrow key for every cell (each repaints two cells and
// tells the picker's parent), and Escape. Goal: 50 ms for the whole walk.
#include <windows.h>

#include <afxdlgs.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/GoalReport.h"
#include "controls/ColorPicker.h"
#include "controls/ColorPopup.h"
#include "tools/windriver/WineDesktop.h"

namespace {

constexpr double kGoalMs = 50;

double WalkOnce(CColorPicker& picker) {
    const auto start = std::chrono::steady_clock::now();
    ::SendMessageW(picker.m_hWnd, BM_CLICK, 0, 0);
    HWND hPopup = ::FindWindowW(u"TessalineColorPopup", nullptr);
    if (hPopup == nullptr) {
        std::fprintf(stderr, "the popup did not open\n");
        std::exit(1);
    }
    ::UpdateWindow(hPopup);
    // From nothing: the bottom box, the top box, then cell 0 to 139.
    for (int i = 0; i < 2 + 140; ++i) {
        ::SendMessageW(hPopup, WM_KEYDOWN, VK_RIGHT, 1);
    }
    auto* pPopup = dynamic_cast<CColorPopup*>(CWnd::FromHandlePermanent(hPopup));
    if (pPopup == nullptr || pPopup->m_nCurrent != 139) {
        std::fprintf(stderr, "the walk did not end on the last cell\n");
        std::exit(1);
    }
    ::SendMessageW(hPopup, WM_KEYDOWN, VK_ESCAPE, 1);
    ::GdiFlush();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

} // namespace

int main(int argc, char** argv) {
    if (!windriver::EnsureOwnDesktop()) {
        return windriver::RunSelfAgain({argv + 1, argv + argc});
    }
    CWnd parent;
    parent.CreateEx(0, nullptr, u"Pickers", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 120,
                    nullptr, nullptr);
    HWND hButton =
        ::CreateWindowExW(0, u"BUTTON", u"Background", WS_CHILD | WS_VISIBLE, 10, 10, 120, 20,
                          parent.m_hWnd, reinterpret_cast<HMENU>(153), nullptr, nullptr);
    CColorPicker picker;
    picker.SubclassWindow(hButton);
    picker.SetTransparentText(u"transparent");
    picker.SetColor(0x222222);

    WalkOnce(picker); // warms the class, the fonts and the theme
    std::vector<double> times;
    for (int i = 0; i < 21; ++i) {
        times.push_back(WalkOnce(picker));
    }
    const double median = bench::Median(times);
    const auto [best, worst] = std::minmax_element(times.begin(), times.end());
    std::printf("Colour popup: open and walk 140 cells by keyboard: median %6.2f ms (best %6.2f, "
                "worst %6.2f)\n",
                median, *best, *worst);
    bench::ReportGoals(
        {{"colour popup: open, walk 140 cells by keyboard (median)", median, kGoalMs, "ms"}});
    picker.UnsubclassWindow();
    parent.DestroyWindow();
    return 0;
}
