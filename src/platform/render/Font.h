#pragma once
#include <memory>
#include <string>

typedef struct _TTF_Font TTF_Font;

// TrueType fonts by name, for text fields. A name is bound to a font file once at start-up;
// the opened fonts are cached by file, size and resolution and closed at exit.
class Font {
public:
    // Binds fontName to a TrueType file. A relative path is looked for as given, then beside
    // the executable. Registering a name again rebinds it.
    static void registerFont(const std::string& fontName, const std::string& path);
    static bool isRegistered(const std::string& fontName);
    // Opens the font bound to fontName now and checks that it draws the letters of French text,
    // none of them over 2 em across; throws std::runtime_error naming the font and its file
    // when it cannot.
    static void require(const std::string& fontName);

    // The file bound to fontName, or to the first registered font for an unknown name (as get()
    // falls back); empty when no font is registered.
    static std::string fileFor(const std::string& fontName);

    // The font for a name at a size in points, rasterised at dpi dots per inch (72: one pixel
    // per point). An unknown name falls back to the first registered font, so a field that
    // names a font the game never registered still shows its text. Null only when no font is
    // registered or the file cannot be opened (a warning is printed once per file). The cache may
    // drop a font at any later call; the returned pointer keeps it open while it is held.
    static std::shared_ptr<TTF_Font> get(const std::string& fontName, int size, int dpi = 72);
};
