// Store and load of a large menu record.
#include <benchmark/benchmark.h>

#include "core/OrlenthExtension.h"
#include "tests/support/RecordBytes.h"

namespace {

void FillMenu(COrlenthExtension& menu, int nEntries) {
    menu.m_items.SetSize(0);
    const int perTop = 10;
    for (int top = 0; top * (perTop + 1) < nEntries; ++top) {
        CMenuItem item;
        item.m_strText.Format(u"Entry %d", top);
        item.m_strIcon = u"home";
        for (int c = 0; c < perTop; ++c) {
            CMenuItem child;
            child.m_strText.Format(u"Child %d of %d", c, top);
            child.m_strURL.Format(u"http://example.com/%d/%d.html", top, c);
            child.m_strTarget = u"_blank";
            item.m_children.Add(child);
        }
        menu.m_items.Add(item);
    }
}

void BM_StoreMenu(benchmark::State& state) {
    COrlenthExtension menu;
    FillMenu(menu, static_cast<int>(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = StoreRecord(menu).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["record_bytes"] = static_cast<double>(bytes);
}

void BM_LoadMenu(benchmark::State& state) {
    COrlenthExtension source;
    FillMenu(source, static_cast<int>(state.range(0)));
    std::vector<BYTE> bytes = StoreRecord(source);
    for (auto _ : state) {
        COrlenthExtension menu;
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        menu.Serialize(ar);
        benchmark::DoNotOptimize(menu.m_items.GetSize());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

BENCHMARK(BM_StoreMenu)->Arg(36)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadMenu)->Arg(36)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
