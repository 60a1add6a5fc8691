// Every figure stays on the watercolour wash of its page: on each decor at every seed the renders
// use, on each game spread and on each result page, no pixel of a figure or a decor piece
// lies where the wash is less than half laid, in any pose the figures take over two seconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "displayObjects/Decor.h"
#include "displayObjects/EmetteurCoeur.h"
#include "displayObjects/EmetteurPoussiere.h"
#include "displayObjects/EmetteurSimple.h"
#include "displayObjects/Foret.h"
#include "displayObjects/Marecage.h"
#include "displayObjects/Montagne.h"
#include "displayObjects/PageFinDroite.h"
#include "displayObjects/PageIllustration.h"
#include "displayObjects/PageStandIn.h"
#include "displayObjects/ShowsRegion.h"
#include "displayObjects/Volcan.h"
#include "platform/display/Image.h"
#include "platform/lang/Math.h"
#include "renders/BookSpread.h"
#include "renders/RenderStudio.h"
#include "shell/Constants.h"

namespace {

// A wash pixel laid at least this much counts as inside; a figure pixel differs from the black
// ground by more than kInk in some channel (the ink outline 0x23203D does by 61).
constexpr double kLaid = 0.5;
constexpr int kInk = 16;

struct Shot {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    int differenceFrom(const Shot& other, int i) const {
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(rgba[i * 4 + c] - other.rgba[i * 4 + c]));
        return d;
    }
};

Shot shot(RenderStudio& studio) {
    Shot s;
    s.rgba = studio.harness().readPixels(s.width, s.height);
    return s;
}

bool isEmitter(const DisplayObject& object) {
    return dynamic_cast<const EmetteurCoeur*>(&object) || dynamic_cast<const EmetteurSimple*>(&object) ||
           dynamic_cast<const EmetteurPoussiere*>(&object);
}

void hideEmitters(DisplayObjectContainer& container) {
    for (const auto& child : container.children()) {
        if (isEmitter(*child)) child->setVisible(false);
        else if (auto* inner = dynamic_cast<DisplayObjectContainer*>(child.get())) hideEmitters(*inner);
    }
}

// The page holding the wash: everything else on the stage is hidden, the stage is black, and the
// page's children after the wash are its figures (particles left out: they rise where they will).
struct Page {
    std::shared_ptr<Image> wash;
    std::vector<std::shared_ptr<DisplayObject>> figures;
};

Page isolate(RenderStudio& studio, DisplayObjectContainer& page, const std::string& region) {
    for (DisplayObject* object = &page; object != &studio.canvas(); object = object->parent())
        for (const auto& sibling : object->parent()->children())
            if (sibling.get() != object) sibling->setVisible(false);
    studio.background(0x000000);
    Page p;
    for (const auto& child : page.children()) {
        if (p.wash) p.figures.push_back(child);
        else if (showsRegion(*child, region)) p.wash = std::dynamic_pointer_cast<Image>(child);
        child->setVisible(false);
    }
    if (!p.wash) throw std::logic_error("no " + region + " on the page");
    for (const auto& figure : p.figures)
        if (auto* container = dynamic_cast<DisplayObjectContainer*>(figure.get())) hideEmitters(*container);
    return p;
}

