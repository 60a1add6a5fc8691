#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <typeinfo>

#include "platform/animation/MovieClip.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/TextField.h"
#include "displayObjects/Dragon.h"
#include "displayObjects/EmetteurCoeur.h"
#include "displayObjects/EmetteurPoussiere.h"
#include "displayObjects/Fee.h"
#include "displayObjects/FigureFixture.h"
#include "displayObjects/Foret.h"
#include "displayObjects/Generateur.h"
#include "displayObjects/Hero.h"
#include "displayObjects/Marecage.h"
#include "displayObjects/Montagne.h"
#include "displayObjects/Ogre.h"
#include "displayObjects/PageGauche.h"
#include "displayObjects/PageIllustration.h"
#include "displayObjects/Sorciere.h"
#include "displayObjects/Volcan.h"
#include "platform/lang/Math.h"
#include "platform/geom/Matrix.h"
#include "platform/lang/Utf8.h"
#include "platform/textures/Texture.h"
#include "utils/SortY.h"
#include "harness/RecordingSink.h"

namespace {

constexpr double kPi = std::numbers::pi;

const char* genreOf(int opposant) {
    static const char* const genres[4] = {"fee", "ogre", "dragon", "sorciere"};
    return genres[opposant / 4];
}

int variantOf(const Opposant& figure) {
    if (auto* f = dynamic_cast<const Fee*>(&figure)) return f->_id;
    if (auto* f = dynamic_cast<const Ogre*>(&figure)) return f->_id;
    if (auto* f = dynamic_cast<const Dragon*>(&figure)) return f->_id;
    if (auto* f = dynamic_cast<const Sorciere*>(&figure)) return f->_id;
    return 0;
}

class PageIllustrationTest : public FigureFixture {
protected:
    // The page of the opponent at that index of the opponents file, set up.
    std::shared_ptr<PageIllustration> page(int opposant) {
        Constants::opposant = opposant;
        Constants::opposantGenre = genreOf(opposant);
        auto p = std::make_shared<PageIllustration>();
        p->setup();
        return p;
    }

    // One word per kind, so that a source's word tells its kind.
    static void oneWordPerKind() {
        Constants::bonLexiqueVerbes = Constants::mauvaisLexiqueVerbes =
            std::make_shared<std::vector<std::string>>(1, "chanter");
        Constants::bonLexiqueAdjectifs = Constants::mauvaisLexiqueAdjectifs =
            std::make_shared<std::vector<std::string>>(1, "doux");
        Constants::bonLexiqueNoms = Constants::mauvaisLexiqueNoms =
            std::make_shared<std::vector<std::string>>(1, "for\xEAt");
    }

    static std::vector<Generateur*> sources(PageIllustration& p) {
        return {p.generateur0.get(), p.generateur1.get(), p.generateur2.get(), p.generateur3.get()};
    }

    // The hero's empty label on the middle of the source's word, the other sources far away.
    static void labelOnTheWord(PageIllustration& p, Generateur& source) {
        for (Generateur* other : sources(p))
            if (other != &source) other->setY(5000);
        const Rectangle word = source.spriteMot->getBounds(p.illustration.get());
        p.hero->setX(word.x + word.width / 2);
        p.hero->setY(word.y + word.height / 2 - p.hero->texteMot->y());
    }
};

}  // namespace

