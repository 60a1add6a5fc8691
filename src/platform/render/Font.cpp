#include "platform/render/Font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <stdexcept>
#include <map>
#include <set>
#include <sys/stat.h>
#include <tuple>
#include <vector>

#include "platform/io/RegularFile.h"
#include "platform/lang/ErrorContext.h"
#include "platform/lang/Utf8.h"

namespace {

bool fileExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string resolvePath(const std::string& path) {
    if (path.empty() || path[0] == '/' || fileExists(path))
        return path;
    std::string beside = path;
    if (char* base = SDL_GetBasePath()) {
        beside = std::string(base) + path;
        SDL_free(base);
    }
    return fileExists(beside) ? beside : path;
}

// Owns the library and every opened font; closes them before the library at exit.
struct FontStore {
    std::vector<std::pair<std::string, std::string>> names;  // in registration order
    std::map<std::tuple<std::string, int, int>, std::shared_ptr<TTF_Font>> open;
    std::set<std::string> warned;
    bool ttfReady = false;

    ~FontStore() {
        open.clear();
        if (ttfReady)
            TTF_Quit();
    }
};

FontStore& store() {
    static FontStore s;
    return s;
}

bool initTtf(FontStore& s) {
    if (!s.ttfReady && TTF_Init() == 0) s.ttfReady = true;
    return s.ttfReady;
}

// Letters every text of the game may hold (UTF-8).
constexpr const char* kSampleLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
    "àâäçéèêëîïôöùûüÀÂÇÉÈÊËÎÏÔÙÛ";

// The size the letters are checked at, and how many times that size a letter may span: those of
// text fonts stay well within it.
constexpr int kSampleSize = 24;
constexpr int kLargestLetterEms = 2;

// A window resized step by step asks for many resolutions; fonts are cheap to reopen.
constexpr std::size_t kMaxOpenFonts = 48;

}  // namespace

void Font::registerFont(const std::string& fontName, const std::string& path) {
    FontStore& s = store();
    std::string resolved = resolvePath(path);
    for (auto& entry : s.names)
        if (entry.first == fontName) {
            entry.second = resolved;
            return;
        }
    s.names.emplace_back(fontName, resolved);
}

bool Font::isRegistered(const std::string& fontName) {
    for (auto& entry : store().names)
        if (entry.first == fontName)
            return true;
    return false;
}

void Font::require(const std::string& fontName) {
    const std::string* path = nullptr;
    for (auto& entry : store().names)
        if (entry.first == fontName) {
            path = &entry.second;
            break;
        }
    ErrorContext::within("font \"" + fontName + "\"", [&] {
        if (!path) throw std::runtime_error("not registered");
        RegularFile::require(*path);
        if (!initTtf(store())) throw std::runtime_error(std::string("cannot start the font library: ") + TTF_GetError());
        std::unique_ptr<TTF_Font, void (*)(TTF_Font*)> font(TTF_OpenFont(path->c_str(), kSampleSize), TTF_CloseFont);
        if (!font) throw std::runtime_error("\"" + *path + "\" is not a font (" + TTF_GetError() + ")");
        // A file that claims too few units per em makes every letter huge: refused before
        // drawing them, which would take that much memory, and before the glyph sheet has to.
        for (char letter : Utf8::decode(kSampleLetters)) {
            const std::string named = "\"" + *path + "\" ";
            const std::string shown = Utf8::encode(std::string(1, letter));
            const auto code = static_cast<unsigned char>(letter);
            if (!TTF_GlyphIsProvided32(font.get(), code)) throw std::runtime_error(named + "has no letter " + shown);
            int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
            if (TTF_GlyphMetrics32(font.get(), code, &minX, &maxX, &minY, &maxY, &advance) != 0)
                throw std::runtime_error(named + "cannot measure the letter " + shown + " (" + TTF_GetError() + ")");
            if (maxX - minX > kLargestLetterEms * kSampleSize || maxY - minY > kLargestLetterEms * kSampleSize)
                throw std::runtime_error(named + "draws the letter " + shown + " " + std::to_string(maxX - minX) + " x " +
                                         std::to_string(maxY - minY) + " pixels at " + std::to_string(kSampleSize) +
                                         " points, over " + std::to_string(kLargestLetterEms) +
                                         " em across (does it claim too few units per em?)");
        }
        // Drawing loads every outline, which a damaged file may not hold.
        SDL_Surface* drawn = TTF_RenderUTF8_Blended(font.get(), kSampleLetters, SDL_Color{255, 255, 255, 255});
        if (!drawn) throw std::runtime_error("\"" + *path + "\" cannot be drawn (" + TTF_GetError() + ")");
        SDL_FreeSurface(drawn);
    });
}

std::string Font::fileFor(const std::string& fontName) {
    const FontStore& s = store();
    for (auto& entry : s.names)
        if (entry.first == fontName)
            return entry.second;
    return s.names.empty() ? std::string() : s.names.front().second;
}

std::shared_ptr<TTF_Font> Font::get(const std::string& fontName, int size, int dpi) {
    FontStore& s = store();
    if (s.names.empty() || size <= 0 || dpi <= 0)
        return nullptr;
    const std::string path = fileFor(fontName);
    auto key = std::make_tuple(path, size, dpi);
    if (auto it = s.open.find(key); it != s.open.end())
        return it->second;

    if (!initTtf(s)) {
        std::fprintf(stderr, "Font: TTF_Init failed: %s\n", TTF_GetError());
        return nullptr;
    }
    if (s.open.size() >= kMaxOpenFonts)
        s.open.clear();
    std::shared_ptr<TTF_Font> font;
    if (TTF_Font* raw = TTF_OpenFontDPI(path.c_str(), size, dpi, dpi)) {
        TTF_SetFontHinting(raw, TTF_HINTING_LIGHT);
        font.reset(raw, TTF_CloseFont);
    } else if (s.warned.insert(path).second) {
        std::fprintf(stderr, "Font: cannot open %s: %s\n", path.c_str(), TTF_GetError());
    }
    s.open[key] = font;
    return font;
}
