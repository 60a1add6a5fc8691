#pragma once
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <utility>

// The benchmarks' stage size, drawn 1:1.
constexpr int kWindowWidth = 1400, kWindowHeight = 1080;

// A hidden OpenGL window on the offscreen driver when there is no display; the stage's size
// unless told otherwise.
struct Window {
    SDL_Window* window = nullptr;
    explicit Window(int width = kWindowWidth, int height = kWindowHeight) {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        window = SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    }
    ~Window() {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

// Waits for the GPU: reading one pixel back drains the command queue.
inline void sync(SDL_Renderer* renderer) {
    Uint32 pixel;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    benchmark::DoNotOptimize(pixel);
}

inline double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Runs the measured frame and the reference frame alternately, so that a busy machine slows
// both alike; only the measured one counts in the benchmark's own time. Returns the mean
// milliseconds of each.
inline std::pair<double, double> alternate(benchmark::State& state, const std::function<void()>& measured,
                                           const std::function<void()>& reference) {
    double measuredMs = 0, referenceMs = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        measured();
        measuredMs += millisecondsSince(start);
        state.PauseTiming();
        start = std::chrono::steady_clock::now();
        reference();
        referenceMs += millisecondsSince(start);
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    return {measuredMs / runs, referenceMs / runs};
}
