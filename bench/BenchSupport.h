#pragma once
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <utility>
#include <vector>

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

// CPU time of this thread: the GPU's own work (a software rasteriser here) runs elsewhere.
inline double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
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

// Figures of one-off runs, for their min, median and max.
struct Figures {
    std::vector<double> values;
    void add(double v) { values.push_back(v); }
    double median() {
        std::sort(values.begin(), values.end());
        const std::size_t n = values.size();
        return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    }
    double min() { return *std::min_element(values.begin(), values.end()); }
    double max() { return *std::max_element(values.begin(), values.end()); }
    // name_min, name_median and name_max.
    void report(benchmark::State& state, const std::string& name) {
        state.counters[name + "_min"] = min();
        state.counters[name + "_median"] = median();
        state.counters[name + "_max"] = max();
    }
};

// A bare frame of a window of the game's size: clear, present, wait for the GPU. A game on the
// real display is compared with a window shown there too.
struct BareFrame {
    SDL_Window* window;
    SDL_Renderer* renderer;
    explicit BareFrame(int width = 900, int height = 900, bool shown = false)
        : window(SDL_CreateWindow("bare", 0, 0, width, height, (shown ? 0 : SDL_WINDOW_HIDDEN) | SDL_WINDOW_OPENGL)),
          renderer(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) {}
    ~BareFrame() {
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
    }
    BareFrame(const BareFrame&) = delete;
    BareFrame& operator=(const BareFrame&) = delete;
    void operator()() {
        SDL_SetRenderDrawColor(renderer, 0x23, 0x20, 0x3D, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        sync(renderer);
    }
};
