#include <cmath>
#include <numbers>
#include <typeinfo>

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
#include "displayObjects/PageIllustration.h"
#include "displayObjects/Sorciere.h"
#include "displayObjects/Volcan.h"
#include "platform/lang/Math.h"
#include "platform/lang/Utf8.h"
#include "platform/textures/Texture.h"
#include "utils/SortY.h"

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
        EXPECT_EQ(p->heroZone, Rectangle(699 - 644, p->y(), 1288, papier.height()));
        EXPECT_EQ(p->hero->limites, p->heroZone);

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
        const double first = std::atan2(p->generateur0->y() - 280, p->generateur0->x());
        int k = 0;
        for (Generateur* source : sources(*p)) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", source " << k);
            EXPECT_NEAR(std::hypot(source->x(), source->y() - 280), 150, 1e-9);
            const double turn = std::remainder(std::atan2(source->y() - 280, source->x()) - first - k * kPi / 2, 2 * kPi);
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

// A child taps on a word below the hero. The walk ends 6 to 22 units past its aim, so the empty
// label comes to rest a little below the word's middle: it must still be caught there.
TEST_F(PageIllustrationTest, AWordIsCaughtByWalkingDownOntoIt) {
    oneWordPerKind();
    int walks = 0, caught = 0;
    for (double above = 100; above < 116; ++above) {
        for (double aside : {0.0, -40.0}) {
            Math::seed(3);
            auto p = page(5);
            Generateur& source = *p->generateur2;
            juggler().advanceTime(2);
            ASSERT_TRUE(source.motTouchable);
            labelOnTheWord(*p, source);
            p->hero->setX(p->hero->x() + aside);
            p->hero->setY(p->hero->y() - above);
            const Rectangle word = source.spriteMot->getBounds(p.get());
            const std::string shown = Utf8::encode(*source.stringMot);
            p->hero->moveTouch(p->localToGlobal(Point(word.x + word.width / 2, word.y + word.height / 2)));
            ASSERT_GT(p->hero->vitesseY, 0);
            for (int frame = 0; frame < 30 && p->hero->texteMot->text().empty(); ++frame) p->update();
            ++walks;
            if (p->hero->texteMot->text() == shown) ++caught;
        }
    }
    EXPECT_GE(caught, walks * 2 / 3) << caught << " of " << walks;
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
