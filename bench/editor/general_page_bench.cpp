// Opening the property sheet on the General page of a large menu: the time from DoModal to a page
// that shows every row, for 100, 1,000 and 10,000 entries (goal for 10,000: 0.5 s).
#include <windows.h>

#include <commctrl.h>

#include <afxdlgs.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/GoalReport.h"
#include "editor/GeneralPage.h"
#include "editor/StylePage.h"
#include "res/resource.h"
#include "tools/windriver/WineDesktop.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
    CGeneralPage* pPage;
    int nRows;
    Clock::time_point shown;
};

Run* g_pRun = nullptr;

// Polls from a timer of the sheet's own thread: the rows are there once the page is initialised.
void CALLBACK CheckShown(HWND, UINT, UINT_PTR nTimer, DWORD) {
    HWND hList =
        g_pRun->pPage->GetSafeHwnd() ? ::GetDlgItem(g_pRun->pPage->m_hWnd, IDC_ITEM_LIST) : nullptr;
    if (hList != nullptr && ::IsWindowVisible(hList) &&
        ::SendMessageW(hList, LB_GETCOUNT, 0, 0) == g_pRun->nRows) {
        g_pRun->shown = Clock::now();
        ::KillTimer(nullptr, nTimer);
        ::PostMessageW(::GetParent(g_pRun->pPage->m_hWnd), WM_COMMAND, IDCANCEL, 0);
    }
}

double OpenOnce(int nEntries) {
    CPropertySheet sheet(u"Tessaline");
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW | PSH_HASHELP;
    CGeneralPage general;
    CStylePage style;
    sheet.AddPage(&general);
    sheet.AddPage(&style);
    general.m_items.SetSize(nEntries);
    for (int i = 0; i < nEntries; ++i) {
        general.m_items[i].m_strText.Format(u"Entry %d", i);
        general.m_items[i].m_strURL = u"page.html";
    }
    Run run{&general, nEntries, {}};
    g_pRun = &run;
    ::SetTimer(nullptr, 0, 1, CheckShown);
    Clock::time_point start = Clock::now();
    sheet.DoModal();
    g_pRun = nullptr;
    return std::chrono::duration<double, std::milli>(run.shown - start).count();
}

} // namespace

int main(int argc, char** argv) {
    if (!windriver::EnsureOwnDesktop()) {
        return windriver::RunSelfAgain({argv + 1, argv + argc});
    }
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&icc);
    OpenOnce(10); // warms the fonts and the classes
    for (int nEntries : {100, 1000, 10000}) {
        std::vector<double> times;
        for (int i = 0; i < 5; ++i) {
            times.push_back(OpenOnce(nEntries));
        }
        const auto [best, worst] = std::minmax_element(times.begin(), times.end());
        std::printf("General page with %5d entries: median %7.1f ms (best %7.1f, worst %7.1f)\n",
                    nEntries, bench::Median(times), *best, *worst);
    }
    return 0;
}
