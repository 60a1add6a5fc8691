// Rows of the opponents: the dragon leaves its tail flame and its two wing tweens on the game
// juggler, which must let them go with the figure and never reach into a freed one.
#include <memory>

#include "platform/animation/Juggler.h"
#include "displayObjects/Dragon.h"
#include "lifetime/DisposalTable.h"
#include "shell/Constants.h"

namespace {

// A dragon on the scene, set up and animated for a while, as a page shows it.
std::shared_ptr<Dragon> flyingDragon(DisposalTest& t) {
    auto dragon = std::make_shared<Dragon>(1);
    dragon->setup();
    t.scene().addChild(dragon);
    t.scene().addEventListener("enterFrame", Listener::weak(dragon, [](Dragon& d, Event&) { d.update(0); }));
    t.advance(400);
    EXPECT_EQ(Constants::_juggler->size(), 3u);  // the flame and the two wings, mid-flap
    return dragon;
}

// The page takes the dragon away, disposing it or not, and keeps nothing of it.
void takenAway(DisposalTest& t, bool dispose) {
    std::weak_ptr<Dragon> watch = flyingDragon(t);
    watch.lock()->removeFromParent(dispose);
    t.advance(500);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(Constants::_juggler->size(), 0u);
}

const DisposalRow kRows[] = {
    {"dragon disposed mid flap", [](DisposalTest& t) { takenAway(t, true); }},
    {"dragon let go without dispose mid flap", [](DisposalTest& t) { takenAway(t, false); }},
    {"dragon disposed twice while its page still holds it",
     [](DisposalTest& t) {
         auto dragon = flyingDragon(t);
         dragon->dispose();  // the page disposes its figure, then its container disposes it again
         dragon->removeFromParent(true);
         t.advance(500);
         EXPECT_EQ(Constants::_juggler->size(), 0u);
         EXPECT_TRUE(dragon->isDisposed());
         EXPECT_TRUE(dragon->getChildAt(0)->isDisposed());  // the flame the juggler held
     }},
    {"dragon disposed while the game is paused",
     [](DisposalTest& t) {
         std::weak_ptr<Dragon> watch = flyingDragon(t);
         t.root().pause("boutonPause");
         watch.lock()->removeFromParent(true);
         t.advance(500);
         t.root().pause("boutonPause");
         t.advance(200);
         EXPECT_FALSE(Constants::pause);
         EXPECT_TRUE(watch.expired());
         EXPECT_EQ(Constants::_juggler->size(), 0u);
     }},
};

INSTANTIATE_TEST_SUITE_P(Opponents, DisposalTest, ::testing::ValuesIn(kRows), DisposalRow::name);
}  // namespace
