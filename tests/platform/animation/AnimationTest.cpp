/*
 * Tests the animation layer: transition curves looked up by name, tweens that write display-object
 * properties over time, the juggler that advances many animatables, and a frame-based clip. Time
 * moves only through advanceTime with chosen step sizes, so every expected value can be worked out
 * from those steps. The juggler tests check what happens when callbacks add, remove or purge
 * animations during an advance. The last test checks that endless animations of disposed or
 * unreferenced objects are dropped, while those on live objects stay.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/animation/Juggler.h"
#include "platform/animation/Transitions.h"
#include "platform/animation/Tween.h"
#include "platform/animation/MovieClip.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/textures/Texture.h"

TEST(TransitionsTest, CurvesByName) {
    struct Case {
        const char* name;
        double at25, at50, at75;
    };
    // The values are cubic: easeIn is t³ (0.25³ = 0.015625), easeOut is 1 − (1 − t)³ (1 − 0.75³ =
    // 0.578125), and easeInOut is four times the easeIn value in its first half (4 × 0.25³ =
    // 0.0625).
    const Case cases[] = {
        {"linear", 0.25, 0.5, 0.75},
        {"easeIn", 0.015625, 0.125, 0.421875},
        {"easeOut", 0.578125, 0.875, 0.984375},
        {"easeInOut", 0.0625, 0.5, 0.9375},
    };
    for (const Case& c : cases) {
        auto f = Transitions::getTransition(c.name);
        EXPECT_DOUBLE_EQ(f(0), 0) << c.name;
        EXPECT_DOUBLE_EQ(f(0.25), c.at25) << c.name;
        EXPECT_DOUBLE_EQ(f(0.5), c.at50) << c.name;
        EXPECT_DOUBLE_EQ(f(0.75), c.at75) << c.name;
        EXPECT_DOUBLE_EQ(f(1), 1) << c.name;
    }
    auto elastic = Transitions::getTransition("easeOutElastic");
    EXPECT_EQ(elastic(0), 0);
    EXPECT_EQ(elastic(1), 1);
    EXPECT_GT(elastic(0.15), 1.0);  // overshoots, then settles
    EXPECT_NEAR(elastic(0.9), 1.0, 0.01);
    EXPECT_THROW(Transitions::getTransition("bounce"), std::invalid_argument);
}

TEST(TweenTest, DelayReverseAndRepeatsAtExactTimes) {
    auto q = std::make_shared<Quad>(1, 1);
    Tween t(q, 1.0);
    t.animate("x", 100);
    t.setDelay(0.5);
    t.setRepeatCount(2);
    t.setReverse(true);
    int completed = 0;
    t.setOnComplete(Callback<>::unowned([&] { ++completed; }));

    // (advance by, expected x afterwards)
    const std::pair<double, double> steps[] = {
        {0.25, 0},    // in the delay: the start value is not read yet
        {0.25, 20},   // delay over (x was moved to 20 meanwhile): still the start
        {0.5, 60},    // half of the first run
        {0.5, 100},   // first run done, the second one plays backwards
        {0.25, 80},
        {0.75, 20},   // back at the start value: complete
        {1.0, 20},    // nothing moves afterwards
    };
    int i = 0;
    for (auto [dt, x] : steps) {
        // The start value is read when the delay ends, not when the tween is built. So moving x to
        // 20 just before the second step makes 20 the start: halfway gives 20 + 0.5 × 80 = 60, and
        // a quarter into the reversed run gives 100 − 0.25 × 80 = 80.
        if (i == 1) q->setX(20);
        t.advanceTime(dt);
        EXPECT_DOUBLE_EQ(q->x(), x) << "step " << i;
        // With two runs and reverse, onComplete fires exactly once, on the step that brings x back
        // to 20, and not again on the idle step.
        EXPECT_EQ(completed, i >= 5 ? 1 : 0) << "step " << i;
        ++i;
    }
    EXPECT_TRUE(t.isComplete());
}

TEST(TweenTest, OneLongStepCarriesOverIntoTheNextRun) {
    auto q = std::make_shared<Quad>(1, 1);
    Tween t(q, 1.0, "linear");
    t.scaleTo(3);
    t.setRepeatCount(3);
    t.setRepeatDelay(0.5);
    t.advanceTime(2.0);  // run 1 (1 s), repeat delay (0.5 s), half a second of run 2
    // The scale runs linearly from 1 to 3, so half a second into run 2 gives 1 + 0.5 × 2 = 2 on
    // both axes. One finished run lowers the remaining count from 3 to 2.
    EXPECT_DOUBLE_EQ(q->scaleX(), 2);
    EXPECT_DOUBLE_EQ(q->scaleY(), 2);
    EXPECT_EQ(t.repeatCount(), 2);
    t.advanceTime(1.5);  // end of run 2, repeat delay, half of run 3
    EXPECT_EQ(t.repeatCount(), 1);
    EXPECT_DOUBLE_EQ(q->scaleX(), 2);
    EXPECT_FALSE(t.isComplete());
    // Ten seconds go past the last run; the surplus is discarded and the scale stops at 3.
    t.advanceTime(10.0);
    EXPECT_DOUBLE_EQ(q->scaleX(), 3);
    EXPECT_TRUE(t.isComplete());
}

TEST(TweenTest, EndlessReversedTweenGoesBackAndForth) {
    auto q = std::make_shared<Quad>(1, 1);
    Tween t(q, 1.0, "easeInOut");
    t.fadeTo(0);
    t.setRepeatCount(0);
    t.setReverse(true);
    // Alpha goes from 1 to 0, and easeInOut is 0.5 at its midpoint, so each 0.5 s step lands on
    // 0.5 or an end, in the order 1→0, 0→1, 1→0. A repeat count of 0 means endless.
    const double expected[] = {0.5, 0, 0.5, 1, 0.5, 0};
    for (double alpha : expected) {
        t.advanceTime(0.5);
        EXPECT_DOUBLE_EQ(q->alpha(), alpha);
    }
    EXPECT_FALSE(t.isComplete());
    EXPECT_TRUE(t.isEndless());
}

TEST(TweenTest, WithoutTargetItCountsTime) {
    // With a null target the tween only measures time: 0.25 s of 0.5 s gives progress 0.5, and the
    // next step overshoots but reports 1.0.
    Tween t(nullptr, 0.5);
    std::vector<double> progress;
    t.setOnUpdate(Callback<>::unowned([&] { progress.push_back(t.progress()); }));
    bool done = false;
    t.setOnComplete(Callback<>::unowned([&] { done = true; }));
    t.advanceTime(0.25);
    t.advanceTime(0.5);
    EXPECT_EQ(progress, (std::vector<double>{0.5, 1.0}));
    EXPECT_TRUE(done);
    // animate needs a target, and an unknown property name on a real target throws as well.
    EXPECT_THROW(t.animate("x", 1), std::invalid_argument);
    Tween u(std::make_shared<Quad>(1, 1), 1);
    EXPECT_THROW(u.animate("colour", 1), std::invalid_argument);
}

TEST(TweenTest, ZeroDurationAppliesTheEndAtOnce) {
    auto q = std::make_shared<Quad>(1, 1);
    Tween t(q, 0);
    t.moveTo(5, 6);
    // A zero duration changes nothing until the first advanceTime, which writes the end values and
    // completes.
    EXPECT_FALSE(t.isComplete());
    t.advanceTime(0.01);
    EXPECT_EQ(q->x(), 5);
    EXPECT_EQ(q->y(), 6);
    EXPECT_TRUE(t.isComplete());
}

namespace {
std::shared_ptr<Tween> moveX(const std::shared_ptr<DisplayObject>& target, double time, double to) {
    auto t = std::make_shared<Tween>(target, time);
    t->animate("x", to);
    return t;
}
}  // namespace

TEST(JugglerTest, AddDuringAdvanceWaitsForTheNextCall) {
    Juggler j;
    auto q = std::make_shared<Quad>(1, 1);
    auto second = moveX(q, 1.0, 100);
    auto first = std::make_shared<Tween>(nullptr, 0.5);
    // The second tween is added from inside the juggler's advance and must not receive that same
    // 0.5 s. Its time stays 0, and only the next call moves x halfway, to 50.
    first->setOnComplete(Callback<>::unowned([&] { j.add(second); }));
    j.add(first);
    j.add(first);  // once only
    EXPECT_EQ(j.size(), 1u);
    j.advanceTime(0.5);
    EXPECT_FALSE(j.contains(first.get()));  // a finished tween leaves
    EXPECT_TRUE(j.contains(second.get()));
    EXPECT_EQ(second->currentTime(), 0);
    j.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(q->x(), 50);
}

TEST(JugglerTest, RemoveAndPurgeDuringAdvance) {
    Juggler j;
    auto a = std::make_shared<Quad>(1, 1);
    auto b = std::make_shared<Quad>(1, 1);
    auto ta = moveX(a, 1.0, 100);
    auto tb = moveX(b, 1.0, 100);
    ta->setOnUpdate(Callback<>::unowned([&] { j.remove(tb); }));
    j.add(ta);
    j.add(tb);
    j.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(a->x(), 50);
    EXPECT_EQ(b->x(), 0);  // removed before its turn
    EXPECT_EQ(j.size(), 1u);

    auto tc = moveX(b, 1.0, 100);
    // Purging from ta's update still lets ta's own step land (x goes from 50 to 75), but tc is
    // never advanced and the juggler ends up empty.
    ta->setOnUpdate(Callback<>::unowned([&] { j.purge(); }));
    j.add(tc);
    j.advanceTime(0.25);
    EXPECT_DOUBLE_EQ(a->x(), 75);
    EXPECT_EQ(b->x(), 0);
    EXPECT_EQ(j.size(), 0u);
}

TEST(MovieClipTest, PlaysLoopsStopsAndCompletes) {
    std::vector<std::shared_ptr<Texture>> frames;
    for (int i = 0; i < 4; ++i) frames.push_back(Texture::empty(10 + i, 10));
    // Four frames at 4 per second last 0.25 s each. At 0.75 s the clip shows frame 3, and at 1.25
    // s it wraps to 5 mod 4 = frame 1.
    MovieClip clip(frames, 4);
    EXPECT_EQ(clip.numFrames(), 4);
    EXPECT_TRUE(clip.isPlaying());
    EXPECT_TRUE(clip.loop());
    clip.advanceTime(0.25);
    EXPECT_EQ(clip.currentFrame(), 1);
    EXPECT_EQ(clip.texture(), frames[1]);
    clip.advanceTime(0.5);
    EXPECT_EQ(clip.currentFrame(), 3);
    clip.advanceTime(0.5);  // past the end: loops
    EXPECT_EQ(clip.currentFrame(), 1);
    EXPECT_EQ(clip.width(), 10);  // frames do not resize the clip

    clip.stop();
    EXPECT_FALSE(clip.isPlaying());
    EXPECT_EQ(clip.currentFrame(), 0);
    EXPECT_EQ(clip.texture(), frames[0]);
    clip.advanceTime(0.5);
    EXPECT_EQ(clip.currentFrame(), 0);

    int completes = 0;
    clip.addEventListener("complete", Listener::unowned([&](Event&) { ++completes; }));
    clip.setLoop(false);
    clip.play();
    // Without looping, 0.75 s reaches the last frame without completing. The next 0.75 s runs past
    // the end, dispatches complete once and holds frame 3.
    clip.advanceTime(0.75);
    EXPECT_EQ(completes, 0);
    clip.advanceTime(0.75);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(clip.isPlaying());
    EXPECT_EQ(clip.currentFrame(), 3);
    clip.play();  // a finished run starts again
    EXPECT_EQ(clip.currentFrame(), 0);
    EXPECT_THROW(MovieClip({}, 4), std::invalid_argument);
}

TEST(JugglerTest, EndlessAnimationsOfThrownAwayObjectsAreDropped) {
    Juggler j;
    auto frame = Texture::empty(8, 8);
    auto stage = std::make_shared<Sprite>();

    // Kept: an endless tween on an object still in a tree.
    auto onStage = std::make_shared<Quad>(1, 1);
    stage->addChild(onStage);
    auto pulse = std::make_shared<Tween>(onStage, 1.0);
    pulse->scaleTo(0.8);
    pulse->setRepeatCount(0);
    j.add(pulse);
    // Kept: an endless tween on a detached object someone still holds.
    auto held = std::make_shared<Quad>(1, 1);
    auto heldTween = std::make_shared<Tween>(held, 1.0);
    heldTween->fadeTo(0);
    heldTween->setRepeatCount(0);
    j.add(heldTween);
    const std::size_t baseline = j.size();

    std::vector<std::weak_ptr<DisplayObject>> thrownAway;
    int finiteCompletions = 0;
    for (int i = 0; i < 1000; ++i) {
        auto box = std::make_shared<Sprite>();
        auto clip = std::make_shared<MovieClip>(std::vector{frame, frame}, 8);
        auto bob = std::make_shared<Quad>(1, 1);
        box->addChild(clip);
        box->addChild(bob);
        stage->addChild(box);
        // Each pass adds three animatables, the clip, an endless reversed tween on bob and a
        // finite fade on the box, so 1000 passes give 3000.
        j.add(clip);
        auto tween = std::make_shared<Tween>(bob, 1.5);
        tween->animate("y", 10);
        tween->setRepeatCount(0);
        tween->setReverse(true);
        j.add(tween);
        auto fade = std::make_shared<Tween>(box, 0.5);  // finite: runs to its end
        fade->fadeTo(0);
        fade->setOnComplete(Callback<>::unowned([&] { ++finiteCompletions; }));
        j.add(fade);
        thrownAway.push_back(box);
        thrownAway.push_back(clip);
        thrownAway.push_back(bob);
        // Half are disposed as they leave, half are only dropped.
        box->removeFromParent(i % 2 == 0);
    }
    EXPECT_EQ(j.size(), baseline + 3000);
    // 1000 entries leave here. The later count of 1000 fade completions shows that every fade ran
    // to its end, so those 1000 are the clip and tween of each of the 500 disposed boxes.
    j.advanceTime(0.25);
    // Disposed boxes lose their animations at once; the others stay while a fade holds the box.
    EXPECT_EQ(j.size(), baseline + 1000 + 1000);
    j.advanceTime(0.25);
    EXPECT_EQ(finiteCompletions, 1000);
    // Once the fades end, nothing holds the dropped boxes, and their endless animations leave too.
    // Every weak pointer expiring shows the juggler keeps none of these objects alive.
    EXPECT_EQ(j.size(), baseline);
    for (const auto& w : thrownAway) ASSERT_TRUE(w.expired());

    EXPECT_TRUE(j.contains(pulse.get()));
    EXPECT_TRUE(j.contains(heldTween.get()));
    held->dispose();  // disposed: its endless tween goes even though it is still held
    j.advanceTime(0.1);
    EXPECT_FALSE(j.contains(heldTween.get()));
    EXPECT_TRUE(j.contains(pulse.get()));
}
