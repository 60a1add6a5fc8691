// Each dotted or accented letter alone, in its own picture, for every font and size of the game.
#include "renders/LetterRenders.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "renders/RenderJobs.h"
#include "renders/RenderStudio.h"
#include "utils/TypeMot.h"

// Each face gives a file name, a font name and a point size, in the order the job renders them.
const std::vector<LetterRenders::Face>& LetterRenders::faces() {
    // The creatures' letters, the hero's label and the words put in the poem; the chapter line
    // and the subtitle; the titles and buttons; the poem; the panels and the result pages.
    static const std::vector<Face> all = {{"QuicksandBold", "Quicksand Bold", 22},
                                          {"QuicksandBold", "Quicksand Bold", 28},
                                          {"QuicksandBold", "Quicksand Bold", 45},
                                          {"QuicksandRegular", "Quicksand Regular", 22},
                                          {"QuicksandRegular", "Quicksand Regular", 25}};
    return all;
}

const std::vector<std::string>& LetterRenders::letters() {
    static const std::vector<std::string> all = {"i", "j", "\u00ed", "\u00ef", "\u00ee"};
    return all;
}

const std::vector<std::uint32_t>& LetterRenders::colours() {
    // The first colour is followed by each word kind's letter colour, so there is one more colour
    // than `TypeMot::kTous` has kinds.
    static const std::vector<std::uint32_t> all = [] {
        std::vector<std::uint32_t> c{0x23203D};
        for (const TypeMot& kind : TypeMot::kTous) c.push_back(kind.couleurLettre);
        return c;
    }();
    return all;
}

// For example, Quicksand Bold at 22 with "i" gives "letters_QuicksandBold_22_i".
std::string LetterRenders::fileName(const Face& face, const std::string& letter) {
    return "letters_" + std::string(face.file) + "_" + std::to_string(face.size) + "_" + letter;
}

// Draws the letter once per colour, side by side, then reads the window back and crops it to the
// letters. The crop keeps a 4-pixel margin clamped to the window. The returned boxes locate each
// copy within the crop.
LetterRenders::Picture LetterRenders::draw(RenderStudio& studio, const Face& face, const std::string& letter,
                                           int windowWidth, int windowHeight) {
    studio.clear();
    studio.background(kPaper);
    // Off the stage's whole units, as letters stand in play.
    double x = 600.37;
    std::vector<std::shared_ptr<TextField>> fields;
    for (std::uint32_t colour : colours()) {
        auto field = std::make_shared<TextField>(500, 500, letter, face.font, face.size, colour);
        field->setAutoSize("bothDirections");
        field->setX(x);
        field->setY(500.61);
        studio.canvas().addChild(field);
        fields.push_back(field);
        // The next copy starts 12 stage units past this one's width, so the copies never overlap.
        x += field->width() + 12;
    }
    Harness& harness = studio.harness();
    // The resize comes before the advance, so the frame read back is drawn at this window size.
    harness.resize(windowWidth, windowHeight);
    studio.advance(50);
    int width = 0, height = 0;
    // The pixels come as 4 bytes per pixel, row after row, `width` by `height`, which the crop
    // below indexes by.
    const std::vector<std::uint8_t> window = harness.readPixels(width, height);

    std::vector<Rectangle> boxes;
    for (const auto& field : fields) {
        const Rectangle b = field->getBounds(&studio.canvas());
        const Point from = harness.stageToWindow(b.x, b.y), to = harness.stageToWindow(b.right(), b.bottom());
        // Each box is rounded outward and widened by one pixel per side: from.x 10.4 and to.x 20.2
        // give x 9 and width 21 - 10 + 2 = 13.
        boxes.emplace_back(std::floor(from.x) - 1, std::floor(from.y) - 1, std::ceil(to.x) - std::floor(from.x) + 2,
                           std::ceil(to.y) - std::floor(from.y) + 2);
    }
    Rectangle all = boxes.front();
    for (const Rectangle& b : boxes) all = all.unionWith(b);
    // The clamps keep the crop inside the window when the letters run near its edge.
    const int left = std::max(0, static_cast<int>(all.x) - 4), top = std::max(0, static_cast<int>(all.y) - 4);
    const int right = std::min(width, static_cast<int>(all.right()) + 4);
    const int bottom = std::min(height, static_cast<int>(all.bottom()) + 4);
    if (right <= left || bottom <= top) throw std::runtime_error("the letters lie outside the window");

    Picture picture;
    picture.width = right - left;
    picture.height = bottom - top;
    for (int y = top; y < bottom; ++y) {
        // Each kept row is copied from column `left`, `picture.width` pixels long.
        const auto* row = window.data() + (static_cast<std::size_t>(y) * width + left) * 4;
        picture.rgba.insert(picture.rgba.end(), row, row + picture.width * 4);
    }
    // Boxes are shifted into the crop's coordinates; their sizes are unchanged.
    for (const Rectangle& b : boxes) picture.letterBoxes.emplace_back(b.x - left, b.y - top, b.width, b.height);
    return picture;
}

namespace {
// Renders every face and letter in a 900 x 900 window and writes each as a PNG in the studio's
// output folder.
RenderJobs::Add letters("letters", [](RenderStudio& studio) {
    for (const LetterRenders::Face& face : LetterRenders::faces())
        for (const std::string& letter : LetterRenders::letters()) {
            LetterRenders::Picture picture = LetterRenders::draw(studio, face, letter, 900, 900);
            // The surface reads `picture.rgba` in place, so the picture must outlive the save.
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(picture.rgba.data(), picture.width, picture.height,
                                                                      32, picture.width * 4, SDL_PIXELFORMAT_RGBA32);
            const std::string path = studio.outputFolder() + "/" + LetterRenders::fileName(face, letter) + ".png";
            const bool saved = surface && IMG_SavePNG(surface, path.c_str()) == 0;
            SDL_FreeSurface(surface);
            // The surface is already freed here, so a failed write leaks nothing.
            if (!saved) throw std::runtime_error("cannot write " + path);
        }
});
}  // namespace
