// From the start of the game's own start-up to the first drawn frame of the cover, with the
// real code path: headless window (offscreen driver, OpenGL), SDL2_mixer on the dummy audio
// driver. Also times each kind of asset decoding on its own, to see what dominates.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "app/AppConfig.h"
#include "app/AppStage.h"
#include "app/Application.h"
#include "app/ApplicationMain.h"
#include "app/Assets.h"
#include "app/LibraryRegistry.h"
#include "app/Sound.h"
#include "app/SoundBackend.h"
#include "engine/StageEngine.h"
#include "shell/Interface.h"
#include "shell/MainMenu.h"
#include "textures/Texture.h"

namespace {
constexpr double kTargetMs = 300;

AppConfig benchConfig() {
    AppConfig config = ApplicationMain::config();
    config.rootPath = std::string(VERBOLUNE_TEST_ASSETS) + "/../";
    return config;
}

void BM_StartUpToFirstCoverFrame(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const AppConfig config = benchConfig();
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        {
            Application application(true);
            application.create(config);
            ApplicationMain::setup(application, config);
            // Turns until the cover exists, then one more: the frame that draws it.
            while (!(Interface::assets() && StageEngine::current()->root() &&
                     static_cast<Interface&>(*StageEngine::current()->root()).mMainMenu))
                application.turn();
            application.turn();
            int w = 0, h = 0;
            benchmark::DoNotOptimize(StageEngine::current()->readPixels(w, h));
            const auto end = std::chrono::steady_clock::now();
            const double seconds = std::chrono::duration<double>(end - begin).count();
            state.SetIterationTime(seconds);
            state.counters["ratio_to_300ms"] = seconds * 1000.0 / kTargetMs;
            Interface::sAssets = nullptr;
        }
        SoundBackend::setCurrent(nullptr);
    }
}

void BM_DecodeAtlases(benchmark::State& state) {
    LibraryRegistry::defaultRootPath = benchConfig().rootPath.value();
    for (auto _ : state) {
        for (const char* name : {"assets/textures/atlas01.png", "assets/textures/atlas02.png"}) {
            BitmapData image = Assets::decodeImage(Assets::resolve(name));
            benchmark::DoNotOptimize(Texture::fromPixels(image.width, image.height, std::move(image.pixels)));
        }
    }
}

void BM_DecodeAmbiances(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    LibraryRegistry::defaultRootPath = benchConfig().rootPath.value();
    for (auto _ : state) {
        // The four ambiances are most of the 94 sounds' decoding time.
        for (const char* file : {"assets/audio/ambiance loc-fee.ogg", "assets/audio/ambiance loc-ogre.ogg",
                                 "assets/audio/ambiance loc-dragon.ogg", "assets/audio/ambiance loc-sorciere.ogg"})
            benchmark::DoNotOptimize(Assets::getSound(file));
    }
}
}  // namespace

BENCHMARK(BM_StartUpToFirstCoverFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);
BENCHMARK(BM_DecodeAtlases)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeAmbiances)->Unit(benchmark::kMillisecond);
