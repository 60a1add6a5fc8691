#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "app/Assets.h"
#include "app/LibraryRegistry.h"
#include "app/Sound.h"
#include "app/Sys.h"
#include "harness/Harness.h"

namespace {

// A scratch asset root that the registry points at while the test runs.
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("verbolune-assets-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "data");
        savedRoot = LibraryRegistry::defaultRootPath;
        LibraryRegistry::defaultRootPath = root.string() + "/";
    }
    void TearDown() override {
        LibraryRegistry::defaultRootPath = savedRoot;
        std::filesystem::remove_all(root);
    }

    std::filesystem::path root;
    std::string savedRoot;
};

}  // namespace

TEST_F(AssetsTest, MissingOrUnreadableFileIsAnErrorNamingIt) {
    Harness harness;
    std::filesystem::create_directories(root / "data" / "folder.xml");
    const std::pair<std::string, std::function<void(const std::string&)>> readers[] = {
        {"textures/atlas09.png", [](const std::string& p) { Assets::getBitmapData(p); }},
        {"data/absent.xml", [](const std::string& p) { Assets::getText(p); }},
        {"data/folder.xml", [](const std::string& p) { Assets::getText(p); }},
        {"audio/joueur footsteps papier-021.ogg", [](const std::string& p) { Assets::getSound(p); }},
    };
    for (const auto& [path, read] : readers) {
        SCOPED_TRACE(path);
        try {
            read(path);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find((root / path).string()), std::string::npos) << error.what();
        }
    }
}

TEST_F(AssetsTest, PngDecodesToStraightRgbaRowByRow) {
    // 3 x 2 with a half-transparent pixel: premultiplying or a padded row would show.
    std::uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                           200, 100, 50, 128, 0, 0, 0, 0, 255, 255, 255, 255};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba, 3, 2, 32, 12, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(IMG_SavePNG(surface, (root / "picture.png").c_str()), 0);
    SDL_FreeSurface(surface);

    BitmapData bitmap = Assets::getBitmapData("picture.png");
    EXPECT_EQ(bitmap.width, 3);
    EXPECT_EQ(bitmap.height, 2);
    EXPECT_EQ(bitmap.pixels, std::vector<std::uint8_t>(std::begin(rgba), std::end(rgba)));
}

TEST_F(AssetsTest, TextIsReadByteForByteRelativeToTheRoot) {
    const std::string text = "<mots>\r\nfée\nogre\n\n</mots>";
    std::ofstream(root / "data" / "mots.xml", std::ios::binary) << text;
    EXPECT_EQ(Assets::getText("data/mots.xml"), text);
    EXPECT_EQ(Assets::getText((root / "data" / "mots.xml").string()), text);  // absolute path as given
}

TEST(Sys, ProgramDirectoryIsTheExecutablesWhateverTheCurrentDirectory) {
    const auto saved = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    const std::string dir = Sys::programDirectory();
    std::filesystem::current_path(saved);
    EXPECT_TRUE(dir.ends_with('/'));
    EXPECT_EQ(std::filesystem::path(dir).parent_path(), std::filesystem::read_symlink("/proc/self/exe").parent_path());
}
