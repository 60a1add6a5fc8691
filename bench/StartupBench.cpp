// The start-up against its floor, side by side: from the start of the game's own start-up to
// its first drawn cover frame, with the real code path (the prefetch first, then a headless
// window: offscreen driver, OpenGL; SDL2_mixer on the dummy audio driver), alternated with the
// floor program's work (StartupFloor: the same window, the two sheets decoded on two threads,
// one frame showing a picture). In one process the GL driver stays loaded from one run to the
// next: what is compared is the work after loading it. Then each kind of decoding on its own,
// against what the libraries do by themselves.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "BenchSupport.h"
#include "platform/app/AppConfig.h"
#include "platform/app/AppStage.h"
#include "platform/app/Application.h"
#include "app/ApplicationMain.h"
#include "app/AssetFiles.h"
#include "platform/app/AssetPrefetch.h"
#include "platform/app/Assets.h"
#include "platform/time/Clock.h"
#include "platform/audio/MixerSoundBackend.h"
#include "platform/audio/Sound.h"
#include "platform/audio/SoundBackend.h"
#include "platform/engine/StageEngine.h"
#include "shell/Interface.h"
#include "shell/MainMenu.h"
#include "startup/StartupFloor.h"
#include "platform/textures/Texture.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kRoot = std::string(VERBOLUNE_TEST_ASSETS) + "/../";

AppConfig benchConfig() {
    AppConfig config = ApplicationMain::config();
    config.rootPath = kRoot;
    return config;
}

void readOnePixel(SDL_Window* window) { sync(SDL_GetRenderer(window)); }

void pushMouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

// Sound waits counted since a mark.
struct WaitsSince {
    Sound::Waits mark = Sound::decodeWaits();
    void addTo(Sound::Waits& sum) const {
        sum.count += Sound::decodeWaits().count - mark.count;
        sum.ms += Sound::decodeWaits().ms - mark.ms;
    }
};

// One start of the game to its first cover frame on the screen; then a tap on the cover in the
// very next turn, the earliest a player could make: its click sound may still be decoding; then
// the loop goes on at its pace until the book has opened and drawn its first frame (the book
// plays its music as it is made).
double gameStart(const AppConfig& config, Sound::Waits& tapWaits, Sound::Waits& openWaits) {
    const auto begin = Clock::now();
    AssetPrefetch prefetch(kRoot, AssetFiles::decoded());
    Application application(true);
    application.create(config);
    ApplicationMain::setup(application, config);
    // The turn that registers the assets draws the cover.
    while (!(Interface::assets() && StageEngine::current()->root() &&
             static_cast<Interface&>(*StageEngine::current()->root()).mMainMenu))
        application.turn();
    readOnePixel(application.stage().window());
    const double ms = millisecondsSince(begin);

    const WaitsSince sinceTap;
    pushMouse(SDL_MOUSEBUTTONDOWN, 450, 450);
    pushMouse(SDL_MOUSEBUTTONUP, 450, 450);
    application.turn();
    sinceTap.addTo(tapWaits);
    Interface& root = static_cast<Interface&>(*StageEngine::current()->root());
    auto nextTurn = [&application, next = application.clock().nowMs()]() mutable {
        next += 1000.0 / application.frameRate();
        application.clock().sleepUntil(next);
        application.turn();
    };
    while (!root.mCurrentScene) nextTurn();
    nextTurn();
    sinceTap.addTo(openWaits);
    Interface::sAssets = nullptr;
    return ms;
}

double floorStart() {
    const auto begin = Clock::now();
    StartupFloor floor(kRoot);
    readOnePixel(floor.window());
    return millisecondsSince(begin);
}

void BM_StartUpToFirstCoverFrameAgainstTheFloor(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const AppConfig config = benchConfig();
    Figures game, floor;
    Sound::Waits tapWaits, openWaits;
    for (auto _ : state) {
        game.add(gameStart(config, tapWaits, openWaits));
        SoundBackend::setCurrent(nullptr);
        floor.add(floorStart());
    }
    game.report(state, "game_ms");
    floor.report(state, "floor_ms");
    state.counters["ratio_to_floor"] = game.median() / floor.median();
    // Waits for a sound still decoding, and the time waited, over all runs: in the turn of the
    // tap on the first cover frame, and from the tap to the open book's first frame.
    state.counters["tap_waits"] = tapWaits.count;
    state.counters["tap_wait_ms"] = tapWaits.ms;
    state.counters["open_waits"] = openWaits.count;
    state.counters["open_wait_ms"] = openWaits.ms;
}

// Both sheets, straight into premultiplied pixels ready for upload, against SDL_image's own
// decoding into a surface.
void BM_DecodeSheetsAgainstSdlImage(benchmark::State& state) {
    const std::vector<std::string> files = {kRoot + "assets/textures/atlas01.png", kRoot + "assets/textures/atlas02.png"};
    const auto [oursMs, sdlMs] = alternate(
        state,
        [&] {
            for (const std::string& file : files) {
                benchmark::DoNotOptimize(Texture::fromBitmapData(Assets::decodeImage(file, true)));
            }
        },
        [&] {
            for (const std::string& file : files) SDL_FreeSurface(IMG_Load(file.c_str()));
        });
    state.counters["sdl_image_ms"] = sdlMs;
    state.counters["ratio"] = oursMs / sdlMs;
}

std::vector<std::vector<std::uint8_t>> everySound() {
    std::vector<std::vector<std::uint8_t>> sounds;
    for (const auto& entry : fs::directory_iterator(kRoot + "assets/audio")) {
        std::ifstream in(entry.path(), std::ios::binary);
        sounds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return sounds;
}

// Runs decode(i) for every i on eight threads.
void onEightThreads(std::size_t count, const std::function<void(std::size_t)>& decode) {
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (std::size_t i = next++; i < count; i = next++) decode(i);
        });
    for (std::thread& thread : threads) thread.join();
}

// The 94 sounds on eight threads, decoded our way, against the mixer's own loader (which holds
// the audio device's lock for each decode); the loader's failures are counted too.
void BM_DecodeEverySoundOnEightThreadsAgainstTheMixer(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto backend = std::make_shared<MixerSoundBackend>();
    Mix_Init(MIX_INIT_OGG);
    const auto sounds = everySound();
    std::atomic<int> mixerFailures{0};
    const auto [oursMs, mixerMs] = alternate(
        state,
        [&] {
            onEightThreads(sounds.size(), [&](std::size_t i) { benchmark::DoNotOptimize(backend->decode(sounds[i], "bench")); });
        },
        [&] {
            onEightThreads(sounds.size(), [&](std::size_t i) {
                Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(sounds[i].data(), static_cast<int>(sounds[i].size())), 1);
                if (!chunk) ++mixerFailures;
                Mix_FreeChunk(chunk);
            });
        });
    state.counters["mixer_ms"] = mixerMs;
    state.counters["ratio"] = oursMs / mixerMs;
    state.counters["mixer_failures"] = mixerFailures.load();
}
}  // namespace

BENCHMARK(BM_StartUpToFirstCoverFrameAgainstTheFloor)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_DecodeSheetsAgainstSdlImage)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_DecodeEverySoundOnEightThreadsAgainstTheMixer)->Unit(benchmark::kMillisecond)->Iterations(10);
