// The program's memory over 200 chapters played quickly, in a window on a real display, started
// as the program starts (the prefetch's worker threads, the mixer's audio thread, the GL
// driver's own threads): resident memory at the first spread and at chapters 10, 50, 100 and
// 200, sorted by where it is, and the ratio of chapter 200 to chapter 10, which should stay
// within 1.1. The headless harness draws through the offscreen driver, whose GL path keeps
// memory of its own: its figures (GameSpreadBench) say nothing of a player's window.
//
// Minutes long, and it needs a display. Run each window size in a process of its own:
//   Xvfb :97 -screen 0 1280x1024x24 &
//   DISPLAY=:97 build/verbolune_bench --benchmark_filter=RealWindowChapters/900/900
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "PlayedGame.h"
#include "ProcessMemory.h"

namespace {

void BM_RealWindowChapters(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display: DISPLAY is not set");
        return;
    }
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    for (auto _ : state) {
        PlayedGame game(width, height, Harness::Output::RealDisplay);
        std::printf("%d x %d window, MB (chapter 0: the first spread)\n", width, height);
        ProcessMemory::printHeader();
        ProcessMemory::now().print(0);
        std::map<int, ProcessMemory> at;
        for (int chapter = 1; chapter <= 200; ++chapter) {
            game.playChapterQuickly();
            if (chapter == 10 || chapter == 50 || chapter == 100 || chapter == 200) {
                at[chapter] = ProcessMemory::now();
                at[chapter].print(chapter);
                state.counters["rss_mb_" + std::to_string(chapter)] = at[chapter].rss;
            }
        }
        const double ratio = at[200].rss / at[10].rss;
        std::printf("chapter 200 / chapter 10: %.3f\n", ratio);
        state.counters["rss_ratio_200_to_10"] = ratio;
    }
}

}  // namespace

BENCHMARK(BM_RealWindowChapters)->Args({900, 900})->Args({140, 108})->Unit(benchmark::kSecond)->Iterations(1);