TEST_F(PageIllustrationTest, EachOpponentStandsInItsDecorOnItsTintAndThePageHangsFromTheSpine) {
    allLists({"lune"});
    struct Kind {
        const std::type_info& figure;
        const std::type_info& decor;
        int tint;  // 0: the fairy's, by variant
        double y;  // where set-up leaves the figure's feet
        double heartX, heartXPerWidth, heartY;
        bool centred;  // x = width / 2; otherwise 17
    };
    const Kind kinds[4] = {
        {typeid(Fee), typeid(Foret), 0, -160, -7, 0, 20, true},
        {typeid(Ogre), typeid(Montagne), 0x8998BF, -110, -20, 0, 30, true},
        {typeid(Dragon), typeid(Volcan), 0xBC8FCC, -130, 0, 0.6, -15, false},
        {typeid(Sorciere), typeid(Marecage), 0x7DB38F, -105, -20, 0, 50, true},
    };
    for (int opposant = 0; opposant < 16; ++opposant) {
        SCOPED_TRACE(opposant);
        const Kind& kind = kinds[opposant / 4];
        Constants::fondFee = 0x123456;
        auto p = page(opposant);
        EXPECT_EQ(p->type, opposant / 4);

        // The page picture mirrored, the tinted background, the decor.
        ASSERT_EQ(p->numChildren(), 3);
        auto& papier = dynamic_cast<Image&>(*p->getChildAt(0));
        EXPECT_EQ(papier.color(), 0xFBF4E8u);
        EXPECT_EQ(papier.scaleX(), -1);
        EXPECT_EQ(papier.alpha(), 1);
        auto& fond = dynamic_cast<Image&>(*p->getChildAt(1));
        EXPECT_EQ(fond.alpha(), 0);
        EXPECT_EQ(p->getChildAt(2), p->illustration);
        const DisplayObject& illustration = *p->illustration;  // no side effect inside typeid
        EXPECT_EQ(typeid(illustration), kind.decor);
        const int fairyTint = opposant == 0 || opposant == 2 ? 0xA9E1BA : 0xE2DA91;
        if (opposant < 4) {
            EXPECT_EQ(fond.color(), static_cast<std::uint32_t>(fairyTint));
            EXPECT_EQ(p->couleurFond, fairyTint);
            EXPECT_EQ(Constants::fondFee, fairyTint);  // kept for the result page
        } else {
            EXPECT_EQ(fond.color(), static_cast<std::uint32_t>(kind.tint));
            EXPECT_EQ(p->couleurFond, 0);
            EXPECT_EQ(Constants::fondFee, 0x123456);
        }

        // The picture's left edge on the spine, its centre at the stage's middle height.
        const Point centre = p->localToGlobal(Point(0, 0));
        EXPECT_DOUBLE_EQ(p->x(), 699);
        EXPECT_NEAR(p->localToGlobal(Point(-papier.width() / 2, 0)).x, 699, 1e-9);
        EXPECT_NEAR(centre.x, 699 + papier.width() / 2, 1e-9);
        EXPECT_NEAR(centre.y, 540, 1e-9);
        EXPECT_EQ(p->heroZone, Rectangle(701 - papier.width(), 540 - papier.height() / 2, 2 * papier.width() - 2,
                                         papier.height()));

        // The figure, its variant, where it stands, and where its hearts start.
        Opposant& figure = *p->opposant;
        EXPECT_EQ(typeid(figure), kind.figure);
        const int variante = opposant % 4 + 1;
        EXPECT_EQ(variantOf(figure), variante);
        const double w = figure.width(), h = figure.height();
        EXPECT_DOUBLE_EQ(figure.pivotX(), w / 2);
        // Its feet on its y: the lowest point of the figure, not its origin's height below it.
        EXPECT_NEAR(figure.getBounds(p->illustration.get()).bottom(), figure.y(), 1e-9);
        EXPECT_DOUBLE_EQ(figure.x(), kind.centred ? w / 2 : 17);
        EXPECT_DOUBLE_EQ(figure.y(), kind.y);
        const Point& heart = *p->emetteurCoeur->origine;
        EXPECT_NEAR(heart.x, figure.x() - w / 2 + kind.heartX + kind.heartXPerWidth * w, 1e-9);
        EXPECT_NEAR(heart.y + p->emetteurCoeur->y(), figure.y() - h + kind.heartY, 1e-9);
        EXPECT_EQ(p->emetteurPoussiere->origine, p->hero);

        // Every figure in the decor, depth-sorted; nothing shows but the page picture: the
        // emitters' particles are all free.
        EXPECT_EQ(p->hero->x(), 0);
        EXPECT_EQ(p->hero->y(), 210);
        for (DisplayObject* o : std::initializer_list<DisplayObject*>{
                 p->hero.get(), p->generateur0.get(), p->generateur1.get(), p->generateur2.get(), p->generateur3.get(),
                 p->emetteurCoeur.get(), p->emetteurPoussiere.get(), &figure})
            EXPECT_EQ(o->parent(), p->illustration.get());
        const auto& children = p->illustration->children();
        for (std::size_t i = 1; i < children.size(); ++i)
            EXPECT_LE(SortY::sort(*children[i - 1], *children[i]), 0);
        for (const auto& piece : children) {
            const bool holder = piece->name() == "sol" || piece == p->emetteurCoeur || piece == p->emetteurPoussiere;
            if (!holder) {
                EXPECT_EQ(piece->alpha(), 0) << piece->name();
                continue;
            }
            for (const auto& inner : dynamic_cast<DisplayObjectContainer&>(*piece).children())
                EXPECT_EQ(inner->alpha(), 0);
        }
    }
}

