#include "platform/render/TextLayout.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>

namespace {

// French sets a blank before ! ? : ; » and after «: a line never breaks at such a blank, so that
// a mark is never left alone at the start or the end of a line.
bool opensNoBreak(const std::string& word) {
    return word.size() >= 2 && word.compare(word.size() - 2, 2, "\u00ab") == 0;
}
bool closesNoBreak(const std::string& word) {
    if (word.empty()) return false;
    const char c = word[0];
    return c == '!' || c == '?' || c == ':' || c == ';' || word.compare(0, 2, "\u00bb") == 0;
}

// The paragraph's words with the blanks before each, the blanks that French punctuation keeps
// inside a word. A last piece with an empty word holds trailing blanks.
struct Piece {
    std::string blanks;
    std::string word;
};
std::vector<Piece> pieces(const std::string& paragraph) {
    std::vector<Piece> out;
    std::size_t pos = 0;
    while (pos < paragraph.size()) {
        std::size_t wordStart = paragraph.find_first_not_of(' ', pos);
        if (wordStart == std::string::npos) wordStart = paragraph.size();
        const std::size_t wordEnd = std::min(paragraph.find(' ', wordStart), paragraph.size());
        Piece piece{paragraph.substr(pos, wordStart - pos), paragraph.substr(wordStart, wordEnd - wordStart)};
        pos = wordEnd;
        if (!out.empty() && !piece.word.empty() && (opensNoBreak(out.back().word) || closesNoBreak(piece.word)))
            out.back().word += piece.blanks + piece.word;
        else
            out.push_back(std::move(piece));
    }
    return out;
}

void wrapParagraph(TTF_Font* font, const std::string& paragraph, double wrapWidth,
                   std::vector<TextLayout::Line>& lines) {
    const int fullWidth = TextLayout::measure(font, paragraph);
    if (wrapWidth <= 0 || fullWidth <= wrapWidth) {
        lines.push_back({paragraph, fullWidth});
        return;
    }
    // The paragraph's leading blanks stay with its first word, its trailing blanks with its
    // last line.
    std::string current;
    bool first = true;
    for (const Piece& piece : pieces(paragraph)) {
        std::string candidate = current + piece.blanks + piece.word;
        if (first || piece.word.empty() || TextLayout::measure(font, candidate) <= wrapWidth) {
            current = std::move(candidate);
        } else {
            lines.push_back({current, TextLayout::measure(font, current)});
            current = piece.word;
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
