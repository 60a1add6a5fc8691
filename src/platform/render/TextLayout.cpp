#include "render/TextLayout.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>

namespace {

void wrapParagraph(TTF_Font* font, const std::string& paragraph, double wrapWidth,
                   std::vector<TextLayout::Line>& lines) {
    const int fullWidth = TextLayout::measure(font, paragraph);
    if (wrapWidth <= 0 || fullWidth <= wrapWidth) {
        lines.push_back({paragraph, fullWidth});
        return;
    }
    // Each step takes one word with the blanks before it. The paragraph's leading blanks stay
    // with its first word, its trailing blanks with its last line.
    std::string current;
    bool first = true;
    std::size_t pos = 0;
    while (pos < paragraph.size()) {
        std::size_t wordStart = paragraph.find_first_not_of(' ', pos);
        if (wordStart == std::string::npos)
            wordStart = paragraph.size();
        std::size_t wordEnd = std::min(paragraph.find(' ', wordStart), paragraph.size());
        const std::string blanks = paragraph.substr(pos, wordStart - pos);
        const std::string word = paragraph.substr(wordStart, wordEnd - wordStart);
        pos = wordEnd;

        std::string candidate = current + blanks + word;
        if (first || word.empty() || TextLayout::measure(font, candidate) <= wrapWidth) {
            current = std::move(candidate);
        } else {
            lines.push_back({current, TextLayout::measure(font, current)});
            current = word;
        }
        first = false;
    }
    lines.push_back({current, TextLayout::measure(font, current)});
}

}  // namespace

int TextLayout::measure(TTF_Font* font, const std::string& text) {
    if (!font || text.empty())
        return 0;
    int w = 0, h = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return w;
}

std::vector<TextLayout::Line> TextLayout::wrap(TTF_Font* font, const std::string& text, double wrapWidth) {
    std::vector<Line> lines;
    if (text.empty())
        return lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r')
            paragraph.pop_back();
        std::vector<Line> paragraphLines;
        wrapParagraph(font, paragraph, wrapWidth, paragraphLines);
        lines.insert(lines.end(), paragraphLines.begin(), paragraphLines.end());
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}
