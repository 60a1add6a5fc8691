#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/AssetPrefetch.h"
#include "platform/app/Assets.h"
#include "harness/RecordingSoundBackend.h"
#include "platform/audio/Sound.h"
#include "platform/audio/SoundBackend.h"
#include "harness/Harness.h"
#include "harness/ScratchPath.h"

namespace fs = std::filesystem;

namespace {
const AssetPrefetch::Files kListed = {{"assets/textures/good.png", "assets/textures/broken.png", "assets/audio/click.ogg",
                                       "assets/audio/page.ogg", "assets/audio/cut.ogg", "assets/data/words.xml",
                                       "assets/textures/missing.png"},
                                      {},
                                      {}};

// A folder with a small picture, two whole sounds and one cut short, all listed; beside them a
// picture nobody listed, a link to its own folder and a link to nothing.
class AssetPrefetchTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(root / "assets/textures");
        fs::create_directories(root / "assets/audio");
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 10, 20, 30, 128));
        ASSERT_EQ(IMG_SavePNG(surface, (root / "assets/textures/good.png").c_str()), 0);
        SDL_FreeSurface(surface);
        std::ofstream(root / "assets/textures/broken.png") << "not a picture";
        fs::copy_file(root / "assets/textures/good.png", root / "assets/textures/stray.png");
        fs::create_directory_symlink(".", root / "assets/textures/loop");
        fs::create_symlink("nowhere.png", root / "assets/textures/dangling.png");

        const fs::path built = fs::path(VERBOLUNE_TEST_ASSETS) / "audio";
        if (!fs::exists(built / "ui click.ogg")) GTEST_SKIP() << "no built sounds";
        fs::copy_file(built / "ui click.ogg", root / "assets/audio/click.ogg");
        fs::copy_file(built / "page tourne-001.ogg", root / "assets/audio/page.ogg");
        std::ifstream in(built / "ambiance loc-fee.ogg", std::ios::binary);
        const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(root / "assets/audio/cut.ogg", std::ios::binary) << whole.substr(0, whole.size() / 2);
        SoundBackend::setCurrent(std::make_shared<RecordingSoundBackend>());
    }
    void TearDown() override {
        SoundBackend::setCurrent(nullptr);
        fs::remove_all(root);
    }

    std::string file(const std::string& name) const { return (root / "assets" / name).string(); }

    const fs::path root = scratchPath("verbolune-prefetch");
};
}  // namespace

TEST_F(AssetPrefetchTest, HandsOverEachDecodedPictureOncePremultipliedAndKeepsErrors) {
    {
        AssetPrefetch prefetch(root.string() + "/", kListed);
        EXPECT_EQ(AssetPrefetch::current(), &prefetch);
        auto bitmap = prefetch.takeBitmap(file("textures/good.png"));
        ASSERT_TRUE(bitmap.has_value());
        BitmapData direct = Assets::decodeImage(file("textures/good.png"));
        direct.premultiply();
        EXPECT_TRUE(bitmap->premultiplied);
        EXPECT_EQ(bitmap->pixels, direct.pixels);
        EXPECT_FALSE(prefetch.takeBitmap(file("textures/good.png")).has_value());  // handed over once
        // Only what was listed is decoded; what is missing is left to the direct read.
        EXPECT_FALSE(prefetch.takeBitmap(file("textures/stray.png")).has_value());
        EXPECT_FALSE(prefetch.takeBitmap(file("textures/missing.png")).has_value());
        try {
            prefetch.takeBitmap(file("textures/broken.png"));
            FAIL() << "a broken picture decoded";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("broken.png"), std::string::npos);
        }
    }
    EXPECT_EQ(AssetPrefetch::current(), nullptr);
}

// Sounds are handed over at once and wait for the pictures: none decodes while a picture is
// still to be taken, until something needs one of them.
TEST_F(AssetPrefetchTest, SoundsWaitForThePicturesUnlessSomethingNeedsThem) {
    AssetPrefetch prefetch(root.string() + "/", kListed);
    std::shared_ptr<Sound> click = prefetch.takeSound(file("audio/click.ogg"));
    std::shared_ptr<Sound> page = prefetch.takeSound(file("audio/page.ogg"));
    ASSERT_TRUE(click && page);
    EXPECT_EQ(prefetch.takeSound(file("audio/click.ogg")), nullptr);  // handed over once
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    prefetch.turnEnded();  // pictures left to take: the sounds stay back
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(click->decoded());
    EXPECT_FALSE(page->decoded());

    const Sound::Waits before = Sound::decodeWaits();
    EXPECT_GT(click->length(), 0);  // waits, and lets the sounds go
    EXPECT_EQ(Sound::decodeWaits().count, before.count + 1);
    EXPECT_GT(page->length(), 0);
}

