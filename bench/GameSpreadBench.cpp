// The real game in play, from its own loop (headless window, offscreen OpenGL, manual clock):
// the cost of one frame of a game spread while the hero walks, against a bare frame of the same
// window size, with the main thread's CPU split into the root's update (the book's update and
// the game juggler) and the rest (the engine's juggler and the drawing); and the
// process's memory and the game's per-frame work over many chapters played quickly.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <functional>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "PlayedGame.h"
#include "ProcessMemory.h"
#include "platform/animation/Juggler.h"
#include "platform/display/Stage.h"
#include "platform/engine/StageEngine.h"
#include "shell/Constants.h"

namespace {

int countObjects(DisplayObject& object) {
    int count = 1;
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(&object))
        for (auto& child : container->children()) count += countObjects(*child);
    return count;
}

void BM_GameSpreadFrame(benchmark::State& state) {
    PlayedGame game;
    BareFrame bare;
    Stage& stage = game.harness.engine()->stage();
    // Runs after the root's own "enterFrame": what came before it is the book's update.
    auto updated = std::make_shared<double>();
    stage.addEventListener("enterFrame", Listener::unowned([updated](Event&) { *updated = threadCpuMs(); }));
    SDL_Renderer* renderer = SDL_GetRenderer(game.harness.appStage().window());
    int frame = 0;
    double updateMs = 0, drawMs = 0;
    const auto [frameMs, bareMs] = alternate(
        state,
        [&] {
            // A new walk every second and a half.
            if (frame++ % 45 == 0) game.walkSomewhere();
            const double start = threadCpuMs();
            game.harness.advanceFrames(1);
            sync(renderer);
            const double end = threadCpuMs();
            updateMs += *updated - start;
            drawMs += end - *updated;
        },
        [&] { bare(); });
    const double runs = static_cast<double>(state.iterations());
    state.counters["update_cpu_ms"] = updateMs / runs;
    state.counters["draw_cpu_ms"] = drawMs / runs;
    state.counters["bare_frame_ms"] = bareMs;
    state.counters["ratio_to_bare"] = frameMs / bareMs;
    state.counters["objects"] = countObjects(stage);
    state.counters["draw_calls"] = game.harness.engine()->drawCalls();
    state.counters["juggler"] = static_cast<double>(Constants::_juggler->size());
}

// Chapters won one after the other, each poem filled one word a frame. Memory and the
// game's per-frame work (display objects, animations on the juggler, frame time) over chapters
// 6 to 10 against chapters 46 to 50 must stay flat. Every new word makes textures for its
// letters, and Mesa's software renderer keeps some memory for every texture it ever made: the
// renderer hands the textures of old words out again for new ones, which keeps this flat.
void BM_FiftyChapters(benchmark::State& state) {
    for (auto _ : state) {
        const long bootHwm = statusKb("VmHWM");
        PlayedGame game;
        state.counters["vmhwm_mb_first_spread"] = statusKb("VmHWM") / 1024.0;
        Stage& stage = game.harness.engine()->stage();
        SDL_Renderer* renderer = SDL_GetRenderer(game.harness.appStage().window());
        std::map<std::string, double> sums;
        for (int chapter = 1; chapter <= 50; ++chapter) {
            const std::string window = chapter > 5 && chapter <= 10 ? "6_10" : chapter > 45 ? "46_50" : "";
            if (!window.empty()) {
                // A second of the game spread at rest, timed frame by frame, then its size.
                const auto start = std::chrono::steady_clock::now();
                for (int i = 0; i < 30; ++i) {
                    game.harness.advanceFrames(1);
                    sync(renderer);
                }
                sums["frame_ms_" + window] += millisecondsSince(start) / 30 / 5;
                sums["juggler_" + window] += static_cast<double>(Constants::_juggler->size()) / 5;
                sums["objects_" + window] += countObjects(stage) / 5.0;
            }
            game.playChapterQuickly();
            if (chapter == 10 || chapter == 50) {
                sums["vmhwm_mb_" + std::to_string(chapter)] = statusKb("VmHWM") / 1024.0;
                sums["vmrss_mb_" + std::to_string(chapter)] = statusKb("VmRSS") / 1024.0;
            }
        }
        for (const auto& [name, value] : sums) state.counters[name] = value;
        state.counters["vmhwm_mb_boot"] = bootHwm / 1024.0;
        state.counters["frame_ratio_late_to_early"] = sums["frame_ms_46_50"] / sums["frame_ms_6_10"];
        state.counters["rss_ratio_50_to_10"] = sums["vmrss_mb_50"] / sums["vmrss_mb_10"];
    }
}

}  // namespace

BENCHMARK(BM_GameSpreadFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FiftyChapters)->Unit(benchmark::kSecond)->Iterations(1);
