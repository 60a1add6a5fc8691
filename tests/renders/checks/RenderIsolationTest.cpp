// The render program's jobs share one running game: whatever a job leaves behind (the canvas
// moved or scaled, tweens still running, the random source) must not reach the next one.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "renders/RenderJobs.h"
#include "renders/RenderStudio.h"

namespace {

std::vector<std::uint8_t> pixelsOf(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    std::vector<std::uint8_t> pixels;
    for (int y = 0; rgba && y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        pixels.insert(pixels.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return pixels;
}

TEST(RenderIsolation, AGameSpreadAfterEveryOtherJobIsTheSameAsAlone) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const auto folder = std::filesystem::temp_directory_path() / ("verbolune_isolation_" + std::to_string(getpid()));
    const char* const spreads[] = {"spread_game_fee", "spread_game_ogre", "spread_game_dragon", "spread_game_sorciere"};
    std::vector<std::vector<std::uint8_t>> alone;
    {
        RenderStudio studio(folder.string());
        studio.run(RenderJobs::named("spread_game").run);
        for (const char* file : spreads) alone.push_back(pixelsOf((folder / file).string() + ".png"));
        for (const auto& other : RenderJobs::all())
            // The sheet only runs other jobs again.
            if (other.name != "spread_game" && other.name != "contact_sheet") studio.run(other.run);
        studio.run(RenderJobs::named("spread_game").run);
    }
    for (std::size_t i = 0; i < std::size(spreads); ++i) {
        const auto after = pixelsOf((folder / spreads[i]).string() + ".png");
        ASSERT_FALSE(alone[i].empty()) << spreads[i];
        ASSERT_EQ(alone[i].size(), after.size()) << spreads[i];
        std::size_t differing = 0;
        for (std::size_t p = 0; p < after.size(); p += 4)
            differing += alone[i][p] != after[p] || alone[i][p + 1] != after[p + 1] || alone[i][p + 2] != after[p + 2];
        EXPECT_EQ(differing, 0u) << spreads[i] << ": pixels that differ after the other jobs";
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
