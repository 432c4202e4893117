// Draw of the default menu, wide (the entry boxes) and narrow (the header bar), and of menus of
// 100 to 100,000 entries into the editor's 720 rows, on a memory surface as the host's editor
// paints. Each call creates and deletes its fonts, pens, brushes and region; the font cache
// makes that cheap. The face-file reads counter is reported so that a run shows no file being
// read after the first call. Goal: entries beyond the visible ones cost nothing, so 100,000
// entries draw in the time of 100.
#include <benchmark/benchmark.h>

#include <gdiutil.h>

#include "bench/BenchGoals.h"
#include "core/OrlenthExtension.h"

namespace {

class Surface {
public:
    Surface(int width, int height) : rect_{0, 0, width, height} {
        dc_ = ::CreateCompatibleDC(nullptr);
        bitmap_ = ::CreateCompatibleBitmap(dc_, width, height);
        old_ = static_cast<HBITMAP>(::SelectObject(dc_, bitmap_));
    }
    ~Surface() {
        ::SelectObject(dc_, old_);
        ::DeleteObject(bitmap_);
        ::DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }
    const RECT* rect() const { return &rect_; }

private:
    RECT rect_;
    HDC dc_;
    HBITMAP bitmap_;
    HBITMAP old_;
};

void DrawMenu(benchmark::State& state, COrlenthExtension& menu, int width, int height) {
    Surface surface(width, height);
    menu.Draw(surface.dc(), surface.rect()); // the first call may read the face files
    const long reads = GetFontFileReadCount();
    for (auto _ : state) {
        menu.Draw(surface.dc(), surface.rect());
        benchmark::ClobberMemory();
    }
    state.counters["face_file_reads"] = static_cast<double>(GetFontFileReadCount() - reads);
    if (GetFontFileReadCount() != reads) {
        state.SkipWithError("Draw read a face file after its first call");
    }
}

void BM_DrawDefaultWide(benchmark::State& state) {
    COrlenthExtension menu;
    menu.m_nMode = 0; // the full-width boxes with their texts
    DrawMenu(state, menu, 640, 360);
}

void BM_DrawDefaultStrip(benchmark::State& state) {
    COrlenthExtension menu; // mode 1: the icon strip
    DrawMenu(state, menu, 640, 360);
}

void BM_DrawDefaultNarrow(benchmark::State& state) {
    COrlenthExtension menu;
    DrawMenu(state, menu, 400, 100);
}

// Exactly the given number of top-level entries (copies of "ABOUT": an icon and six children).
void BM_DrawEntries(benchmark::State& state) {
    COrlenthExtension menu;
    menu.m_nMode = 0;
    const CMenuItem sample = menu.m_items[1];
    menu.m_items.SetSize(0);
    menu.m_items.SetSize(static_cast<INT_PTR>(state.range(0)));
    for (INT_PTR i = 0; i < menu.m_items.GetSize(); ++i) {
        menu.m_items[i] = sample;
    }
    state.counters["entries"] = static_cast<double>(menu.m_items.GetSize());
    DrawMenu(state, menu, 640, static_cast<int>(state.range(1)));
}

BENCHMARK(BM_DrawDefaultWide)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawDefaultStrip)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawDefaultNarrow)->Unit(benchmark::kMicrosecond);
// Into the editor's 720 rows, and once into a surface tall enough for 1,000 entries.
BENCHMARK(BM_DrawEntries)
    ->Args({100, 720})
    ->Args({1000, 720})
    ->Args({10000, 720})
    ->Args({100000, 720})
    ->Args({1000, 45000})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunWithGoals(argc, argv, [](const bench::Runs& runs) {
        return std::vector<bench::Goal>{
            {"Draw into 720 rows, 100,000 entries against 100",
             runs.Seconds("BM_DrawEntries/100000/720") / runs.Seconds("BM_DrawEntries/100/720"),
             1.2, "x"},
        };
    });
}
