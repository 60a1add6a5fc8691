/*
 * Tests of the game shell's clock, pause and scene handling, run through GameFixture. boot() shows
 * the cover, openBook() reaches the book scene, and the harness advances simulated milliseconds or
 * feeds keys. The tests read state shared in Constants (tick, pause, the two jugglers). They also
 * read a probe scene that records its updates, and each pause request with the pause state that
 * follows it.
 */
#include <sstream>

#include "harness/GameFixture.h"
#include "platform/animation/Juggler.h"
#include "platform/animation/Tween.h"
#include "platform/display/Quad.h"
#include "platform/engine/StageEngine.h"

TEST_F(GameFixture, GameClockCountsWhileTheCoverShowsButNotWhilePaused) {
    boot();
    const int before = Constants::tick;
    harness->advanceTime(1000);
    // One second of simulated time should give about 30 ticks, with one tick of slack either way.
    EXPECT_NEAR(Constants::tick - before, 30, 1);

    Constants::pause = true;
    const int paused = Constants::tick;
    harness->advanceTime(1000);
    EXPECT_EQ(Constants::tick, paused);
}

TEST_F(GameFixture, OnlyThePauseJugglerMovesWhilePaused) {
    useProbeScene();
    boot();
    auto onGame = std::make_shared<Quad>(10, 10);
    auto onPause = std::make_shared<Quad>(10, 10);
    auto gameTween = std::make_shared<Tween>(onGame, 1.0);
    gameTween->animate("x", 100);
    auto pauseTween = std::make_shared<Tween>(onPause, 1.0);
    pauseTween->animate("x", 100);
    // The game tween goes on the main juggler and the other on the pause juggler, so each
    // juggler's progress shows only in its own quad's x.
    Constants::_juggler->add(gameTween);
    Constants::_jugglerPause->add(pauseTween);

    // While the cover shows, neither game juggler moves.
    harness->advanceTime(300);
    EXPECT_EQ(onGame->x(), 0);
    EXPECT_EQ(onPause->x(), 0);

    openBook();
    EXPECT_GT(onGame->x(), 0);
    EXPECT_EQ(onPause->x(), 0);
    const int updates = probe->updates;
    EXPECT_GT(updates, 0);

    // Once paused, the game quad must hold still and the probe get no more updates, while the
    // pause juggler starts moving its quad.
    root().pause("boutonPause");
    const double gameX = onGame->x();
    harness->advanceTime(300);
    EXPECT_EQ(onGame->x(), gameX);
    EXPECT_GT(onPause->x(), 0);
    EXPECT_EQ(probe->updates, updates);
}

TEST_F(GameFixture, PauseProtocolTogglesAndRetourMenuAlwaysResumes) {
    useProbeScene();
    boot();
    openBook();
    struct Step {
        const char* name;
        bool pausedAfter;
    };
    // Each request with the pause state expected after it. boutonFermerSubScreen toggles, so a
    // second one in a row pauses again. boutonRetourMenu leaves the game unpaused whether or not
    // it was paused.
    const Step steps[] = {
        {"boutonPause", true},           {"boutonFermerSubScreen", false}, {"boutonMenu", true},
        {"boutonFermerSubScreen", false}, {"boutonFermerSubScreen", true},  {"boutonRetourMenu", false},
        {"boutonRetourMenu", false},
    };
    for (const auto& step : steps) root().pause(step.name);
    // The probe records one entry per request, so the counts must match before the entries are
    // compared in order.
    ASSERT_EQ(probe->pauses.size(), std::size(steps));
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_EQ(probe->pauses[i].first, steps[i].name);
        EXPECT_EQ(probe->pauses[i].second, steps[i].pausedAfter) << i;
    }
}

TEST_F(GameFixture, OpenTutoPausesAsThePauseButtonWould) {
    useProbeScene();
    boot();
    openBook();
    probe->dispatchEventWith("openTuto", true);
    EXPECT_TRUE(Constants::pause);
    // A second openTuto unpauses, and the first one is recorded under the boutonPause name.
    probe->dispatchEventWith("openTuto", true);
    EXPECT_FALSE(Constants::pause);
    ASSERT_EQ(probe->pauses.size(), 2u);
    EXPECT_EQ(probe->pauses[0].first, "boutonPause");
}

TEST_F(GameFixture, SecondSceneRequestWhileABookIsShownDoesNothing) {
    useProbeScene();
    boot();
    openBook();
    auto shown = probe;
    // The request bubbles from the root while the probe is shown; both the root's current scene
    // and the probe must stay the same object.
    root().dispatchEventWith("changeEtat", true, std::string("scenes.GameScene"));
    EXPECT_EQ(root().mCurrentScene, shown);
    EXPECT_EQ(probe, shown);
}

TEST_F(GameFixture, UnknownSceneLeavesTheCover) {
    boot();
    // An unregistered scene name leaves the cover in place and no scene shown.
    root().showScene("scenes.Nowhere");
    EXPECT_NE(root().mMainMenu, nullptr);
    EXPECT_EQ(root().mCurrentScene, nullptr);
}

TEST_F(GameFixture, SpaceBarTogglesTheStatisticsOverlay) {
    boot();
    StageEngine& engine = *harness->engine();
    EXPECT_FALSE(engine.showStats());
    // Key code 32 is the space bar. Each key takes effect only after harness->turn(), and any
    // other key, such as 'a', leaves the overlay as it is.
    harness->key(32);
    harness->turn();
    EXPECT_TRUE(engine.showStats());
    harness->key('a');
    harness->turn();
    EXPECT_TRUE(engine.showStats());
    harness->key(32);
    harness->turn();
    EXPECT_FALSE(engine.showStats());
}
