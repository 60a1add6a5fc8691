/*
 * Checks how the asset loaders read files under a scratch root and how they fail. The fixture
 * makes a temporary folder with a "data" subfolder and points LibraryRegistry::defaultRootPath at
 * it, so relative paths given to Assets resolve inside it. TearDown restores the saved root and
 * deletes the folder. The tests cover errors for absent, folder, named-pipe and oversized files,
 * which must name the full path and the reason. They also cover PNG validation, font opening,
 * byte-exact RGBA and text reads, and where Sys puts the program directory.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <tuple>

#include <sys/stat.h>

#include "platform/app/Assets.h"
#include "platform/app/LibraryRegistry.h"
#include "platform/audio/Sound.h"
#include "platform/io/PngDecoder.h"
#include "platform/app/Sys.h"
#include "harness/Harness.h"
#include "harness/RenderFixture.h"
#include "platform/render/Font.h"

namespace {

// A scratch asset root that the registry points at while the test runs.
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random seed plus the test name gives each test its own folder, so tests in one run
        // never share files and reruns with a new seed never meet leftovers.
        root = std::filesystem::temp_directory_path() /
               ("verbolune-assets-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "data");
        savedRoot = LibraryRegistry::defaultRootPath;
        // The trailing slash is needed because the tests expect root / path in messages, which
        // implies the registry root is joined to relative names directly.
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

TEST_F(AssetsTest, MissingUnreadableOrSpecialFileIsAnErrorNamingIt) {
    Harness harness;
    using Read = std::function<void(const std::string&)>;
    // Each reader is wrapped to the same signature, so one table can drive text, picture and sound
    // loads through the same checks.
    const Read text = [](const std::string& p) { Assets::getText(p); };
    const Read picture = [](const std::string& p) { Assets::getBitmapData(p); };
    const Read sound = [](const std::string& p) { Assets::getSound(p); };
    // A named pipe would block open() until someone writes to it: it must never be opened.
    for (const char* pipe : {"data/pipe.xml", "data/pipe.png", "data/pipe.ogg"})
        ASSERT_EQ(mkfifo((root / pipe).c_str(), 0600), 0) << pipe;
    // Folders are given asset extensions, so the loaders must reject them by kind rather than by
    // name.
    for (const char* folder : {"data/folder.xml", "data/folder.png", "data/folder.ogg"})
        std::filesystem::create_directories(root / folder);
    // A byte more than its kind may hold, sparse: refused before anything is read.
    const std::pair<const char*, std::uint64_t> oversized[] = {{"data/big.xml", Assets::kMostTextBytes},
                                                               {"data/big.png", PngDecoder::kMostFileBytes},
                                                               {"data/big.ogg", Sound::kMostFileBytes}};
    // A one-byte write followed by resize_file makes a sparse file exactly one byte over the
    // limit. The size check must come from file metadata, since reading that much would be slow.
    for (const auto& [file, most] : oversized) {
        std::ofstream(root / file, std::ios::binary) << "<";
        std::filesystem::resize_file(root / file, most + 1);
    }
    const std::tuple<std::string, Read, std::string> cases[] = {
        {"textures/atlas09.png", picture, "no such file"},
        {"data/absent.xml", text, "no such file"},
        {"audio/joueur footsteps papier-021.ogg", sound, "no such file"},
        {"data/folder.xml", text, "a folder"},
        {"data/folder.png", picture, "a folder"},
        {"data/folder.ogg", sound, "a folder"},
        {"data/pipe.xml", text, "a named pipe"},
        {"data/pipe.png", picture, "a named pipe"},
        {"data/pipe.ogg", sound, "a named pipe"},
        {"data/big.xml", text, std::to_string(Assets::kMostTextBytes + 1) + " bytes, more than the"},
        {"data/big.png", picture, std::to_string(PngDecoder::kMostFileBytes + 1) + " bytes, more than the"},
        {"data/big.ogg", sound, std::to_string(Sound::kMostFileBytes + 1) + " bytes, more than the"},
    };
    // Every case must throw std::runtime_error. A return counts as a failure, and any other
    // exception type would escape the loop and fail the test.
    for (const auto& [path, read, why] : cases) {
        SCOPED_TRACE(path);
        try {
            read(path);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            // The message must hold the root-joined absolute path, not just the relative name.
            // This shows the lookup resolved it against defaultRootPath.
            EXPECT_NE(std::string(error.what()).find((root / path).string()), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(why), std::string::npos) << error.what();
        }
    }
}

TEST_F(AssetsTest, PicturesAreReadOnlyAsPngsOfAUsableSize) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    // A BMP under a .png name: the PNG loader must check the content, not trust the extension.
    ASSERT_EQ(SDL_SaveBMP(surface, (root / "picture.png").c_str()), 0);  // a BMP under a PNG's name
    ASSERT_EQ(IMG_SavePNG(surface, (root / "whole.png").c_str()), 0);
    SDL_FreeSurface(surface);
    std::string png;
    {
        std::ifstream in(root / "whole.png", std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The same header claiming 40000 x 4 pixels, and the picture cut in half.
    std::string huge = png;
    // Under the PNG layout, bytes 16 to 19 are the big-endian IHDR width, set here to the 40000
    // named in the comment above. The size check has to reject the picture from its header alone.
    huge[16] = 0, huge[17] = 0, huge[18] = char(0x9C), huge[19] = 0x40;
    std::ofstream(root / "huge.png", std::ios::binary) << huge;
    // A truncated stream is expected to fail with a message naming the file, not a size or format
    // reason.
    std::ofstream(root / "half.png", std::ios::binary) << png.substr(0, png.size() / 2);
    std::ofstream(root / "empty.png", std::ios::binary) << "";

    const std::pair<const char*, const char*> cases[] = {
        {"picture.png", "not a PNG picture"},
        {"empty.png", "not a PNG picture"},
        {"huge.png", "40000 x 4 pixels"},
        {"half.png", "half.png"},
    };
    for (const auto& [file, why] : cases) {
        try {
            Assets::getBitmapData(file);
            ADD_FAILURE() << file;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(why), std::string::npos) << error.what();
        }
    }
    // The untouched original must still load. This proves the failures above come from the edits,
    // not from the encoder.
    EXPECT_EQ(Assets::getBitmapData("whole.png").width, 4);
}

TEST_F(AssetsTest, FontsTheGameDrawsWithMustOpenAndDraw) {
    registerTestFonts();  // first, so that the fonts named below are never the fallback of other tests
    const std::string quicksand = std::string(VERBOLUNE_TEST_ASSETS) + "/fonts/Quicksand-Regular.ttf";
    std::string font;
    {
        std::ifstream in(quicksand, std::ios::binary);
        ASSERT_TRUE(in) << quicksand;
        font.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::ofstream(root / "half.ttf", std::ios::binary) << font.substr(0, font.size() / 2);
    std::ofstream(root / "empty.ttf", std::ios::binary) << "";
    std::ofstream(root / "noise.ttf", std::ios::binary) << std::string(5000, '\x5A');
    std::filesystem::create_directories(root / "folder.ttf");
    ASSERT_EQ(mkfifo((root / "pipe.ttf").c_str(), 0600), 0);

    const std::pair<const char*, const char*> cases[] = {
        {"absent.ttf", "no such file"}, {"folder.ttf", "a folder"}, {"pipe.ttf", "a named pipe"},
        {"empty.ttf", "is not a font"}, {"half.ttf", "is not a font"},  {"noise.ttf", "is not a font"},
    };
    for (const auto& [file, why] : cases) {
        const std::string name = std::string("Test font ") + file;
        // Registration takes any path. Opening is deferred to require, which is where each bad
        // file must be reported.
        Font::registerFont(name, (root / file).string());
        try {
            Font::require(name);
            ADD_FAILURE() << file;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find((root / file).string()), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(why), std::string::npos) << error.what();
        }
    }
    // An unregistered name is an error too, rather than a silent fallback.
    EXPECT_THROW(Font::require("Test font never registered"), std::runtime_error);
    Font::registerFont("Test font whole", quicksand);
    EXPECT_NO_THROW(Font::require("Test font whole"));
}

TEST_F(AssetsTest, PngDecodesToStraightRgbaRowByRow) {
    // 3 x 2 with a half-transparent pixel: premultiplying or a padded row would show.
    std::uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                           200, 100, 50, 128, 0, 0, 0, 0, 255, 255, 255, 255};
    // A pitch of 12 bytes is exactly 3 pixels x 4 bytes, so the source rows have no padding to
    // compare against.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba, 3, 2, 32, 12, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(IMG_SavePNG(surface, (root / "picture.png").c_str()), 0);
    SDL_FreeSurface(surface);

    BitmapData bitmap = Assets::getBitmapData("picture.png");
    EXPECT_EQ(bitmap.width, 3);
    EXPECT_EQ(bitmap.height, 2);
    // Pixel (0,1) has alpha 128. A straight-alpha decode keeps 200,100,50, where premultiplying
    // would scale them down.
    EXPECT_EQ(bitmap.pixels, std::vector<std::uint8_t>(std::begin(rgba), std::end(rgba)));
}

TEST_F(AssetsTest, TextIsReadByteForByteRelativeToTheRoot) {
    const std::string text = "<mots>\r\nfée\nogre\n\n</mots>";
    std::ofstream(root / "data" / "mots.xml", std::ios::binary) << text;
    // The CRLF, the accented letter and the blank line must come back unchanged, so no newline or
    // encoding conversion happens.
    EXPECT_EQ(Assets::getText("data/mots.xml"), text);
    EXPECT_EQ(Assets::getText((root / "data" / "mots.xml").string()), text);  // absolute path as given
}

TEST(Sys, ProgramDirectoryIsTheExecutablesWhateverTheCurrentDirectory) {
    const auto saved = std::filesystem::current_path();
    // Moving to the temp directory shows the result does not depend on the working directory. The
    // original is restored before any assertion, so a failure cannot leave the process elsewhere.
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    const std::string dir = Sys::programDirectory();
    std::filesystem::current_path(saved);
    EXPECT_TRUE(dir.ends_with('/'));
    // /proc/self/exe is the Linux link to the running binary, and its folder must match the
    // returned one.
    EXPECT_EQ(std::filesystem::path(dir).parent_path(), std::filesystem::read_symlink("/proc/self/exe").parent_path());
}
