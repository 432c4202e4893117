// Opening the Select Page dialog on a large site: the time from DoModal to the dialog on the
// screen with its tree built, for sites of 500 and 5,000 pages (goal for 5,000: 0.5 s), of
// 100,000 pages in 1,000 folders, of 100,000 pages with no folder and of 20,000 folders of 5
// pages (goal for each: 1 s). The site is parsed beforehand, as the host hands it over long
// before the dialog opens.
#include <windows.h>

#include <commctrl.h>

#include <afxwin.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/GoalReport.h"
#include "editor/SelectPageDlg.h"
#include "site/SiteStructure.h"
#include "tools/windriver/WineDesktop.h"

namespace {

using Clock = std::chrono::steady_clock;

// The host's application object, whose profile the dialog reads as it opens.
class CBenchApp : public CWinApp {
public:
    CBenchApp() : CWinApp(u"bench_select_page") { SetRegistryKey(u"Tessaline Bench"); }
};

CBenchApp theApp;

struct Run {
    CSelectPageDlg* pDlg;
    Clock::time_point shown;
};

Run* g_pRun = nullptr;

// Polls from a timer of the dialog's own thread: a timer comes round only after the dialog has
// been shown and painted.
void CALLBACK CheckShown(HWND, UINT, UINT_PTR nTimer, DWORD) {
    HWND hDlg = g_pRun->pDlg->GetSafeHwnd();
    if (hDlg != nullptr && ::IsWindowVisible(hDlg)) {
        g_pRun->shown = Clock::now();
        ::KillTimer(nullptr, nTimer);
        ::PostMessageW(hDlg, WM_COMMAND, IDCANCEL, 0);
    }
}

// nFolders folders of nPages pages each, every tenth page with two bookmarks; with no folders,
// nPages pages at the top.
CString SiteText(int nFolders, int nPages) {
    CString strText = u"<?xml version=\"1.0\"?><site>";
    for (int f = 0; f < std::max(nFolders, 1); ++f) {
        if (nFolders > 0) {
            strText.AppendFormat(u"<folder name=\"Folder %d\">", f);
        }
        for (int p = 0; p < nPages; ++p) {
            strText.AppendFormat(u"<page name=\"Page %d-%d\" url=\"f%d/p%d.html\">", f, p, f, p);
            if (p % 10 == 0) {
                strText += u"<bookmark name=\"top\"/><bookmark name=\"end\"/>";
            }
            strText += u"</page>";
        }
        if (nFolders > 0) {
            strText += u"</folder>";
        }
    }
    return strText + u"</site>";
}

double OpenOnce(CSiteStructure& site, LPCTSTR lpszPageName) {
    CSelectPageDlg dlg;
    dlg.m_pSiteStructure = &site;
    dlg.m_strPageName = lpszPageName;
    Run run{&dlg, {}};
    g_pRun = &run;
    ::SetTimer(nullptr, 0, 1, CheckShown);
    Clock::time_point start = Clock::now();
    dlg.DoModal();
    g_pRun = nullptr;
    return std::chrono::duration<double>(run.shown - start).count();
}

} // namespace

int main(int argc, char** argv) {
    if (!windriver::EnsureOwnDesktop()) {
        return windriver::RunSelfAgain({argv + 1, argv + argc});
    }
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&icc);
    CSiteStructure warm;
    warm.Parse(SiteText(1, 10));
    OpenOnce(warm, u""); // warms the fonts, the classes and the icons

    struct Shape {
        int nFolders;
        int nPages; // a folder's, or the site's with no folders
    };
    double seconds5000 = 0;
    double secondsLarge = 0;
    for (Shape shape :
         {Shape{5, 100}, Shape{50, 100}, Shape{1000, 100}, Shape{0, 100000}, Shape{20000, 5}}) {
        CSiteStructure site;
        site.Parse(SiteText(shape.nFolders, shape.nPages));
        // The last page of the last folder: the preselection searches the whole tree.
        CString strLast;
        strLast.Format(u"page %d-%d", std::max(shape.nFolders, 1) - 1, shape.nPages - 1);
        int nPages = std::max(shape.nFolders, 1) * shape.nPages;
        std::vector<double> plain;
        std::vector<double> preselected;
        for (int i = 0; i < (nPages > 10000 ? 3 : 5); ++i) {
            plain.push_back(OpenOnce(site, u""));
            preselected.push_back(OpenOnce(site, strLast));
        }
        std::printf("Select Page dialog, %6d pages in %5d folders: median %8.1f ms; "
                    "preselecting the last page %8.1f ms\n",
                    nPages, shape.nFolders, bench::Median(plain) * 1000,
                    bench::Median(preselected) * 1000);
        double seconds = std::max(bench::Median(plain), bench::Median(preselected));
        if (nPages == 5000) {
            seconds5000 = seconds;
        } else if (nPages > 5000) {
            secondsLarge = std::max(secondsLarge, seconds);
        }
    }

    bench::ReportGoals(
        {{"Select Page dialog open on a 5,000-page site", seconds5000, 0.5, "s"},
         {"Select Page dialog open on 100,000 pages / 20,000 folders", secondsLarge, 1, "s"}});
    return 0;
}
