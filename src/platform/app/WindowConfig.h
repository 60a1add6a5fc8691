#pragma once
#include <cstdint>
#include <optional>
#include <string>

// How one window opens. Unset optionals leave the choice to the platform.
struct WindowConfig {
    std::string title;
    int width = 800;
    int height = 600;
    std::optional<int> x;
    std::optional<int> y;
    int display = 0;
    std::uint32_t background = 0xFFFFFF;  // 0xRRGGBB
    bool resizable = true;
    bool fullscreen = false;
    bool borderless = false;
    bool alwaysOnTop = false;
    std::optional<bool> hidden;
    std::optional<bool> maximized;
    std::optional<bool> minimized;
    bool hardware = true;
    bool stencilBuffer = true;
    bool depthBuffer = false;
    bool vsync = false;
    int antialiasing = 0;  // samples per pixel; 0 = off
    bool allowHighDPI = false;
};
