#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/geom/Rectangle.h"

class RenderStudio;

// The letters whose dot or accent stands over a stem, alone, in every font and size the game
// writes words and texts with, drawn as the game draws text: at the size the window shows them,
// in the word colours on the paper.
class LetterRenders {
public:
    struct Face {
        const char* file;  // as the pictures are named
        const char* font;
        int size;
    };
    static const std::vector<Face>& faces();
    static const std::vector<std::string>& letters();
    // The ink of the label and the poem, then each word kind's colour.
    static const std::vector<std::uint32_t>& colours();
    static constexpr std::uint32_t kPaper = 0xFBF4E8;

    // The letter once in each colour, side by side, in a window of the given size: the picture
    // cut to the letters, and each letter's box in it (in the colours' order).
    struct Picture {
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgba;
        std::vector<Rectangle> letterBoxes;
    };
    static Picture draw(RenderStudio& studio, const Face& face, const std::string& letter, int windowWidth,
                        int windowHeight);
    // letters_<font>_<size>_<letter>
    static std::string fileName(const Face& face, const std::string& letter);
};
