// Rows of the illustration page and the result page: pages disposed by the book while their
// entrance slides, their hero walks towards a word, their frog swells or their hearts rise.
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Juggler.h"
#include "harness/RecordingSoundBackend.h"
#include "platform/audio/SoundChannel.h"
#include "platform/display/Stage.h"
#include "displayObjects/Decor.h"
#include "displayObjects/EmetteurCoeur.h"
#include "displayObjects/EmetteurPoussiere.h"
#include "displayObjects/Generateur.h"
#include "displayObjects/Hero.h"
#include "displayObjects/PageFinDroite.h"
#include "displayObjects/PageIllustration.h"
#include "displayObjects/Opposant.h"
#include "lifetime/DisposalTable.h"
#include "shell/Constants.h"

namespace {

// The dragon's page on the scene, updated every frame as the book does, its entrance begun.
std::shared_ptr<PageIllustration> dragonPage(DisposalTest& t) {
    Constants::opposantGenre = "dragon";
    Constants::opposant = 9;
    auto words = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"flamme", "doux", "rire"});
    Constants::bonLexiqueVerbes = Constants::mauvaisLexiqueVerbes = Constants::bonLexiqueNoms =
        Constants::mauvaisLexiqueNoms = Constants::bonLexiqueAdjectifs = Constants::mauvaisLexiqueAdjectifs = words;
    auto page = std::make_shared<PageIllustration>();
    page->setup();
    t.scene().addChild(page);
    t.scene().addEventListener("enterFrame", Listener::weak(page, [](PageIllustration& p, Event&) { p.update(); }));
    page->apparitionIllustration();
    return page;
}

// Everything the page owned, watched after the page is let go.
std::vector<std::weak_ptr<DisplayObject>> parts(const PageIllustration& page) {
    return {page.hero, page.opposant, page.illustration, page.generateur0, page.generateur1, page.generateur2,
            page.generateur3, page.emetteurCoeur, page.emetteurPoussiere};
}

void expectAllGone(const std::vector<std::weak_ptr<DisplayObject>>& watched) {
    for (const auto& w : watched) EXPECT_TRUE(w.expired());
    EXPECT_EQ(Constants::_juggler->size(), 0u);
}

const DisposalRow kRows[] = {
    {"illustration page disposed in the middle of its entrance",
     [](DisposalTest& t) {
         auto page = dragonPage(t);
         t.advance(500);  // the background half shown, pieces sliding, hero and dragon to come
         auto watched = parts(*page);
         std::weak_ptr<PageIllustration> watch = page;
         page->removeFromParent(true);
         page = nullptr;
         EXPECT_TRUE(watch.expired());
         const std::size_t plays = t.harness->sounds().plays().size();
         t.advance(2500);  // every entrance tween and every rising letter has ended on disposed objects
         expectAllGone(watched);
         EXPECT_EQ(t.harness->sounds().plays().size(), plays);
     }},
    {"illustration page disposed while the hero walks to a word it would take",
     [](DisposalTest& t) {
         auto page = dragonPage(t);
         t.advance(2500);
         Generateur& source = *page->generateur1;
         ASSERT_TRUE(source.motTouchable);
         const Rectangle word = source.spriteMot->getBounds(source.stage());
         page->hero->moveTouch(Point(word.x + word.width / 2, word.y + word.height / 2));
         t.advance(100);
         auto channel = page->hero->channel_bruit;
         ASSERT_TRUE(channel && channel->playing());
         auto watched = parts(*page);
         page->removeFromParent(true);
         page = nullptr;
         EXPECT_FALSE(channel->playing());
         EXPECT_FALSE(channel->hasEventListener("soundComplete"));
         const std::size_t plays = t.harness->sounds().plays().size();
         t.harness->sounds().finishAll();
         t.advance(3000);  // the walk's end, the next footstep, the next word: none of them comes
         expectAllGone(watched);
         EXPECT_EQ(t.harness->sounds().plays().size(), plays);
     }},
    {"result pages disposed with the frog swelling and the hearts rising",
     [](DisposalTest& t) {
         Constants::scoreMin = 5;
         std::vector<std::weak_ptr<DisplayObject>> watched;
         for (auto [genre, score] : {std::pair{"sorciere", 4}, std::pair{"fee", 5}, std::pair{"dragon", 4}}) {
             Constants::opposantGenre = genre;
             Constants::opposant = 1;
             Constants::score = score;
             auto page = std::make_shared<PageFinDroite>("fin");
             t.scene().addChild(page);
             t.scene().addEventListener("enterFrame",
                                        Listener::weak(page, [](PageFinDroite& p, Event&) { p.update(); }));
             watched.push_back(page);
             for (const auto& child : page->children()) watched.push_back(child);
         }
         t.advance(2700);  // the frog is half swollen; hearts and smoke are in the air
         EXPECT_EQ(Constants::_juggler->size(), 2u);  // the frog's two endless tweens
         t.scene().removeChildren(0, -1, true);
         t.advance(3500);
         expectAllGone(watched);
     }},
    {"introduction page disposed with its clip and figures running",
     [](DisposalTest& t) {
         auto page = std::make_shared<PageFinDroite>("intro");
         t.scene().addChild(page);
         t.scene().addEventListener("enterFrame", Listener::weak(page, [](PageFinDroite& p, Event&) { p.update(); }));
         t.advance(600);
         EXPECT_EQ(Constants::_juggler->size(), 4u);  // the little dragon, the big one's flame and wings
         std::vector<std::weak_ptr<DisplayObject>> watched = {page};
         for (const auto& child : page->children()) watched.push_back(child);
         page->removeFromParent(true);
         page = nullptr;
         t.advance(200);
         expectAllGone(watched);
     }},
};

INSTANTIATE_TEST_SUITE_P(RightPages, DisposalTest, ::testing::ValuesIn(kRows), DisposalRow::name);
}  // namespace
