#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "app/AssetPrefetch.h"
#include "app/Assets.h"

namespace fs = std::filesystem;

TEST(AssetPrefetch, HandsOverEachDecodedFileOnceAndKeepsErrors) {
    const fs::path root = fs::temp_directory_path() / "verbolune-prefetch";
    fs::remove_all(root);
    fs::create_directories(root / "assets/textures");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 10, 20, 30, 255));
    ASSERT_EQ(IMG_SavePNG(surface, (root / "assets/textures/good.png").c_str()), 0);
    SDL_FreeSurface(surface);
    std::ofstream(root / "assets/textures/broken.png") << "not a picture";

    const std::string good = (root / "assets/textures/good.png").string();
    const std::string broken = (root / "assets/textures/broken.png").string();
    {
        AssetPrefetch prefetch(root.string() + "/");
        EXPECT_EQ(AssetPrefetch::current(), &prefetch);
        auto bitmap = prefetch.takeBitmap(good);
        ASSERT_TRUE(bitmap.has_value());
        EXPECT_EQ(bitmap->pixels, Assets::decodeImage(good).pixels);
        EXPECT_FALSE(prefetch.takeBitmap(good).has_value());  // handed over once
        try {
            prefetch.takeBitmap(broken);
            FAIL() << "a broken picture decoded";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("broken.png"), std::string::npos);
        }
    }
    EXPECT_EQ(AssetPrefetch::current(), nullptr);
    fs::remove_all(root);
}
