// The frames a child feels, each against a bare clear-and-present of the same window (900 x 900,
// headless, offscreen OpenGL, manual clock), the two timed one after the other so that a busy
// machine slows both alike: a spread in play; the frame that builds the result page, and that
// page in view; the frame that builds the next chapter at a page turn; the frame of the tap that
// opens the help; the frame in which the hero takes a word. A one-off frame is made again and
// again and timed alone; the worst frame of its whole animation counts too. Frame times include
// the GPU's work (the pixel read back waits for it); the main thread's CPU time for the same
// frames tells work from waiting for a core on a busy machine. With a display, the game runs
// there instead, as the program starts (the prefetch, the mixer on SDL's dummy audio driver),
// against a bare window shown there too.
//   build/verbolune_bench --benchmark_filter=Moment
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/verbolune_bench --benchmark_filter=Moment
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "PlayedGame.h"
#include "displayObjects/Generateur.h"
#include "displayObjects/Hero.h"
#include "displayObjects/PageIllustration.h"
#include "displayObjects/PauseScreen.h"
#include "displayObjects/Poesie.h"
#include "platform/display/Sprite.h"
#include "platform/engine/StageEngine.h"

namespace {

bool onDisplay() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return std::getenv("DISPLAY") != nullptr;
}

// One moment's frames and the bare frames timed beside them.
struct Moment {
    PlayedGame game{900, 900, onDisplay() ? Harness::Output::RealDisplay : Harness::Output::Headless};
    BareFrame bare{900, 900, onDisplay()};
    SDL_Renderer* renderer = SDL_GetRenderer(game.harness.appStage().window());
    Figures frames, floor, cpu, drawCalls;
    double worst = 0, worstCpu = 0, lastCpu = 0;

    // Runs before() (a tap, say) and one frame, and waits for the GPU; the milliseconds. The
    // GPU's work of earlier frames is waited for first, out of the time.
    double timeFrame(const std::function<void()>& before = [] {}) {
        sync(renderer);
        const double cpuStart = threadCpuMs();
        const auto start = std::chrono::steady_clock::now();
        before();
        game.harness.advanceFrames(1);
        sync(renderer);
        const double ms = millisecondsSince(start);
        lastCpu = threadCpuMs() - cpuStart;
        worst = std::max(worst, ms);
        worstCpu = std::max(worstCpu, lastCpu);
        return ms;
    }
    // Counts the frame just timed as one of the moment's, and times a bare frame beside it.
    void count(double ms) {
        frames.add(ms);
        cpu.add(lastCpu);
        drawCalls.add(game.harness.engine()->drawCalls());
        const auto start = std::chrono::steady_clock::now();
        bare();
        floor.add(millisecondsSince(start));
    }

    // Taps the button and plays the page turn through (the fold, the new spread, the unfold);
    // the frame that builds the new right page is the moment's.
    void turnPage(const DisplayObject& button) {
        std::weak_ptr<Sprite> old = game.book().rightPage;
        bool built = false;
        for (int i = 0; i < 36; ++i) {
            const double ms = timeFrame([&] {
                if (i == 0) game.tapOn(button);
            });
            if (!built && old.lock() != game.book().rightPage) {
                built = true;
                count(ms);
            }
        }
    }

    void report(benchmark::State& state) {
        frames.report(state, "game_ms");
        floor.report(state, "floor_ms");
        state.counters["ratio_to_floor"] = frames.median() / floor.median();
        cpu.report(state, "main_thread_cpu_ms");
        state.counters["worst_ms"] = worst;
        state.counters["worst_main_thread_cpu_ms"] = worstCpu;
        drawCalls.report(state, "draw_calls");
        state.counters["frames"] = static_cast<double>(frames.values.size());
    }
};

// Plays the moment on a fresh game, and reports it.
void measure(benchmark::State& state, const std::function<void(Moment&)>& play) {
    for (auto _ : state) {
        Moment m;
        play(m);
        m.report(state);
    }
}

void BM_MomentSpreadInPlay(benchmark::State& state) {
    measure(state, [](Moment& m) {
        for (int i = 0; i < 300; ++i)
            m.count(m.timeFrame([&] {
                if (i % 45 == 0) m.game.walkSomewhere();
            }));
    });
}

void BM_MomentResultPageBuilt(benchmark::State& state) {
    measure(state, [](Moment& m) {
        for (int chapter = 0; chapter < 12; ++chapter) {
            m.game.fillPoem();
            m.turnPage(*m.game.book().poesie->boutonFin);
            m.game.turnToNextChapter();
        }
    });
}

void BM_MomentResultPageInView(benchmark::State& state) {
    measure(state, [](Moment& m) {
        for (int chapter = 0; chapter < 8; ++chapter) {
            m.game.fillPoem();
            m.game.turnToResult();
            for (int i = 0; i < 30; ++i) m.count(m.timeFrame());
            m.game.turnToNextChapter();
        }
    });
}

void BM_MomentChapterBuiltAtPageTurn(benchmark::State& state) {
    measure(state, [](Moment& m) {
        for (int chapter = 0; chapter < 12; ++chapter) {
            m.game.fillPoem();
            m.game.turnToResult();
            m.turnPage(*m.game.nextPageButton());
        }
    });
}

// The tap's frame counts; the panel's half-second opening gives the worst frame.
void BM_MomentHelpOpens(benchmark::State& state) {
    measure(state, [](Moment& m) {
        for (int time = 0; time < 20; ++time) {
            m.count(m.timeFrame([&] { m.game.tapOn(*m.game.book().boutonPause); }));
            for (int i = 0; i < 18; ++i) m.timeFrame();
            m.game.tapOn(*m.game.book().ecranPause->bouton);
            m.game.harness.advanceTime(400);
        }
    });
}

// The hero set down under a word that has fully shown, having walked: the next frame takes it.
void BM_MomentWordCaught(benchmark::State& state) {
    measure(state, [](Moment& m) {
        auto& page = static_cast<PageIllustration&>(*m.game.book().rightPage);
        Hero& hero = *page.hero;
        for (int caught = 0, guard = 0; caught < 30 && guard < 3000; ++guard) {
            Generateur* source = nullptr;
            for (Generateur* g :
                 {page.generateur0.get(), page.generateur1.get(), page.generateur2.get(), page.generateur3.get()})
                if (g->motTouchable && g->stringMot) source = g;
            if (!source) {
                m.timeFrame();
                continue;
            }
            const Point word = PlayedGame::centre(*source->spriteMot);
            const Point label = PlayedGame::centre(*hero.texteMot);
            hero.setX(hero.x() + word.x - label.x);
            hero.setY(hero.y() + word.y - label.y);
            hero.aBouge = true;
            const std::string before = hero.texteMot->text();
            const int letters = source->spriteMot->numChildren();
            const double ms = m.timeFrame();
            if (hero.texteMot->text() != before || source->spriteMot->numChildren() != letters) {
                ++caught;
                m.count(ms);
            }
            for (int i = 0; i < 10; ++i) m.timeFrame();
        }
    });
}

}  // namespace

BENCHMARK(BM_MomentSpreadInPlay)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_MomentResultPageBuilt)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_MomentResultPageInView)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_MomentChapterBuiltAtPageTurn)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_MomentHelpOpens)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_MomentWordCaught)->Unit(benchmark::kSecond)->Iterations(1);