// Lets the figures move for two seconds and counts the pixels they cover off the wash, naming
// the first few places.
std::string outsideTheWash(RenderStudio& studio, DisplayObjectContainer& page, const std::string& region) {
    const Page p = isolate(studio, page, region);
    const Shot empty = shot(studio);  // the window's own colour round the stage stays
    const std::uint32_t tint = p.wash->color();
    p.wash->setColor(0xFFFFFF);
    p.wash->setVisible(true);
    const Shot wash = shot(studio);
    p.wash->setColor(tint);
    p.wash->setVisible(false);
    int full = 0;
    for (int i = 0; i < wash.width * wash.height; ++i) full = std::max(full, wash.differenceFrom(empty, i));

    for (const auto& figure : p.figures) figure->setVisible(true);
    std::vector<bool> out(wash.rgba.size() / 4, false);
    for (int sample = 0; sample < 4; ++sample) {
        if (sample) studio.advance(700);
        const Shot figures = shot(studio);
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = out[i] || (figures.differenceFrom(empty, static_cast<int>(i)) > kInk &&
                                wash.differenceFrom(empty, static_cast<int>(i)) < kLaid * full);
    }
    long count = 0;
    std::ostringstream places;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (!out[i]) continue;
        if (count++ < 3) places << " (" << i % wash.width << ", " << i / wash.width << ")";
    }
    return count ? std::to_string(count) + " pixels off the wash, at" + places.str() : "";
}

class WashHoldsEveryFigure : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        folder = std::filesystem::temp_directory_path() / ("verbolune_wash_" + std::to_string(getpid()));
        studio = std::make_unique<RenderStudio>(folder.string());
        studio->harness().resize(900, 900);
    }
    static void TearDownTestSuite() {
        studio.reset();
        std::filesystem::remove_all(folder);
    }
    static inline std::filesystem::path folder;
    static inline std::unique_ptr<RenderStudio> studio;
};

TEST_F(WashHoldsEveryFigure, DecorPiecesAtEverySeedOfTheRenders) {
    struct Scenery {
        const char* name;
        std::function<std::shared_ptr<Decor>()> make;
    };
    const std::vector<Scenery> sceneries = {
        {"volcan", [] { return std::make_shared<Volcan>(); }},
        {"foret verte", [] { return std::make_shared<Foret>(1); }},
        {"foret doree", [] { return std::make_shared<Foret>(2); }},
        {"montagne", [] { return std::make_shared<Montagne>(); }},
        {"marecage", [] { return std::make_shared<Marecage>(); }},
    };
    for (const Scenery& scenery : sceneries) {
        for (std::uint64_t seed : {7u, 11u, 2024u}) {
            studio->run([&](RenderStudio& s) {
                Math::seed(seed);
                auto decor = scenery.make();
                showAll(*decor);
                auto page = rightPageStandIn(0xFFFFFF);
                s.canvas().addChild(page);
                page->addChild(decor);
                s.onFrame([decor] { decor->update(); });
                EXPECT_EQ(outsideTheWash(s, *page, "fond_blanc"), "") << scenery.name << ", seed " << seed;
            });
        }
    }
}

TEST_F(WashHoldsEveryFigure, GameSpreadsOfEveryOpponent) {
    for (const char* genre : {"dragon", "fee", "ogre", "sorciere"}) {
        for (int rank = 1; rank <= 4; ++rank) {
            studio->run([&](RenderStudio& s) {
                auto page = gameSpread(s, genre, rank);
                s.harness().resize(900, 900);
                EXPECT_EQ(outsideTheWash(s, *page, "fond_blanc"), "") << genre << " " << rank;
            });
        }
    }
}

TEST_F(WashHoldsEveryFigure, ResultPagesOfEveryOpponentWonAndLost) {
    for (const char* genre : {"dragon", "fee", "ogre", "sorciere"}) {
        for (int rank = 1; rank <= 4; ++rank) {
            for (const bool won : {true, false}) {
                studio->run([&](RenderStudio& s) {
                    opponent(genre, rank);
                    Constants::scoreMin = 5;
                    Constants::score = won ? 5 : 4;
                    openBook(s.canvas());
                    auto page = std::make_shared<PageFinDroite>("fin");
                    s.canvas().addChild(page);
                    s.onFrame([page] { page->update(); });
                    s.advance(100);
                    EXPECT_EQ(outsideTheWash(s, *page, "fondResultat"), "")
                        << genre << " " << rank << (won ? " won" : " lost");
                });
            }
        }
    }
}

}  // namespace
