// Copy and Paste of large menus through the clipboard: the time of CopyMenuToClipboard (the
// record into global memory that grows in 4096-byte steps, handed to ole32) and of
// ReadMenuFromClipboard (ole32 renders the block, the record is read back), for 1,000, 10,000 and
// 100,000 top-level entries with two children each.
#include <afxole.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/GoalReport.h"
#include "editor/MenuClipboard.h"

namespace {

using Clock = std::chrono::steady_clock;

CMenuBarItemArray Menu(int nEntries) {
    CMenuBarItemArray items;
    items.SetSize(nEntries);
    for (int i = 0; i < nEntries; ++i) {
        items[i].m_strText.Format(u"Entry %d", i);
        items[i].m_strIcon = u"home";
        items[i].m_children.SetSize(2);
        items[i].m_children[0].m_strText = u"Child";
        items[i].m_children[0].m_strURL = u"page.html";
        items[i].m_children[1].m_strText = u"---";
    }
    return items;
}

double Milliseconds(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main() {
    AfxOleInit();
    for (int nEntries : {1000, 10000, 100000}) {
        CMenuBarItemArray menu = Menu(nEntries);
        std::vector<double> copies;
        std::vector<double> pastes;
        for (int i = 0; i < 5; ++i) {
            Clock::time_point start = Clock::now();
            CopyMenuToClipboard(menu);
            copies.push_back(Milliseconds(start));
            CMenuBarItemArray read;
            start = Clock::now();
            ReadMenuFromClipboard(read);
            pastes.push_back(Milliseconds(start));
            if (read.GetSize() != nEntries) {
                std::printf("read %d entries of %d\n", static_cast<int>(read.GetSize()), nEntries);
                return 1;
            }
        }
        std::printf("%6d entries: copy median %7.1f ms (best %7.1f), read median %7.1f ms "
                    "(best %7.1f)\n",
                    nEntries, bench::Median(copies),
                    *std::min_element(copies.begin(), copies.end()), bench::Median(pastes),
                    *std::min_element(pastes.begin(), pastes.end()));
    }
    AfxOleTerm();
    return 0;
}
