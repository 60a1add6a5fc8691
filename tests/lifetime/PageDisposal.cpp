// Rows of the pages and panels: a panel or a page let go while its animations still run.
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Juggler.h"
#include "platform/animation/Tween.h"
#include "platform/display/Button.h"
#include "displayObjects/Particule.h"
#include "displayObjects/Poesie.h"
#include "displayObjects/PauseScreen.h"
#include "displayObjects/RetourMenuScreen.h"
#include "lifetime/DisposalTable.h"
#include "shell/Constants.h"

namespace {

// Each row builds a panel or page, starts its animations, disposes it partway through them, then
// advances time and checks that the juggler holding those animations is empty and that the object
// was freed (or, in the closing rows, freed only once its closing is over).
const DisposalRow kRows[] = {
    {"panel dropped while opening",
     [](DisposalTest& t) {
         auto panel = std::make_shared<PauseScreen>();
         t.scene().addChild(panel);
         // The opening runs while the game is paused, and the row checks the pause juggler
         // afterwards; pause is cleared again before the checks so the global flag does not carry
         // into later rows.
         Constants::pause = true;
         panel->ouvrir();
         t.advance(200);
         std::weak_ptr<PauseScreen> watch = panel;
         panel->removeFromParent(true);
         panel = nullptr;
         t.advance(500);
         Constants::pause = false;
         EXPECT_EQ(Constants::_jugglerPause->size(), 0u);
         EXPECT_TRUE(watch.expired());
     }},
    {"panel dropped while closing still calls back",
     [](DisposalTest& t) {
         auto panel = std::make_shared<RetourMenuScreen>();
         t.scene().addChild(panel);
         auto log = std::make_shared<std::vector<std::string>>();
         // The log is shared into the callback by value, so it can still be read after the panel
         // and its callback are gone.
         panel->fermer(Callback<>::unowned([log] { log->push_back("called"); }));
         t.advance(100);
         std::weak_ptr<RetourMenuScreen> watch = panel;
         panel->removeFromParent(true);
         panel = nullptr;
         // The advances add up to 100 + 300 ms, and by then the callback must have run exactly
         // once and the panel must have been freed.
         EXPECT_FALSE(watch.expired());  // the closing holds it to its end
         t.advance(300);
         EXPECT_EQ(*log, std::vector<std::string>{"called"});
         EXPECT_TRUE(watch.expired());
         EXPECT_EQ(Constants::_juggler->size(), 0u);
     }},
    {"panel closing when the game juggler goes away",
     [](DisposalTest& t) {
         auto panel = std::make_shared<PauseScreen>();
         t.scene().addChild(panel);
         int calls = 0;
         // The counter is captured by reference; this works because the row purges the juggler
         // before the closing could call back.
         panel->fermer(Callback<>::unowned([&calls] { ++calls; }));
         t.advance(100);
         std::weak_ptr<PauseScreen> watch = panel;
         panel->removeFromParent(true);
         panel = nullptr;
         // Purging discards the closing tween before it ends, so its callback must never run, and
         // nothing else may keep the panel alive.
         Constants::_juggler->purge();
         t.advance(300);
         EXPECT_EQ(calls, 0);
         EXPECT_TRUE(watch.expired());  // no cycle between the panel and its last tween
     }},
    {"poem page disposed while its heart rises and its end button fades in",
     [](DisposalTest& t) {
         auto page = std::make_shared<Poesie>();
         t.scene().addChild(page);
         page->ajouteStrophe();
         page->ajouteMot("lune", 0x8B2E8A, Point(100, 16), true);
         // What the book scene does when the poem is complete.
         auto fadeIn = std::make_shared<Tween>(page->boutonFin, 0.5);
         fadeIn->fadeTo(1);
         Constants::_juggler->add(fadeIn);
         fadeIn = nullptr;
         // Five manual updates move the heart before any time passes, so it is mid-rise when the
         // page goes.
         for (int i = 0; i < 5; ++i) page->update();
         t.advance(200);
         std::weak_ptr<Poesie> watch = page;
         std::weak_ptr<Particule> heart = page->coeur;
         page->removeFromParent(true);
         page = nullptr;
         // The page and its heart go at once, while the fade still targets the disposed button;
         // after 500 ms the juggler must have let that tween go.
         EXPECT_TRUE(watch.expired());
         EXPECT_TRUE(heart.expired());
         t.advance(500);
         EXPECT_EQ(Constants::_juggler->size(), 0u);
     }},
};

// Registers every row above under the Pages prefix, each test named by DisposalRow::name.
INSTANTIATE_TEST_SUITE_P(Pages, DisposalTest, ::testing::ValuesIn(kRows), DisposalRow::name);
}  // namespace
