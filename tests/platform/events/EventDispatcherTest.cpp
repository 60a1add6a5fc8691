/*
 * Exercises event dispatch on display objects: bubbling and the two ways of stopping it, listeners
 * added or removed while an event runs, and an object that loses its last owner mid-dispatch. It
 * also covers the stage's notifications, the enterFrame broadcast and touch routing. Chain builds
 * a three-level tree, top over middle over a leaf quad, with a log that listeners append to, so
 * the order of calls can be compared as one string. Touch tests feed the stage raw touch phases at
 * stage coordinates and inspect the TouchEvent each listener receives.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/EnterFrameEvent.h"
#include "platform/display/TouchEvent.h"

namespace {
// Owns every node through shared pointers, so a test can drop one and watch it with a weak
// pointer. The constructor links top, middle and leaf in that order.
struct Chain {
    std::shared_ptr<Sprite> top = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> middle = std::make_shared<Sprite>();
    std::shared_ptr<Quad> leaf = std::make_shared<Quad>(10, 10);
    std::string log;
    Chain() {
        top->addChild(middle);
        middle->addChild(leaf);
    }
};
}  // namespace

TEST(EventTest, BubblesUpTheTreeUntilPropagationStops) {
    Chain c;
    c.leaf->addEventListener("hit", Listener::unowned([&](Event& e) {
        c.log += "leaf ";
        EXPECT_EQ(e.target(), c.leaf.get());
        EXPECT_EQ(std::any_cast<int>(e.data()), 7);
    }));
    c.middle->addEventListener("hit", Listener::unowned([&](Event& e) {
        c.log += "middle1 ";
        EXPECT_EQ(e.currentTarget(), c.middle.get());
        e.stopPropagation();
    }));
    c.middle->addEventListener("hit", Listener::unowned([&](Event&) { c.log += "middle2 "; }));
    c.top->addEventListener("hit", Listener::unowned([&](Event&) { c.log += "top "; }));

    c.leaf->dispatchEventWith("hit", true, 7);
    // stopPropagation in middle's first listener still lets middle's second listener run, then
    // keeps the event from reaching top.
    EXPECT_EQ(c.log, "leaf middle1 middle2 ");

    c.log.clear();
    c.leaf->dispatchEventWith("hit", false, 7);  // not bubbling: the leaf only
    EXPECT_EQ(c.log, "leaf ");

    c.log.clear();
    c.middle->removeEventListeners("hit");
    c.middle->addEventListener("hit", Listener::unowned([&](Event& e) {
        c.log += "middle3 ";
        e.stopImmediatePropagation();
    }));
    c.middle->addEventListener("hit", Listener::unowned([&](Event&) { c.log += "middle4 "; }));
    c.leaf->dispatchEventWith("hit", true, 7);
    // stopImmediatePropagation also skips the remaining listeners on the same object, so middle4
    // never runs.
    EXPECT_EQ(c.log, "leaf middle3 ");
}

TEST(EventTest, ListenersChangedDuringADispatch) {
    Sprite s;
    std::string log;
    ListenerId self = 0, second = 0;
    self = s.addEventListener("e", Listener::unowned([&](Event&) {
        log += "self ";
        s.removeEventListener("e", self);        // removes itself: not called again
        s.removeEventListener("e", second);      // not yet called: not called now
        s.addEventListener("e", Listener::unowned([&](Event&) { log += "added "; }));  // waits for the next dispatch
    }));
    second = s.addEventListener("e", Listener::unowned([&](Event&) { log += "second "; }));
    s.addEventListener("e", Listener::unowned([&](Event&) { log += "third "; }));

    s.dispatchEventWith("e");
    // A removal takes effect inside the running dispatch, but an addition does not: second is
    // skipped, and the newly added listener waits.
    EXPECT_EQ(log, "self third ");
    log.clear();
    s.dispatchEventWith("e");
    // On the next dispatch the added listener comes after third, in order of addition, and self
    // stays gone.
    EXPECT_EQ(log, "third added ");
    EXPECT_TRUE(s.hasEventListener("e"));
    s.removeEventListeners();
    EXPECT_FALSE(s.hasEventListener("e"));
}

TEST(EventTest, AnObjectDroppedByItsOwnListenerLivesUntilTheDispatchEnds) {
    Chain c;
    std::weak_ptr<Quad> watch = c.leaf;
    c.leaf->addEventListener("hit", Listener::unowned([&](Event& e) {
        c.middle->removeChild(c.leaf.get());
        c.leaf.reset();  // the last owner lets go mid-dispatch
        // watch.lock() still yields the leaf after its last shared_ptr was reset, so the dispatch
        // itself keeps the target alive. watch expires only once the dispatch returns.
        EXPECT_EQ(e.target(), watch.lock().get());
    }));
    c.top->addEventListener("hit", Listener::unowned([&](Event&) { c.log += "top "; }));
    // The raw pointer is taken before the dispatch because c.leaf is reset inside it.
    Quad* leaf = c.leaf.get();
    leaf->dispatchEventWith("hit", true);
    EXPECT_EQ(c.log, "top ");  // the chain was fixed when the dispatch began
    EXPECT_TRUE(watch.expired());
}

TEST(EventTest, StageNotifiesAndBroadcasts) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto group = std::make_shared<Sprite>();
    auto leaf = std::make_shared<Quad>(1, 1);
    group->addChild(leaf);
    std::string log;
    leaf->addEventListener("addedToStage", Listener::unowned([&](Event&) { log += "leaf+ "; }));
    leaf->addEventListener("removedFromStage", Listener::unowned([&](Event&) { log += "leaf- "; }));
    group->addEventListener("added", Listener::unowned([&](Event&) { log += "group added "; }));
    double passed = 0;
    leaf->addEventListener("enterFrame", Listener::unowned([&](Event& e) { passed += static_cast<EnterFrameEvent&>(e).passedTime(); }));
    stage->addEventListener("enterFrame", Listener::unowned([&](Event&) { log += "stage frame "; }));

    stage->addChild(group);
    stage->broadcastEnterFrame(0.25);
    group->removeFromParent();
    stage->broadcastEnterFrame(0.25);  // the leaf is off the stage now
    // Only the group is told it was added; then the leaf below it is told it reached the stage. A
    // broadcast reaches the leaf only while it is on the stage, while the stage's own listener
    // hears every frame.
    EXPECT_EQ(log, "group added leaf+ stage frame leaf- stage frame ");
    // Only the first broadcast reached the leaf, so its summed passedTime is 0.25, not 0.5.
    EXPECT_EQ(passed, 0.25);
}

TEST(TouchTest, TargetIsKeptFromBeganToEnded) {
    auto stage = std::make_shared<Stage>(200, 200);
    auto button = std::make_shared<Sprite>();
    auto picture = std::make_shared<Quad>(50, 50);
    button->addChild(picture);
    button->setX(10);
    stage->addChild(button);
    auto cover = std::make_shared<Quad>(200, 200);
    cover->setX(100);
    stage->addChild(cover);

    std::vector<std::pair<TouchPhase, Point>> seen;
    button->addEventListener("touch", Listener::unowned([&](Event& e) {
        auto& te = static_cast<TouchEvent&>(e);
        EXPECT_EQ(e.target(), picture.get());
        auto touch = te.getTouch(button.get());
        ASSERT_TRUE(touch);
        EXPECT_EQ(touch->target(), picture.get());
        seen.emplace_back(touch->phase(), touch->getLocation(button.get()));
    }));
    int coverTouches = 0;
    cover->addEventListener("touch", Listener::unowned([&](Event&) { ++coverTouches; }));

    stage->processTouch(0, TouchPhase::Began, 20, 20);
    // The touch keeps the object it began on: moving over the cover still reports to the picture
    // and its button, and the cover hears nothing.
    stage->processTouch(0, TouchPhase::Moved, 150, 20);  // now over the cover
    stage->processTouch(0, TouchPhase::Ended, 150, 30);
    stage->processTouch(0, TouchPhase::Moved, 20, 20);   // unknown touch: ignored
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].first, TouchPhase::Began);
    EXPECT_EQ(seen[1].first, TouchPhase::Moved);
    EXPECT_EQ(seen[2].first, TouchPhase::Ended);
    // Locations are given in the space of the object asked for: stage (150, 30) minus the button's
    // x of 10 gives (140, 30).
    EXPECT_EQ(seen[2].second, Point(140, 30));
    EXPECT_EQ(coverTouches, 0);

    stage->processTouch(0, TouchPhase::Hover, 150, 30);  // hover goes to what is under it
    EXPECT_EQ(coverTouches, 1);
}

TEST(TouchTest, GetTouchesFiltersByTargetAndPhase) {
    auto stage = std::make_shared<Stage>(200, 200);
    auto left = std::make_shared<Quad>(100, 200);
    auto right = std::make_shared<Quad>(100, 200);
    right->setX(100);
    stage->addChild(left);
    stage->addChild(right);
    std::vector<TouchEvent> events;
    stage->addEventListener("touch", Listener::unowned([&](Event& e) { events.push_back(static_cast<TouchEvent&>(e)); }));

    stage->processTouch(1, TouchPhase::Began, 10, 10);
    stage->processTouch(2, TouchPhase::Began, 150, 10);
    stage->processTouch(2, TouchPhase::Ended, 150, 12);
    ASSERT_EQ(events.size(), 3u);
    const TouchEvent& last = events.back();
    EXPECT_EQ(last.touches().size(), 2u);
    EXPECT_EQ(last.getTouches(right.get(), TouchPhase::Ended).size(), 1u);
    EXPECT_EQ(last.getTouches(left.get(), TouchPhase::Ended).size(), 0u);
    // Touch 1 did not change in this event, yet it is carried along as Stationary on the left
    // quad.
    EXPECT_EQ(last.getTouches(left.get()).front().phase(), TouchPhase::Stationary);
    // Asking for the stage counts touches on any object below it, so both touches show up.
    EXPECT_EQ(last.getTouches(stage.get()).size(), 2u);
    EXPECT_FALSE(last.getTouch(right.get(), TouchPhase::Began));
}
