// Storing and loading a menu record of many entries, timing only the store or the load: the
// object, the memory file and the archive are made and destroyed outside the timed part. The
// store's steps are goals measured in turn, a store of ten times the entries against ten
// stores of the entries, round by round.
// Goals: loading stays linear and takes at most 2 s for a million entries; storing ten times
// the entries takes at most eleven times as long, at every step from 100 to a million, but
// twelve from 10,000 to 100,000, where the entries no longer fit the cache.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <malloc.h>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchGoals.h"
#include "core/OrlenthExtension.h"
#include "tests/support/RecordBytes.h"

namespace {

// Exactly nEntries top-level entries, each with a text, a link, a target and an icon.
// Sized once: growing by Add takes MFC's steps of at most 1,024 entries, which would make
// building a million entries (outside the timed part) take minutes.
void FillMenu(COrlenthExtension& menu, int nEntries) {
    menu.m_items.SetSize(0);
    menu.m_items.SetSize(nEntries);
    for (int i = 0; i < nEntries; ++i) {
        CMenuItem& item = menu.m_items[i];
        item.m_strIcon = u"home";
        item.m_strTarget = u"_blank";
        item.m_strText.Format(u"Entry %d", i);
        item.m_strURL.Format(u"http://example.com/section/%d.html", i);
    }
}

// The memory file is reused, so every size writes into memory that is already mapped. A new
// file per iteration measures the system as much as the store: glibc maps a block above its
// mmap threshold (at most 32 MB) afresh each time and the kernel clears every page of it,
// while a smaller block comes back warm from the heap, so a million entries (135 MB) would pay
// for page faults that a hundred thousand (13.5 MB) never see. BM_StoreMenuIntoNewFile shows
// that cost beside it.
void BM_StoreMenu(benchmark::State& state) {
    COrlenthExtension menu;
    FillMenu(menu, static_cast<int>(state.range(0)));
    CMemFile file;
    // One store before the timed ones maps the file's memory, which the first timed store would
    // otherwise pay for: at a million entries, with ten iterations, a tenth of a fresh file each.
    {
        CArchive ar(&file, CArchive::store);
        menu.Serialize(ar);
        ar.Close();
    }
    for (auto _ : state) {
        file.SetLength(0);
        auto ar = std::make_unique<CArchive>(&file, CArchive::store);
        state.SetIterationTime(bench::SecondsOf([&] {
            menu.Serialize(*ar);
            ar->Close();
        }));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.GetLength()));
    state.counters["entries"] = static_cast<double>(menu.m_items.GetSize());
}

// The same store with no memory behind it: the archive's writes go to /dev/null, which
// separates the serialising itself from the memory that receives its bytes.
void BM_StoreMenuIntoNothing(benchmark::State& state) {
    COrlenthExtension menu;
    FillMenu(menu, static_cast<int>(state.range(0)));
    CFile file(u"/dev/null", CFile::modeWrite);
    for (auto _ : state) {
        auto ar = std::make_unique<CArchive>(&file, CArchive::store);
        state.SetIterationTime(bench::SecondsOf([&] {
            menu.Serialize(*ar);
            ar->Close();
        }));
    }
    state.counters["entries"] = static_cast<double>(menu.m_items.GetSize());
}

// What a host that stores once into a new memory file waits for, fresh memory included.
void BM_StoreMenuIntoNewFile(benchmark::State& state) {
    COrlenthExtension menu;
    FillMenu(menu, static_cast<int>(state.range(0)));
    size_t nBytes = 0;
    for (auto _ : state) {
        CMemFile file;
        auto ar = std::make_unique<CArchive>(&file, CArchive::store);
        std::vector<BYTE> bytes;
        state.SetIterationTime(bench::SecondsOf([&] {
            menu.Serialize(*ar);
            ar->Close();
            bytes = file.TakeData();
        }));
        nBytes = bytes.size();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * nBytes));
    state.counters["entries"] = static_cast<double>(menu.m_items.GetSize());
}