TEST_F(PageIllustrationTest, FourSourcesAQuarterTurnApartOnTheRingTheLeftOnesMirrored) {
    allLists({"lune"});
    int mirrored = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Math::seed(seed);
        auto p = page(static_cast<int>(seed % 16));
        const double first =
            std::atan2(p->generateur0->y() + p->generateur0->creature()->height() / 2 - 280, p->generateur0->x());
        int k = 0;
        for (Generateur* source : sources(*p)) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", source " << k);
            // The source's y is where its creature's feet stand, half a creature above the ring.
            const double feet = source->creature()->getBounds(p->illustration.get()).bottom();
            EXPECT_NEAR(feet, source->y(), 1e-9);
            const double ring = feet + source->creature()->height() / 2;
            EXPECT_NEAR(std::hypot(source->x(), ring - 280), 150, 1e-9);
            const double turn = std::remainder(std::atan2(ring - 280, source->x()) - first - k * kPi / 2, 2 * kPi);
            EXPECT_NEAR(turn, 0, 1e-9);
            EXPECT_EQ(source->alpha(), 0);
            // Only the creature turns round, and only left of the centre: a source at x 0 or
            // right of it keeps its creature's own facing.
            const double scale = source->getChildAt(0)->scaleX();
            EXPECT_EQ(scale < 0, source->x() < 0) << "x " << source->x();
            EXPECT_EQ(std::abs(scale), p->type == 0 ? 1 : 0.7);
            EXPECT_EQ(source->spriteMot->scaleX(), 1);
            mirrored += scale < 0;
            ++k;
        }
    }
    EXPECT_GT(mirrored, 40);  // about two of four
    EXPECT_LT(mirrored, 120);
}

TEST_F(PageIllustrationTest, TheHeroTakesAFullyShownWordOnlyStandingAfterAWalk) {
    struct Row {
        const char* label;
        double secondsOfLetters;              // how long the word has been appearing
        std::function<void(PageIllustration&)> before;
        bool taken;
    };
    const Row rows[] = {
        // The hero leaves its set-up standing with aBouge set: the first frame already takes a
        // word under its empty label, though the page is still transparent.
        {"first frame, page still transparent", 2, [](PageIllustration&) {}, true},
        {"word still appearing", 0.5, [](PageIllustration&) {}, false},
        {"hero still walking", 2, [](PageIllustration& p) { p.hero->vitesseY = 0.5; }, false},
        {"hero has not walked since its last word",
         2, [](PageIllustration& p) { p.hero->changeText("lune", "nom"); }, false},
        {"a walk since its last word",
         2,
         [](PageIllustration& p) {
             p.hero->changeText("lune", "nom");
             p.hero->aBouge = true;
         },
         true},
        {"label hidden", 2, [](PageIllustration& p) { p.hero->texteMot->setVisible(false); }, false},
    };
    oneWordPerKind();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        Math::seed(3);
        auto p = page(5);
        Generateur& source = *p->generateur2;
        juggler().advanceTime(row.secondsOfLetters);
        labelOnTheWord(*p, source);
        row.before(*p);
        const std::string word = *source.stringMot;
        const std::string kind = source.typeMot;
        const std::string labelBefore = p->hero->texteMot->text();
        p->update();
        if (row.taken) {
            EXPECT_EQ(p->hero->texteMot->text(), Utf8::encode(word));
            EXPECT_EQ(p->hero->typeMot, kind);
            EXPECT_FALSE(p->hero->aBouge);
            EXPECT_FALSE(source.motTouchable);  // a new word appears at once
            // Standing still with the new word under the label takes nothing more.
            juggler().advanceTime(2);
            p->update();
            EXPECT_EQ(p->hero->texteMot->text(), Utf8::encode(word));
        } else {
            EXPECT_EQ(p->hero->texteMot->text(), labelBefore);
        }
    }
}

