// Rows of the hero, the word sources and the particle emitters: figures disposed with their
// page while their letters rise or fade, their footstep plays or their particles fly.
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Juggler.h"
#include "harness/RecordingSoundBackend.h"
#include "platform/audio/SoundChannel.h"
#include "platform/animation/MovieClip.h"
#include "displayObjects/EmetteurCoeur.h"
#include "displayObjects/EmetteurPoussiere.h"
#include "displayObjects/EmetteurSimple.h"
#include "displayObjects/Generateur.h"
#include "displayObjects/Hero.h"
#include "lifetime/DisposalTable.h"
#include "shell/Constants.h"
#include "shell/Interface.h"
#include "platform/textures/AssetManager.h"

namespace {

// A source on the page, fully shown, its first word of `word` just drawn with its voice.
std::shared_ptr<Generateur> sourceOnPage(DisposalTest& t, int type, const std::string& word) {
    auto list = std::make_shared<std::vector<std::string>>(1, word);
    Constants::bonLexiqueVerbes = Constants::mauvaisLexiqueVerbes = Constants::bonLexiqueNoms =
        Constants::mauvaisLexiqueNoms = Constants::bonLexiqueAdjectifs = Constants::mauvaisLexiqueAdjectifs = list;
    auto source = std::make_shared<Generateur>();
    source->setup(type);
    t.scene().addChild(source);
    source->setAlpha(1);
    source->removeMot();
    return source;
}

void sourceDisposedWhileItsWordAppears(DisposalTest& t, bool keptByTheTest) {
    auto source = sourceOnPage(t, 2, "abcdefgh");  // the dragon, with its clip and bobbing
    t.advance(300);
    source->removeFromParent(true);
    source->dispose();  // the page disposes it, then the decor holding it does again
    std::weak_ptr<Generateur> watch = source;
    if (!keptByTheTest) source = nullptr;
    const std::size_t plays = t.harness->sounds().plays().size();
    // The last letter rises 0.7 + 7/12 s after the word was drawn, on letters long disposed.
    t.advance(900);
    ASSERT_FALSE(watch.expired());  // its last letter holds it until then
    EXPECT_FALSE(watch.lock()->motTouchable);
    t.advance(200);
    if (keptByTheTest) {
        EXPECT_TRUE(source->motTouchable);
    } else {
        EXPECT_TRUE(watch.expired());
    }
    t.advance(500);
    EXPECT_EQ(t.harness->sounds().plays().size(), plays);
    EXPECT_EQ(Constants::_juggler->size(), 0u);  // letters, clip and bobbing all gone
}

const DisposalRow kRows[] = {
    {"word source disposed while a word appears, kept by its owner",
     [](DisposalTest& t) { sourceDisposedWhileItsWordAppears(t, true); }},
    {"word source disposed and let go while a word appears",
     [](DisposalTest& t) { sourceDisposedWhileItsWordAppears(t, false); }},
    {"word source disposed while its word fades",
     [](DisposalTest& t) {
         auto source = sourceOnPage(t, 0, "lune");
         t.advance(1500);
         Constants::tick = source->ticksDepart + source->delai;
         source->update();  // the word runs out: the bird stirs and the word fades
         t.advance(100);
         const std::size_t plays = t.harness->sounds().plays().size();
         std::weak_ptr<Generateur> watch = source;
         source->removeFromParent(true);
         source = nullptr;
         EXPECT_TRUE(watch.expired());
         t.advance(600);
         // The fade ran out on its own; a source gone from the page speaks no more.
         EXPECT_EQ(t.harness->sounds().plays().size(), plays);
         EXPECT_EQ(Constants::_juggler->size(), 0u);
     }},
    {"word source taken then disposed during its fade, kept by a rising letter",
     [](DisposalTest& t) {
         auto source = sourceOnPage(t, 3, "lune");
         t.advance(1500);
         Constants::tick = source->ticksDepart + source->delai;
         source->update();
         t.advance(100);
         source->removeMot();  // new letters rise inside the fading word
         const std::size_t plays = t.harness->sounds().plays().size();
         std::weak_ptr<Generateur> watch = source;
         source->removeFromParent(true);
         source = nullptr;
         ASSERT_FALSE(watch.expired());
         t.advance(300);  // the fade ends on a disposed source: no new word
         ASSERT_FALSE(watch.expired());
         EXPECT_EQ(watch.lock()->spriteMot->numChildren(), 0);
         EXPECT_EQ(t.harness->sounds().plays().size(), plays);
         t.advance(1000);
         EXPECT_TRUE(watch.expired());
         EXPECT_EQ(Constants::_juggler->size(), 0u);
     }},
    {"hero disposed mid-walk with a footstep playing",
     [](DisposalTest& t) {
         Constants::opposantGenre = "ogre";
         auto hero = std::make_shared<Hero>();
         hero->setup();
         hero->setX(600);
         hero->setY(800);
         hero->limites = Rectangle(56, 53, 1288, 973);
         t.scene().addChild(hero);
         hero->moveTouch(Point(1000, 200));
         for (int i = 0; i < 5; ++i) hero->update();
         t.advance(100);
         auto channel = hero->channel_bruit;
         ASSERT_TRUE(channel && channel->playing());
         ASSERT_TRUE(channel->hasEventListener("soundComplete"));
         const std::size_t plays = t.harness->sounds().plays().size();
         std::weak_ptr<Hero> watch = hero;
         std::weak_ptr<MovieClip> clip = hero->heroVertical;
         hero->removeFromParent(true);
         hero->dispose();
         hero = nullptr;
         EXPECT_TRUE(watch.expired());
         EXPECT_TRUE(clip.expired());
         EXPECT_FALSE(channel->playing());
         EXPECT_TRUE(t.harness->sounds().plays().back().stopped);
         EXPECT_FALSE(channel->hasEventListener("soundComplete"));
         t.harness->sounds().finishAll();
         t.advance(500);
         EXPECT_EQ(t.harness->sounds().plays().size(), plays);
         EXPECT_EQ(Constants::_juggler->size(), 0u);
         Constants::opposantGenre = "null";
     }},
    {"hero let go while its footstep plays, without a dispose",
     [](DisposalTest& t) {
         Constants::opposantGenre = "fee";
         auto hero = std::make_shared<Hero>();
         hero->setup();
         hero->limites = Rectangle(0, 0, 1400, 1080);
         hero->moveTouch(Point(900, 100));
         const std::size_t plays = t.harness->sounds().plays().size();
         hero = nullptr;
         t.harness->sounds().finishAll();
         t.advance(200);  // the footstep's end finds no hero to walk on
         EXPECT_EQ(t.harness->sounds().plays().size(), plays);
         EXPECT_EQ(Constants::_juggler->size(), 0u);
         Constants::opposantGenre = "null";
     }},
    {"emitters disposed with live particles",
     [](DisposalTest& t) {
         auto hero = std::make_shared<Hero>();
         hero->setup();
         t.scene().addChild(hero);
         auto fumee = std::make_shared<EmetteurSimple>();
         fumee->setup(std::make_shared<Point>(100, 100), Interface::assets()->getTexture("fumee"));
         auto coeurs = std::make_shared<EmetteurCoeur>();
         coeurs->setup(std::make_shared<Point>(300, 300));
         for (int i = 0; i < 20; ++i) coeurs->reduitTimer();
         auto poussiere = std::make_shared<EmetteurPoussiere>();
         poussiere->setup(hero);
         hero->vitesseX = 16;
         for (auto e : std::initializer_list<std::shared_ptr<Sprite>>{fumee, coeurs, poussiere}) t.scene().addChild(e);
         for (int i = 0; i < 60; ++i) {
             ++Constants::tick;
             fumee->update();
             coeurs->update();
             poussiere->update();
         }
         std::vector<std::weak_ptr<DisplayObject>> particles;
         for (auto e : std::initializer_list<std::shared_ptr<Sprite>>{fumee, coeurs, poussiere}) {
             int live = 0;
             for (const auto& p : e->children()) {
                 particles.push_back(p);
                 live += p->alpha() > 0;
             }
             EXPECT_GT(live, 0);
             e->removeFromParent(true);
             for (const auto& p : e->children()) EXPECT_TRUE(p->isDisposed());
         }
         EXPECT_EQ(fumee->origine, nullptr);
         EXPECT_EQ(poussiere->origine, nullptr);
         std::weak_ptr<Hero> watch = hero;
         hero->removeFromParent(true);
         hero = nullptr;
         EXPECT_TRUE(watch.expired());  // the dust no longer holds the hero
         fumee = nullptr;
         coeurs = nullptr;
         poussiere = nullptr;
         for (const auto& p : particles) EXPECT_TRUE(p.expired());
         t.advance(200);
     }},
};

INSTANTIATE_TEST_SUITE_P(Figures, DisposalTest, ::testing::ValuesIn(kRows), DisposalRow::name);
}  // namespace
