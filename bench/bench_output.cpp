// Cost of the page-output generators for the default menu and for large menus. The markup grows
// with the number of entries, fitted over four sizes; the stylesheet does not depend on the
// entries at all, so it is measured for the default menu only.
#include <benchmark/benchmark.h>

#include "core/OrlenthExtension.h"

namespace {

// Top-level entries of nine children each (one a divider, some linking local files), so that
// the whole menu holds nEntries entries.
void FillMenu(COrlenthExtension& menu, int nEntries) {
    menu.m_items.SetSize(0);
    CStringArray rules;
    rules.Add(u"png|images");
    menu.SetPublishFolders(rules);
    for (int done = 0; done < nEntries;) {
        CMenuItem top;
        top.m_strText = u"SECTION & MORE";
        top.m_strIcon = u"home";
        ++done;
        for (int k = 0; k < 9 && done < nEntries; ++k, ++done) {
            CMenuItem child;
            child.m_strText = k == 4 ? u"---" : u"Child entry";
            child.m_strURL = k % 3 == 0 ? u"file://C:\\Site\\Art\\picture.png" : u"page.html";
            child.m_strTarget = k == 1 ? u"_blank" : u"";
            top.m_children.Add(child);
        }
        menu.m_items.Add(top);
    }
}

void BM_GetHtml_Default(benchmark::State& state) {
    COrlenthExtension menu;
    for (auto _ : state) {
        benchmark::DoNotOptimize(menu.GetHtml(nullptr));
    }
}
BENCHMARK(BM_GetHtml_Default);

void BM_GetCSS_Default(benchmark::State& state) {
    COrlenthExtension menu;
    for (auto _ : state) {
        benchmark::DoNotOptimize(menu.GetCSS());
    }
}
BENCHMARK(BM_GetCSS_Default);

void BM_GetHtml_Entries(benchmark::State& state) {
    COrlenthExtension menu;
    FillMenu(menu, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(menu.GetHtml(nullptr));
    }
    state.SetComplexityN(state.range(0));
    INT_PTR nEntries = 0;
    for (INT_PTR i = 0; i < menu.m_items.GetSize(); ++i) {
        nEntries += 1 + menu.m_items[i].m_children.GetSize();
    }
    state.counters["entries"] = static_cast<double>(nEntries); // as many as the name says
}
BENCHMARK(BM_GetHtml_Entries)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Arg(64000)
    ->Complexity(benchmark::oN);

} // namespace
