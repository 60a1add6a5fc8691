// Rows of the book scene: the book let go while it opens, turns a page or closes, with its music
// fades and its panel's closing still on the game juggler.
#include <memory>
#include <string>

#include "platform/animation/Juggler.h"
#include "harness/RecordingSoundBackend.h"
#include "displayObjects/RetourMenuScreen.h"
#include "lifetime/DisposalTable.h"
#include "scenes/GameScene.h"
#include "shell/Constants.h"

namespace {

// A book on the blank scene, opened (or still opening after `ms`).
std::shared_ptr<GameScene> livre(DisposalTest& t, double ms = 1100) {
    auto book = std::make_shared<GameScene>();
    t.scene().addChild(book);
    t.advance(ms);
    return book;
}

// Removes and disposes the book, lets go of it, and returns a watch on it.
std::weak_ptr<GameScene> lache(std::shared_ptr<GameScene>& book) {
    std::weak_ptr<GameScene> watch = book;
    book->removeFromParent(true);
    book = nullptr;
    return watch;
}

int musiques(DisposalTest& t, bool playingOnly) {
    int count = 0;
    for (const auto& play : t.harness->sounds().plays())
        if (play.name.find("ambiance") != std::string::npos && (!playingOnly || !play.stopped)) ++count;
    return count;
}

const DisposalRow kRows[] = {
    {"book dropped while opening",
     [](DisposalTest& t) {
         auto book = livre(t, 300);
         auto watch = lache(book);
         t.advance(1500);
         EXPECT_TRUE(watch.expired());
         EXPECT_EQ(Constants::_juggler->size(), 0u);
     }},
    {"book dropped in the first half of a turn",
     [](DisposalTest& t) {
         auto book = livre(t);
         book->tournerPage(nullptr);
         t.advance(200);
         auto watch = lache(book);
         t.advance(1500);
         EXPECT_TRUE(watch.expired());
         EXPECT_EQ(musiques(t, false), 1);  // no spread was built after the fold
         EXPECT_FALSE(Constants::pause);
     }},
    {"book dropped in the second half of a turn, its music fades outliving it",
     [](DisposalTest& t) {
         auto book = livre(t);
         book->tournerPage(nullptr);
         t.advance(700);  // the cross-fade has begun
         ASSERT_EQ(musiques(t, true), 2);
         auto watch = lache(book);
         t.advance(1500);
         EXPECT_TRUE(watch.expired());
         EXPECT_FALSE(Constants::pause);  // the turn's end (and the help) never came
         // The fades ran to their ends: the book's music stopped, the opponent's at full volume.
         const auto& plays = t.harness->sounds().plays();
         int ambiances = 0;
         for (const auto& play : plays) {
             if (play.name.find("ambiance") == std::string::npos) continue;
             if (ambiances++ == 0) {
                 EXPECT_TRUE(play.stopped);
             } else {
                 EXPECT_FALSE(play.stopped);
                 EXPECT_DOUBLE_EQ(play.transforms.back().volume, 1);
             }
         }
         EXPECT_EQ(Constants::_juggler->size(), 0u);
     }},
    {"book dropped while closing",
     [](DisposalTest& t) {
         auto book = livre(t);
         book->fermeLivre();
         t.advance(600);
         auto watch = lache(book);
         t.advance(1500);
         EXPECT_TRUE(watch.expired());
         EXPECT_NE(t.root().mCurrentScene, nullptr);  // "gotoMenuPrincipal" never came
         EXPECT_EQ(musiques(t, true), 0);
     }},
    {"book dropped while its leave panel closes",
     [](DisposalTest& t) {
         auto book = livre(t);
         std::weak_ptr<RetourMenuScreen> panel = book->ecranRetourMenu;
         book->pause("boutonRetourMenu");
         t.advance(100);
         auto watch = lache(book);
         t.advance(1500);
         EXPECT_TRUE(watch.expired());
         EXPECT_TRUE(panel.expired());
         EXPECT_NE(t.root().mCurrentScene, nullptr);
     }},
};

INSTANTIATE_TEST_SUITE_P(Book, DisposalTest, ::testing::ValuesIn(kRows), DisposalRow::name);
}  // namespace
