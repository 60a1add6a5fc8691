#pragma once
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

// Breaks UTF-8 text into lines for one font. Lines end at every "\n" and, when a wrap width is
// given, at word boundaries so that no line is wider than it; a word wider than the wrap width
// stands alone on its line. The blank before ! ? : ; » and after « does not break (French
// typography). The blanks at a wrap break are dropped (a centred line must not
// carry them), blanks written at the start or end of a paragraph are kept.
class TextLayout {
public:
    struct Line {
        std::string text;
        int width = 0;  // in the font's pixels
    };

    // wrapWidth <= 0: no wrapping, only the explicit line feeds break lines. Empty text gives
    // no line at all; every line feed adds one line.
    static std::vector<Line> wrap(TTF_Font* font, const std::string& text, double wrapWidth);
    static int measure(TTF_Font* font, const std::string& text);
};