// A child taps anywhere on a fully shown word, the hero coming from above it, below it, left or
// right of it: the real hero walks there on the real page, frame by frame, and takes that word,
// over every kind of creature, short words and long ones.
TEST_F(PageIllustrationTest, ATappedWordIsCaughtFromEverySide) {
    allLists({"si", "lune", "for\xEAt", "chanter", "merveilleux"});
    const struct {
        const char* name;
        double dx, dy;  // from the tap towards where the label starts
    } sides[] = {{"above", 0, -1}, {"below", 0, 1}, {"left", -1, 0}, {"right", 1, 0}};
    for (int opposant : {0, 4, 8, 12}) {
        for (const auto& side : sides) {
            SCOPED_TRACE(testing::Message() << genreOf(opposant) << ", from " << side.name);
            std::mt19937 draws(static_cast<unsigned>(opposant * 100 + (side.dx + 1) * 10 + side.dy + 1));
            std::uniform_real_distribution<double> unit(0, 1);
            int walks = 0, caught = 0;
            for (std::uint64_t seed = 1; walks < 20 && seed < 500; ++seed) {
                Math::seed(seed);
                auto p = page(opposant);
                juggler().advanceTime(2);  // every first word fully shown
                Generateur& source = *sources(*p)[seed % 4];
                ASSERT_TRUE(source.motTouchable);
                const std::string shown = Utf8::encode(*source.stringMot);
                const Rectangle word = source.spriteMot->getBounds(p.get());
                const Point tap(word.x + unit(draws) * word.width, word.y + unit(draws) * word.height);
                // The label starts 80 to 250 units off on that side, up to 30 units aside.
                const double away = 80 + unit(draws) * 170, aside = (unit(draws) - 0.5) * 60;
                const Point label(tap.x + side.dx * away + side.dy * aside, tap.y + side.dy * away + side.dx * aside);
                const Point feet(label.x, label.y - p->hero->texteMot->y());
                if (!p->hero->limites.contains(p->localToGlobal(feet).x, p->localToGlobal(feet).y)) continue;
                p->hero->setX(feet.x);
                p->hero->setY(feet.y);
                p->hero->moveTouch(p->localToGlobal(tap));
                for (int frame = 0; frame < 120 && p->hero->texteMot->text().empty(); ++frame) {
                    juggler().advanceTime(1 / 60.0);
                    p->update();
                }
                ++walks;
                if (p->hero->texteMot->text() == shown) ++caught;
            }
            EXPECT_EQ(walks, 20);
            EXPECT_GE(caught, 19) << caught << " of " << walks;
        }
    }
}

// Right after a catch the creature shows its next word where the caught one stood, under the
// label, and any figure lower on the page stands in front of the hero: the carried word is drawn
// over all of them, once.
TEST_F(PageIllustrationTest, TheCarriedWordIsDrawnOverEveryFigureAndWordOfThePage) {
    oneWordPerKind();
    for (int opposant : {0, 4, 8, 12}) {
        SCOPED_TRACE(genreOf(opposant));
        Math::seed(3);
        auto p = page(opposant);
        p->apparitionIllustration();
        juggler().advanceTime(3);
        Generateur& source = *p->generateur2;
        labelOnTheWord(*p, source);
        p->update();
        ASSERT_FALSE(p->hero->texteMot->text().empty());
        juggler().advanceTime(2);  // the next word is fully shown under the label
        // A second source and the opponent in front of the hero, over its label.
        p->generateur0->setX(p->hero->x());
        p->generateur0->setY(p->hero->y() + 40);
        p->opposant->setX(p->hero->x());
        p->opposant->setY(p->hero->y() + 60);
        p->update();
        ASSERT_LT(p->illustration->getChildIndex(p->hero.get()), p->illustration->getChildIndex(p->opposant.get()));

        constexpr std::uint32_t kLabel = 0x010203;  // no other colour of the page
        p->hero->texteMot->setColor(kLabel);
        RecordingSink alone;
        p->hero->texteMot->render(alone, p->hero->globalMatrix(), 1);
        const auto glyphs = std::count_if(alone.quads.begin(), alone.quads.end(), [](const auto& q) { return q.color == kLabel; });
        ASSERT_GT(glyphs, 0);

        RecordingSink sink;
        p->render(sink, Matrix(), 1);
        const auto first = std::find_if(sink.quads.begin(), sink.quads.end(), [](const auto& q) { return q.color == kLabel; });
        ASSERT_NE(first, sink.quads.end());
        EXPECT_TRUE(std::all_of(first, sink.quads.end(), [](const auto& q) { return q.color == kLabel; }))
            << "drawn after the label: " << std::count_if(first, sink.quads.end(), [](const auto& q) { return q.color != kLabel; });
        EXPECT_EQ(std::count_if(sink.quads.begin(), sink.quads.end(), [](const auto& q) { return q.color == kLabel; }), glyphs);
    }
}

