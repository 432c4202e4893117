// Draw of the default menu, wide (the entry boxes) and narrow (the header bar), and of a menu of
// 1,000 entries, on a memory surface as the host's editor paints. Each call creates and deletes
// its fonts, pens, brushes and region; the font cache makes that cheap. The face-file reads
// counter is reported so that a run shows no file being read after the first call.
#include <benchmark/benchmark.h>

#include <gdiutil.h>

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

void BM_DrawThousandEntries(benchmark::State& state) {
    COrlenthExtension menu;
    menu.m_nMode = 0;
    const CMenuItem sample = menu.m_items[1]; // "ABOUT", an icon and six children
    menu.m_items.SetSize(0);
    for (int i = 0; i < 1000; ++i) {
        menu.m_items.Add(sample);
    }
    DrawMenu(state, menu, 640, static_cast<int>(state.range(0)));
}

BENCHMARK(BM_DrawDefaultWide)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawDefaultStrip)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawDefaultNarrow)->Unit(benchmark::kMicrosecond);
// Clipped to the editor's height, and tall enough to show every entry.
BENCHMARK(BM_DrawThousandEntries)->Arg(720)->Arg(45000)->Unit(benchmark::kMillisecond);

} // namespace
