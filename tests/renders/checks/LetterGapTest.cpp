// Every letter read as itself: the dot of i and j and the accents of í, ï and î stand apart from
// their stem, a row clearly lighter than the letter between them, in every font, size and word
// colour the game writes with, at the starting window and at larger ones.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "harness/MarkGap.h"
#include "renders/LetterRenders.h"
#include "renders/RenderJobs.h"
#include "renders/RenderStudio.h"

namespace {

int channel(std::uint32_t rgb, int c) { return static_cast<int>((rgb >> (16 - 8 * c)) & 0xFF); }

// For each pixel row of a letter's box, how far its darkest pixel goes from the paper towards the
// letter's colour (0 paper, 1 the colour itself), measured on the channel where they differ most.
std::vector<double> rowsOf(const std::vector<std::uint8_t>& rgba, int width, const Rectangle& box, std::uint32_t ink) {
    int strongest = 0;
    for (int c = 1; c < 3; ++c)
        if (std::abs(channel(ink, c) - channel(LetterRenders::kPaper, c)) >
            std::abs(channel(ink, strongest) - channel(LetterRenders::kPaper, strongest)))
            strongest = c;
    const double span = channel(ink, strongest) - channel(LetterRenders::kPaper, strongest);
    std::vector<double> rows;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.bottom()); ++y) {
        double darkest = 0;
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.right()); ++x) {
            const int v = rgba[(static_cast<std::size_t>(y) * width + x) * 4 + strongest];
            darkest = std::max(darkest, (v - channel(LetterRenders::kPaper, strongest)) / span);
        }
        rows.push_back(darkest);
    }
    return rows;
}

// The letters drawn in every colour: each must keep its mark apart.
void expectMarksApart(const std::vector<std::uint8_t>& rgba, int width, const std::vector<Rectangle>& boxes) {
    ASSERT_EQ(boxes.size(), LetterRenders::colours().size());
    for (std::size_t i = 0; i < boxes.size(); ++i)
        EXPECT_TRUE(markStandsApart(rowsOf(rgba, width, boxes[i], LetterRenders::colours()[i])))
            << "in 0x" << std::hex << LetterRenders::colours()[i];
}

class LetterGap : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
};

// The pictures of the render program's `letters` job, at the 900 x 900 starting window.
TEST_F(LetterGap, EveryLetterPictureShowsItsMarkApart) {
    const auto folder = std::filesystem::temp_directory_path() / ("verbolune_letters_" + std::to_string(getpid()));
    {
        RenderStudio studio(folder.string());
        studio.run(RenderJobs::named("letters").run);
        // Where each colour's letter lies in the pictures, the same at the same window.
        for (const auto& face : LetterRenders::faces())
            for (const std::string& letter : LetterRenders::letters()) {
                const std::string name = LetterRenders::fileName(face, letter);
                SCOPED_TRACE(name);
                const auto boxes = LetterRenders::draw(studio, face, letter, 900, 900).letterBoxes;
                SDL_Surface* loaded = IMG_Load((folder / (name + ".png")).c_str());
                ASSERT_NE(loaded, nullptr) << IMG_GetError();
                SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
                SDL_FreeSurface(loaded);
                std::vector<std::uint8_t> pixels;
                for (int y = 0; y < rgba->h; ++y) {
                    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
                    pixels.insert(pixels.end(), row, row + rgba->w * 4);
                }
                const int width = rgba->w;
                SDL_FreeSurface(rgba);
                expectMarksApart(pixels, width, boxes);
            }
    }
    std::filesystem::remove_all(folder);
}

// Larger windows show the stage larger, up to the stage's own size here: the marks stay apart
// there too.
TEST_F(LetterGap, MarksStayApartInLargerWindows) {
    const auto folder = std::filesystem::temp_directory_path() / ("verbolune_letters_" + std::to_string(getpid()));
    RenderStudio studio(folder.string());
    struct Window {
        int width, height;
    };
    for (const Window& w : {Window{1000, 1000}, Window{1200, 800}, Window{1400, 1080}})
        for (const auto& face : LetterRenders::faces())
            for (const std::string& letter : LetterRenders::letters()) {
                SCOPED_TRACE(std::to_string(w.width) + " x " + std::to_string(w.height) + " " +
                             LetterRenders::fileName(face, letter));
                const LetterRenders::Picture picture = LetterRenders::draw(studio, face, letter, w.width, w.height);
                expectMarksApart(picture.rgba, picture.width, picture.letterBoxes);
            }
    studio.clear();
    studio.harness().resize(900, 900);
    std::filesystem::remove_all(folder);
}

}  // namespace