// A figure whose feet stand lower on the page is drawn in front, a word source as any other: a
// hero a little below a creature's feet stands in front of it, a little above them behind it.
TEST_F(PageIllustrationTest, FiguresOverlapInTheOrderOfWhereTheirFeetStand) {
    allLists({"lune"});
    for (int opposant : {0, 4, 8, 12}) {
        Math::seed(5);
        auto p = page(opposant);
        for (Generateur* source : sources(*p)) {
            const double feet = source->creature()->getBounds(p->illustration.get()).bottom();
            for (double lower : {-3.0, 3.0}) {
                SCOPED_TRACE(testing::Message() << genreOf(opposant) << ", hero " << lower << " below the feet");
                p->hero->setX(source->x() + 20);
                p->hero->setY(feet + lower);
                p->update();
                EXPECT_EQ(p->illustration->getChildIndex(p->hero.get()) > p->illustration->getChildIndex(source),
                          lower > 0);
            }
        }
    }
}

// Taps on the pages' edges and corners: the hero goes as far as it can, and its whole figure
// stays on the two pages, never on the cover around them.
TEST_F(PageIllustrationTest, TheHeroStaysOnThePages) {
    allLists({"lune"});
    auto gauche = std::make_shared<Sprite>();
    const auto picture = PageGauche::pose(*gauche);
    const Point topLeft = gauche->localToGlobal(Point(0, 0));
    auto p = page(4);
    auto book = std::make_shared<Sprite>();  // the space the page is placed in
    book->addChild(p);
    const Point right = p->localToGlobal(Point(picture->width() / 2, 0));
    const Rectangle pages(topLeft.x, topLeft.y, right.x - topLeft.x, picture->height());
    EXPECT_EQ(p->heroZone, pages);
    for (double u : {0.0, 0.5, 1.0}) {
        for (double v : {0.0, 0.5, 1.0}) {
            SCOPED_TRACE(testing::Message() << "tap at " << u << ", " << v << " of the pages");
            p->hero->moveTouch(Point(pages.x + 1 + u * (pages.width - 2), pages.y + 1 + v * (pages.height - 2)));
            for (int frame = 0; frame < 200 && (p->hero->vitesseX != 0 || p->hero->vitesseY != 0); ++frame) p->update();
            const Rectangle body = p->hero->heroVertical->getBounds(book.get());
            EXPECT_GE(body.left(), pages.left());
            EXPECT_LE(body.right(), pages.right());
            EXPECT_GE(body.top(), pages.top());
            EXPECT_LE(body.bottom(), pages.bottom());
            // ...and no further in than the limits make it.
            if (u == 0) {
                EXPECT_LT(body.left(), pages.left() + 2);
            } else if (u == 1) {
                EXPECT_GT(body.right(), pages.right() - 2);
            }
            if (v == 1) {
                EXPECT_GT(body.bottom(), pages.bottom() - 2);
            }
        }
    }
}

TEST_F(PageIllustrationTest, TwoSourcesUnderTheLabelBothGiveTheirWordsTheLabelKeepsTheLaterOne) {
    oneWordPerKind();
    for (bool firstInFront : {false, true}) {
        SCOPED_TRACE(firstInFront);
        Math::seed(8);
        auto p = page(9);
        Generateur& a = *p->generateur0;
        Generateur& b = *p->generateur1;
        // Two different words, one source 4 units lower than the other, under the label.
        while (b.typeMot == a.typeMot) b.removeMot();
        juggler().advanceTime(2);
        ASSERT_TRUE(a.motTouchable && b.motTouchable);
        labelOnTheWord(*p, a);
        b.setX(a.x());
        b.setY(a.y() + (firstInFront ? -4 : 4));
        const std::string wordA = *a.stringMot, wordB = *b.stringMot;
        p->update();
        EXPECT_FALSE(a.motTouchable);
        EXPECT_FALSE(b.motTouchable);
        // The lower source is later in the sorted decor.
        EXPECT_EQ(p->hero->texteMot->text(), Utf8::encode(firstInFront ? wordA : wordB));
    }
}

