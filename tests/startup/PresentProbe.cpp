// Preloaded into a program under measurement (LD_PRELOAD): at the first presented frame whose
// centre pixel is not the window's background colour, prints how long since launch that frame
// came and the process's peak memory then; a second later, once what the program does after
// its first frame is done, the peak memory again; then ends the process. Both the game and the
// floor program are measured through it, so both pay the same read-back.
//
//   STARTUP_LAUNCH_NS  CLOCK_REALTIME of the launch, in nanoseconds (set by the measuring script)
#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>

namespace {
constexpr Uint32 kBackground = 0x23203D;

long peakKilobytes() {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::strtol(line + 6, nullptr, 10);
    std::fclose(status);
    return kb;
}

double millisecondsSinceLaunch() {
    const char* launch = std::getenv("STARTUP_LAUNCH_NS");
    if (!launch) return -1;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const long long nowNs = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    return static_cast<double>(nowNs - std::atoll(launch)) / 1e6;
}

bool centreShowsSomething(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    SDL_Rect centre{w / 2, h / 2, 1, 1};
    Uint32 pixel = 0;
    if (SDL_RenderReadPixels(renderer, &centre, SDL_PIXELFORMAT_RGB888, &pixel, 4) != 0) return false;
    return (pixel & 0xFFFFFF) != kBackground;
}

void settleThenEnd() {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    std::printf(" settled_vmhwm_kb %ld\n", peakKilobytes());
    std::fflush(stdout);
    _exit(0);
}
}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const auto present = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static bool measured = false;
    const bool shown = !measured && centreShowsSomething(renderer);
    present(renderer);
    if (!shown) return;
    measured = true;
    std::printf("first_frame_ms %.2f vmhwm_kb %ld", millisecondsSinceLaunch(), peakKilobytes());
    std::fflush(stdout);
    std::thread(&settleThenEnd).detach();
}
