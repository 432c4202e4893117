// The Menu item dialog over a long URL history: the time from DoModal to the dialog closed again
// with OK (the history loaded, the address offered to it, the history saved), for histories of
// 500 and 5,000 values (goal for 5,000: 0.5 s), each against the same dialog over an empty
// history, measured in turn with it. The address confirmed is one the history holds, or a new
// one, which moves every value up by one. `bench_url_history 50000` adds a history of 50,000.
#include <windows.h>

#include <commctrl.h>

#include <afxwin.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/GoalReport.h"
#include "editor/MenuItemDlg.h"
#include "res/resource.h"
#include "tools/windriver/WineDesktop.h"

namespace {

using Clock = std::chrono::steady_clock;

// The host's application object, under whose registry area the history is kept.
class CBenchApp : public CWinApp {
public:
    CBenchApp() : CWinApp(u"bench_url_history") { SetRegistryKey(u"Tessaline Bench"); }
};

CBenchApp theApp;

const char16_t* const kKey = u"Software\\Tessaline Bench\\bench_url_history\\URL_History";

CMenuItemDlg* g_pDlg = nullptr;
std::u16string g_strAddress;

// From a timer of the dialog's own thread: once the dialog shows, a new address is typed into the
// URL box and the dialog confirmed, as a user would.
void CALLBACK ConfirmWhenShown(HWND, UINT, UINT_PTR nTimer, DWORD) {
    HWND hDlg = g_pDlg->GetSafeHwnd();
    if (hDlg != nullptr && ::IsWindowVisible(hDlg)) {
        ::KillTimer(nullptr, nTimer);
        ::SetDlgItemTextW(hDlg, IDC_LINK_URL, g_strAddress.c_str());
        ::PostMessageW(hDlg, WM_COMMAND, IDOK, 0);
    }
}

std::u16string Wide(const std::string& text) {
    return {text.begin(), text.end()};
}

std::string Address(int n) {
    return "https://example.com/page/" + std::to_string(n);
}

void StoreHistory(int nValues) {
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kKey);
    HKEY hKey = nullptr;
    ::RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey,
                      nullptr);
    for (int i = 0; i < nValues; ++i) {
        std::string name = "URL_History" + std::to_string(i);
        std::string value = Address(i) + "|";
        std::u16string wideName = Wide(name);
        std::u16string wideValue = Wide(value);
        ::RegSetValueExW(hKey, wideName.c_str(), 0, REG_SZ,
                         reinterpret_cast<const BYTE*>(wideValue.c_str()),
                         static_cast<DWORD>((wideValue.size() + 1) * sizeof(char16_t)));
    }
    ::RegCloseKey(hKey);
}

// One run: the dialog over a history of nValues values, opened and closed with OK on the address
// at index nAddress (a new one when past the end).
double OpenAndConfirm(int nValues, int nAddress) {
    StoreHistory(nValues);
    g_strAddress = Wide(Address(nAddress));
    CMenuItemDlg dlg;
    dlg.m_strText = u"Link";
    dlg.m_strURL = u"https://example.com/";
    g_pDlg = &dlg;
    ::SetTimer(nullptr, 0, 1, ConfirmWhenShown);
    Clock::time_point start = Clock::now();
    INT_PTR nResult = dlg.DoModal();
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    g_pDlg = nullptr;
    if (nResult != IDOK) {
        std::printf("the dialog did not close with OK\n");
        std::exit(1);
    }
    return seconds;
}

} // namespace

int main(int argc, char** argv) {
    if (!windriver::EnsureOwnDesktop()) {
        return windriver::RunSelfAgain({argv + 1, argv + argc});
    }
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&icc);
    OpenAndConfirm(0, 0); // warms the fonts, the classes and the registry

    std::vector<int> sizes{500, 5000};
    for (int i = 1; i < argc; ++i) {
        sizes.push_back(std::atoi(argv[i]));
    }
    double seconds5000 = 0;
    double ratio5000 = 0;
    for (int nValues : sizes) {
        for (bool bNew : {false, true}) {
            std::vector<double> empty;
            std::vector<double> full;
            int nRuns = nValues > 10000 ? 1 : 5;
            int nAddress = bNew ? nValues : nValues / 2;
            for (int i = 0; i < nRuns; ++i) {
                empty.push_back(OpenAndConfirm(0, 0));
                full.push_back(OpenAndConfirm(nValues, nAddress));
            }
            double ratio = bench::Median(full) / bench::Median(empty);
            std::printf("Menu item dialog, %6d history values, OK on %s: median %8.1f ms; "
                        "with no history %6.1f ms (%.1f x)\n",
                        nValues, bNew ? "a new address" : "a known one  ",
                        bench::Median(full) * 1000, bench::Median(empty) * 1000, ratio);
            if (nValues == 5000 && bench::Median(full) > seconds5000) {
                seconds5000 = bench::Median(full);
                ratio5000 = ratio;
            }
        }
    }
    ::RegDeleteTreeW(HKEY_CURRENT_USER, u"Software\\Tessaline Bench\\bench_url_history");

    bench::ReportGoals(
        {{"Menu item dialog open and OK, 5,000-value history", seconds5000, 0.5, "s"},
         {"the same against an empty history", ratio5000, 10, "x empty"}});
    return 0;
}
