#pragma once
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

// The benchmarks' stage size, drawn 1:1.
constexpr int kWindowWidth = 1400, kWindowHeight = 1080;

// A hidden OpenGL window on the offscreen driver when there is no display.
struct Window {
    SDL_Window* window = nullptr;
    Window() {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        window = SDL_CreateWindow("bench", 0, 0, kWindowWidth, kWindowHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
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