TEST_F(PageIllustrationTest, EveryFrameSortsTheDecorByHeight) {
    allLists({"lune"});
    auto p = page(12);
    p->hero->setY(900);
    p->opposant->setY(-900);
    p->update();
    EXPECT_EQ(p->illustration->getChildAt(-1), p->hero);
    EXPECT_EQ(p->illustration->getChildAt(0), p->opposant);  // even behind the ground layer at -200
    p->hero->setY(-1000);
    p->update();
    EXPECT_EQ(p->illustration->getChildAt(0), p->hero);
    EXPECT_EQ(p->illustration->getChildAt(1), p->opposant);
}

TEST_F(PageIllustrationTest, TheEntranceFadesTheBackgroundSlidesThePiecesAndBringsTheOpponentDown) {
    allLists({"lune"});
    for (int opposant : {1, 13}) {  // a forest; a swamp, whose lilies lie inside the ground layer
        SCOPED_TRACE(opposant);
        auto p = page(opposant);
        auto piece = std::make_shared<Quad>(10, 10);  // a piece exactly on the centre line
        p->illustration->addChild(piece);
        auto& sol = dynamic_cast<DisplayObjectContainer&>(*p->illustration->getChildByName("sol"));
        std::vector<std::pair<DisplayObject*, double>> places;
        for (auto* container : {static_cast<DisplayObjectContainer*>(p->illustration.get()), &sol})
            for (const auto& child : container->children()) places.emplace_back(child.get(), child->x());
        const double opponentY = p->opposant->y();
        p->apparitionIllustration();

        for (auto [child, x] : places) {
            const std::string& name = child->name();
            if (name == "hero" || name == "opposant" || name == "sol") {
                EXPECT_EQ(child->x(), x) << name;
                continue;
            }
            // From 25 further out on its own side; x 0 counts as the right.
            EXPECT_EQ(child->x(), x + (x < 0 ? -25 : 25)) << name << " at " << x;
            EXPECT_EQ(child->alpha(), 0);
        }
        EXPECT_EQ(piece->x(), 25);

        juggler().advanceTime(0.99);
        EXPECT_EQ(p->hero->alpha(), 0);  // the hero and the opponent come after a second
        EXPECT_EQ(p->opposant->alpha(), 0);
        EXPECT_GT(p->getChildAt(1)->alpha(), 0.9);
        juggler().advanceTime(1);
        EXPECT_EQ(p->getChildAt(1)->alpha(), 1);
        EXPECT_EQ(p->hero->alpha(), 1);
        EXPECT_EQ(p->opposant->alpha(), 1);
        EXPECT_DOUBLE_EQ(p->opposant->y(), opponentY + 50);
        for (auto [child, x] : places) {
            EXPECT_NEAR(child->x(), x, 1e-9) << child->name();
            if (child->name() != "sol") {
                EXPECT_EQ(child->alpha(), 1) << child->name();
            }
        }
        EXPECT_EQ(sol.alpha(), 1);  // the layer itself is left alone; its pieces came in
    }
}

TEST_F(PageIllustrationTest, DisposeDisposesEachFigureOnceAndSaysSoOnce) {
    allLists({"lune"});
    auto p = page(6);
    std::vector<std::shared_ptr<DisplayObject>> figures = {p->opposant,     p->hero,          p->generateur0,
                                                           p->generateur1,  p->generateur2,   p->generateur3,
                                                           p->emetteurCoeur};
    auto decor = p->illustration;
    testing::internal::CaptureStdout();
    p->dispose();
    p->dispose();  // the book scene's removal, then the scene's own dispose
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("dispose illustration"), out.rfind("dispose illustration"));
    EXPECT_NE(out.find("PageIllustration.cpp:"), std::string::npos);
    EXPECT_NE(out.find("dispose illustration\n"), std::string::npos);
    for (const auto& figure : figures) {
        EXPECT_TRUE(figure->isDisposed());
        EXPECT_EQ(figure->parent(), nullptr);  // taken out of the decor, not disposed again by it
    }
    EXPECT_FALSE(p->opposant || p->hero || p->generateur0 || p->generateur1 || p->generateur2 || p->generateur3 ||
                 p->emetteurCoeur);
    EXPECT_TRUE(p->emetteurPoussiere->isDisposed());
    EXPECT_TRUE(decor->isDisposed());
    EXPECT_TRUE(p->getChildAt(0)->isDisposed());
}
