// The process's CPU (percent of one core) while the game waits for the child, in its own loop
// (Application::exec: 30 frames a second, real clock) in a window on a real display, with the
// mixer on SDL's dummy audio driver: the cover sitting still, a chapter waiting for a tap, the
// help open (the game paused). Against a floor loop that clears and presents a window of the
// same size at the same rate, and against the same loop copying a cover-sized picture under a
// moving square (what a pulsing button on a still cover needs at least). Each run starts afresh,
// the floors first; the runs alternate them and the game. A driver steps the game to each state on a manual clock, then hands the loop the real
// time from there.
//
// It needs a display:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/verbolune_bench --benchmark_filter=IdleCpu
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "PlayedGame.h"
#include "platform/time/Clock.h"
#include "platform/time/RealClock.h"
#include "platform/time/ScheduledCall.h"
#include "platform/audio/SoundBackend.h"
#include "platform/display/Stage.h"
#include "displayObjects/PauseScreen.h"
#include "platform/engine/StageEngine.h"

namespace {

constexpr double kSettleMs = 1000, kMeasureMs = 4000, kFrameMs = 1000.0 / 30;

double processCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The loop's clock: the harness's manual clock while the driver steps the game, the real time
// (counted on from where the manual clock stood) while the game's own loop runs.
class HandOverClock : public Clock {
public:
    explicit HandOverClock(ManualClock& manual) : mManual(manual) {}
    double nowMs() override { return mFrom ? *mFrom + mReal.nowMs() - mRealStart : mManual.nowMs(); }
    void sleepUntil(double timeMs) override {
        if (mFrom)
            mReal.sleepUntil(timeMs - *mFrom + mRealStart);
        else
            mManual.sleepUntil(timeMs);
    }
    void toReal() {
        mFrom = mManual.nowMs();
        mRealStart = mReal.nowMs();
    }
    void toManual() {
        mManual.sleepUntil(nowMs());
        mFrom.reset();
    }

private:
    ManualClock& mManual;
    RealClock mReal;
    std::optional<double> mFrom;
    double mRealStart = 0;
};

struct Idle {
    double cpuPercent, fps;
};

// Runs the game's own loop for a while; the CPU and the frame rate over its last kMeasureMs.
Idle gameLoop(PlayedGame& game, HandOverClock& clock, const int& frames) {
    Application& app = game.harness.app();
    clock.toReal();
    double cpu = 0, start = 0;
    int firstFrame = 0;
    Idle idle{};
    ScheduledCall begin([&] { cpu = processCpuMs(), start = clock.nowMs(), firstFrame = frames; }, kSettleMs);
    ScheduledCall end(
        [&] {
            const double ms = clock.nowMs() - start;
            idle = {(processCpuMs() - cpu) / ms * 100, (frames - firstFrame) * 1000.0 / ms};
            app.quit();
        },
        kSettleMs + kMeasureMs);
    app.exec();
    clock.toManual();
    return idle;
}

// Clears and presents a window of the game's size 30 times a second, paced as the game's loop.
// With a copy, each frame also copies a picture the size of the closed cover pixel for pixel and
// draws a small square that moves over it: the least a frame costs whose button pulses on a
// still cover.
Idle floorLoop(bool copy = false) {
    SDL_Window* window = SDL_CreateWindow("floor", 0, 0, 900, 900, SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    SDL_Texture* cover = nullptr;
    const SDL_Rect coverPlace{250, 131, 400, 638};
    if (copy) {
        cover = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, coverPlace.w, coverPlace.h);
        const std::vector<Uint32> pixels(static_cast<std::size_t>(coverPlace.w) * coverPlace.h, 0xFF3040A0);
        SDL_UpdateTexture(cover, nullptr, pixels.data(), coverPlace.w * 4);
        SDL_SetTextureBlendMode(cover, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(cover, SDL_ScaleModeNearest);
    }
    RealClock clock;
    const double origin = clock.nowMs();
    double next = origin, cpu = 0;
    int frames = 0;
    while (next < origin + kSettleMs + kMeasureMs) {
        if (frames == static_cast<int>(kSettleMs / kFrameMs)) cpu = processCpuMs();
        SDL_PumpEvents();
        SDL_SetRenderDrawColor(renderer, 0x23, 0x20, 0x3D, 255);
        SDL_RenderClear(renderer);
        if (cover) {
            SDL_RenderCopy(renderer, cover, nullptr, &coverPlace);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, 0xC0, 0x30, 0x30, 200);
            const SDL_FRect button{400.0f + static_cast<float>(frames % 30), 700, 90, 60};
            SDL_RenderFillRectF(renderer, &button);
        }
        SDL_RenderPresent(renderer);
        ++frames;
        next += kFrameMs;
        clock.sleepUntil(next);
    }
    const double ms = clock.nowMs() - origin - kSettleMs;
    const Idle idle{(processCpuMs() - cpu) / ms * 100, (frames - kSettleMs / kFrameMs) * 1000.0 / ms};
    if (cover) SDL_DestroyTexture(cover);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return idle;
}

void BM_IdleCpu(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("needs a display: DISPLAY is not set");
        return;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::map<std::string, Figures> cpu, fps;
    auto add = [&](const std::string& name, Idle idle) {
        cpu[name].add(idle.cpuPercent);
        fps[name].add(idle.fps);
    };
    for (auto _ : state) {
        add("floor", floorLoop());
        add("floor_with_copy", floorLoop(true));
        {
            PlayedGame game(900, 900, Harness::Output::RealDisplay, PlayedGame::Start::Cover);
            auto clock = std::make_shared<HandOverClock>(game.harness.clock());
            game.harness.app().setClock(clock);
            auto frames = std::make_shared<int>(0);
            game.harness.engine()->stage().addEventListener("enterFrame",
                                                            Listener::unowned([frames](Event&) { ++*frames; }));
            add("cover", gameLoop(game, *clock, *frames));
            game.openFirstSpread();
            add("chapter", gameLoop(game, *clock, *frames));
            game.tapOn(*game.book().boutonPause);
            game.harness.advanceTime(600);
            add("help", gameLoop(game, *clock, *frames));
        }
        SoundBackend::setCurrent(nullptr);
    }
    state.counters["cover_ratio_to_floor_with_copy"] = cpu["cover"].median() / cpu["floor_with_copy"].median();
    for (auto& [name, figures] : cpu) {
        figures.report(state, name + "_cpu_pct");
        state.counters[name + "_fps"] = fps[name].median();
        if (name != "floor") state.counters[name + "_ratio_to_floor"] = figures.median() / cpu["floor"].median();
    }
}

}  // namespace

BENCHMARK(BM_IdleCpu)->Unit(benchmark::kSecond)->Iterations(5);