void BM_LoadMenu(benchmark::State& state) {
    COrlenthExtension source;
    FillMenu(source, static_cast<int>(state.range(0)));
    const std::vector<BYTE> bytes = StoreRecord(source);
    INT_PTR nLoaded = 0;
    for (auto _ : state) {
        // Every load takes its memory afresh from the system, as a host's first load of a
        // project does: glibc keeps what a smaller menu freed for the next iteration and hands a
        // larger one's back, which made the small loads warm and the large ones cold, and the
        // linearity goal a measure of the allocator.
        malloc_trim(0);
        auto menu = std::make_unique<COrlenthExtension>();
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        state.SetIterationTime(bench::SecondsOf([&] { menu->Serialize(ar); }));
        nLoaded = menu->m_items.GetSize();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    state.counters["entries"] = static_cast<double>(nLoaded);
}

// Repeated, and the goals take the median: the ratios sit close to their limit, where one run
// that another process slowed would decide.
BENCHMARK(BM_StoreMenu)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreMenuIntoNothing)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreMenuIntoNewFile)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadMenu)
    ->Arg(250000)
    ->Arg(500000)
    ->Arg(1000000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Storing ten times the entries against storing the entries ten times over, the two in turn,
// round by round, each into a memory file of its own that is already mapped: the median of the
// rounds' ratios, for steps from nSmall to ten times nSmall.
double AlternatingStoreStep(int nSmall, int nRounds) {
    COrlenthExtension small;
    COrlenthExtension large;
    FillMenu(small, nSmall);
    FillMenu(large, 10 * nSmall);
    CMemFile smallFile;
    CMemFile largeFile;
    auto store = [](COrlenthExtension& menu, CMemFile& file) {
        file.SetLength(0);
        CArchive ar(&file, CArchive::store);
        menu.Serialize(ar);
        ar.Close();
    };
    store(small, smallFile);
    store(large, largeFile);
    std::vector<double> ratios;
    for (int i = 0; i < nRounds; ++i) {
        const double dSmall = bench::SecondsOf([&] {
            for (int k = 0; k < 10; ++k) {
                store(small, smallFile);
            }
        });
        const double dLarge = bench::SecondsOf([&] { store(large, largeFile); });
        ratios.push_back(dLarge / dSmall * 10);
    }
    return bench::Median(ratios);
}

// The heap that a loaded menu holds per entry: what the allocator has handed out (mapped blocks
// included) after loading 100,000 entries into a new object, less what it had before.
double BytesPerEntryAfterLoad() {
    constexpr int kEntries = 100000;
    std::vector<BYTE> bytes;
    {
        COrlenthExtension source;
        FillMenu(source, kEntries);
        bytes = StoreRecord(source);
    }
    auto inUse = [] {
        const struct mallinfo2 info = mallinfo2();
        return static_cast<double>(info.uordblks + info.hblkhd);
    };
    const double dBefore = inUse();
    auto menu = std::make_unique<COrlenthExtension>();
    {
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        menu->Serialize(ar);
    }
    const double dAfter = inUse();
    return (dAfter - dBefore) / kEntries;
}

} // namespace

int main(int argc, char** argv) {
    return bench::RunWithGoals(argc, argv, [](const bench::Runs& runs) {
        auto seconds = [&](const char* name, int n) {
            return runs.Seconds(std::string(name) + "/" + std::to_string(n) + "/");
        };
        const double dBytesPerEntry = BytesPerEntryAfterLoad();
        std::vector<bench::Goal> goals{
            {"heap held per entry after loading 100,000 entries", dBytesPerEntry, 200, "bytes"},
            {"loading 1M entries", seconds("BM_LoadMenu", 1000000), 2, "s"},
            {"loading 1M entries against 250k (linear: 4)",
             seconds("BM_LoadMenu", 1000000) / seconds("BM_LoadMenu", 250000), 5, "x"},
        };
        // Ten thousand entries (4.7 MB: 216-byte entries, their strings' heap blocks and the
        // record) fit the last-level cache; a hundred thousand (47 MB) do not, and the store
        // then waits on memory. That step is where the ratio comes closest to its limit.
        for (int n = 100; n < 1000000; n *= 10) {
            std::printf("storing %d entries against %d, one loop after the other: %.3g x\n", 10 * n,
                        n, seconds("BM_StoreMenu", 10 * n) / seconds("BM_StoreMenu", n));
            goals.push_back({"storing " + std::to_string(10 * n) + " entries against " +
                                 std::to_string(n) + ", alternating",
                             AlternatingStoreStep(n, 21), n == 10000 ? 12.0 : 11.0, "x"});
        }
        // Not goals: where the time of a large store goes beside the serialising itself.
        std::printf("storing into /dev/null, 100000 against 10000: %.3g x, 1000000 against "
                    "100000: %.3g x\n",
                    seconds("BM_StoreMenuIntoNothing", 100000) /
                        seconds("BM_StoreMenuIntoNothing", 10000),
                    seconds("BM_StoreMenuIntoNothing", 1000000) /
                        seconds("BM_StoreMenuIntoNothing", 100000));
        std::printf("storing 1000000 entries against 100000 into a new memory file each time "
                    "(fresh pages included): %.3g x\n",
                    seconds("BM_StoreMenuIntoNewFile", 1000000) /
                        seconds("BM_StoreMenuIntoNewFile", 100000));
        return goals;
    });
}
