// Every word colour must read on every decor: on each game spread, each colour drawn in place of
// the letters of the creatures' words and of the hero's label reaches at least 4.5 : 1 (the WCAG
// AA figure for text) against every pixel just around its letters, at the window's starting size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/display/TextField.h"
#include "displayObjects/Generateur.h"
#include "displayObjects/Hero.h"
#include "displayObjects/PageIllustration.h"
#include "renders/BookSpread.h"
#include "renders/RenderStudio.h"

namespace {

double luminance(std::uint32_t rgb) {
    auto channel = [](int v) {
        const double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((rgb >> 16) & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) + 0.0722 * channel(rgb & 0xFF);
}

double contrast(std::uint32_t a, std::uint32_t b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint32_t rgb(int i) const { return (rgba[i * 4] << 16) | (rgba[i * 4 + 1] << 8) | rgba[i * 4 + 2]; }
};

Picture shot(RenderStudio& studio) {
    Picture p;
    p.rgba = studio.harness().readPixels(p.width, p.height);
    return p;
}

// The fields that show words on the illustration page: every creature's letters and the label.
std::vector<TextField*> wordFields(PageIllustration& page) {
    std::vector<TextField*> fields{page.hero->texteMot.get()};
    for (Generateur* source : {page.generateur0.get(), page.generateur1.get(), page.generateur2.get(),
                               page.generateur3.get()})
        for (int i = 0; i < source->spriteMot->numChildren(); ++i)
            fields.push_back(static_cast<TextField*>(source->spriteMot->getChildAt(i).get()));
    return fields;
}

struct Kind {
    const char* name;
    std::uint32_t ink;
};
constexpr Kind kKinds[] = {{"adjectif", 0x202F7C}, {"nom", 0x8B2E8A}, {"verbe", 0x2C6223}};

// A letter's pixels: covered at least this much by a letter fully shown (one fading in or out
// is not yet, or no longer, its colour). The pixels around it: up to kAround window pixels from
// one of those and not touched by any letter.
constexpr double kLetter = 0.9;
constexpr int kAround = 2;

struct Measure {
    double worst = 0;       // the lowest contrast of the colour against a pixel around its letters
    double median = 0;      // against the middle one of those pixels, for the record
    long letterPixels = 0;  // pixels of the letters
};

// Draws every word of the page in the kind's colour, then in white: the difference tells how
// much of each pixel the letters cover, whatever lies under them.
Measure measure(RenderStudio& studio, PageIllustration& page, std::uint32_t ink) {
    const auto fields = wordFields(page);
    std::vector<std::uint32_t> colours;
    for (TextField* f : fields) colours.push_back(f->color());
    auto paint = [&](std::uint32_t rgb) {
        for (TextField* f : fields) f->setColor(rgb);
        return shot(studio);
    };
    const Picture inked = paint(ink), white = paint(0xFFFFFF);
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i]->setColor(colours[i]);

    int strongest = 0;
    for (int c = 0; c < 3; ++c) strongest = std::max(strongest, 255 - static_cast<int>((ink >> (16 - 8 * c)) & 0xFF));
    const int n = inked.width * inked.height;
    std::vector<double> cover(n);
    std::vector<bool> untouched(n);
    for (int i = 0; i < n; ++i) {
        int diff = 0;
        for (int c = 0; c < 3; ++c) diff = std::max(diff, std::abs(white.rgba[i * 4 + c] - inked.rgba[i * 4 + c]));
        cover[i] = static_cast<double>(diff) / strongest;
        untouched[i] = diff == 0;
    }
    Measure m;
    std::vector<double> around;
    for (int y = 0; y < inked.height; ++y) {
        for (int x = 0; x < inked.width; ++x) {
            if (cover[y * inked.width + x] < kLetter) continue;
            ++m.letterPixels;
            for (int dy = -kAround; dy <= kAround; ++dy)
                for (int dx = -kAround; dx <= kAround; ++dx) {
                    const int ax = x + dx, ay = y + dy;
                    if (dx * dx + dy * dy > kAround * kAround || ax < 0 || ay < 0 || ax >= inked.width ||
                        ay >= inked.height || !untouched[ay * inked.width + ax])
                        continue;
                    around.push_back(contrast(ink, inked.rgb(ay * inked.width + ax)));
                }
        }
    }
    if (!around.empty()) {
        m.worst = *std::min_element(around.begin(), around.end());
        std::nth_element(around.begin(), around.begin() + around.size() / 2, around.end());
        m.median = around[around.size() / 2];
    }
    return m;
}

struct Decor {
    const char* name;
    const char* genre;
    int rank;  // the fairy's forest is green for ranks 1 and 3, golden for 2 and 4
};
constexpr Decor kDecors[] = {{"foret verte", "fee", 1},
                             {"foret doree", "fee", 2},
                             {"montagne", "ogre", 2},
                             {"volcan", "dragon", 2},
                             {"marecage", "sorciere", 2}};

TEST(WordContrast, EveryWordColourReadsOnEveryDecor) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const auto folder = std::filesystem::temp_directory_path() / ("verbolune_contrast_" + std::to_string(getpid()));
    RenderStudio studio(folder.string());
    studio.harness().resize(900, 900);
    std::cout << "contrast of each word colour against the pixels around its letters, at 900 x 900: the worst "
                 "pixel / the median one\n"
              << std::left << std::setw(14) << "decor";
    for (const Kind& kind : kKinds) std::cout << std::setw(16) << kind.name;
    std::cout << "\n";
    for (const Decor& decor : kDecors) {
        studio.run([&](RenderStudio& s) {
            auto page = gameSpread(s, decor.genre, decor.rank);
            s.harness().resize(900, 900);
            std::vector<Measure> measures;
            std::cout << std::setw(14) << decor.name;
            for (const Kind& kind : kKinds) {
                measures.push_back(measure(s, *page, kind.ink));
                std::ostringstream cell;
                cell << std::fixed << std::setprecision(2) << measures.back().worst << " / " << measures.back().median;
                std::cout << std::setw(16) << cell.str();
            }
            std::cout << std::endl;
            for (std::size_t k = 0; k < measures.size(); ++k) {
                EXPECT_GT(measures[k].letterPixels, 200) << decor.name << ": too few letters to judge";
                EXPECT_GE(measures[k].worst, 4.5) << decor.name << ", " << kKinds[k].name;
            }
        });
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