// The sounds the first taps play do not wait for the pictures: they are ready while the others
// are still held back.
TEST_F(AssetPrefetchTest, SoundsAskedFirstDecodeWithoutWaitingForThePictures) {
    AssetPrefetch::Files files = kListed;
    files.soundsFirst = {"assets/audio/page.ogg", "assets/audio/./cut.ogg"};
    AssetPrefetch prefetch(root.string() + "/", files);
    std::shared_ptr<Sound> click = prefetch.takeSound(file("audio/click.ogg"));
    std::shared_ptr<Sound> page = prefetch.takeSound(file("audio/page.ogg"));
    std::shared_ptr<Sound> cut = prefetch.takeSound(file("audio/cut.ogg"));
    for (int i = 0; i < 500 && !(page->decoded() && cut->decoded()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(page->decoded());
    EXPECT_TRUE(cut->decoded());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    prefetch.turnEnded();  // pictures left to take: the other sounds stay back
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(click->decoded());

    const Sound::Waits before = Sound::decodeWaits();
    EXPECT_GT(page->length(), 0);
    EXPECT_EQ(Sound::decodeWaits().count, before.count);
}

TEST_F(AssetPrefetchTest, SoundsStartOnceEveryPictureIsTakenAndTheTurnHasEnded) {
    AssetPrefetch prefetch(root.string() + "/", kListed);
    std::shared_ptr<Sound> click = prefetch.takeSound(file("audio/click.ogg"));
    prefetch.takeBitmap(file("textures/good.png"));
    EXPECT_THROW(prefetch.takeBitmap(file("textures/broken.png")), std::runtime_error);
    prefetch.turnEnded();
    for (int i = 0; i < 500 && !click->decoded(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(click->decoded());
}

// A sound handed out before it was decoded and that turns out damaged stops the loop, naming
// the file, on the turn that finds it; a sound never handed out is nobody's concern.
TEST_F(AssetPrefetchTest, ASoundThatFailsAfterItWasHandedOutStopsTheLoop) {
    Harness harness;
    AssetPrefetch prefetch(root.string() + "/", kListed);
    std::shared_ptr<Sound> cut = prefetch.takeSound(file("audio/cut.ogg"));
    std::shared_ptr<Sound> click = prefetch.takeSound(file("audio/click.ogg"));
    prefetch.startSounds();
    try {
        for (int i = 0; i < 500; ++i) {
            harness.turn();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        FAIL() << "the loop went on";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("cut.ogg\": cut short"), std::string::npos) << error.what();
    }
    EXPECT_THROW(cut->play(), std::runtime_error);
    EXPECT_NO_THROW(click->play());
}

// The decoded sounds keep out of the heap in mappings of their own, so the allocator's
// threshold is left to adapt for the process: a big block freed and asked for again in play
// comes back from the heap, not from a new mapping whose every page faults in.
TEST_F(AssetPrefetchTest, DecodingLeavesTheAllocatorsMappingThresholdToAdapt) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's allocator is not the one under test";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    GTEST_SKIP() << "the sanitizer's allocator is not the one under test";
#endif
#endif
    {
        AssetPrefetch prefetch(root.string() + "/", kListed);
        prefetch.startSounds();
        ASSERT_GT(prefetch.takeSound(file("audio/page.ogg"))->length(), 0);
    }
    constexpr std::size_t kBig = 4 << 20;
    auto* first = static_cast<volatile char*>(std::malloc(kBig));
    first[0] = 1;
    std::free(const_cast<char*>(first));
    const std::size_t mapped = mallinfo2().hblkhd;
    auto* again = static_cast<volatile char*>(std::malloc(kBig));
    again[0] = 1;
    EXPECT_EQ(mallinfo2().hblkhd, mapped);
    std::free(const_cast<char*>(again));
}
