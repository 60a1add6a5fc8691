// Rows of the platform and the cover: the ways a deferred callback can outlive its owner.
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Juggler.h"
#include "platform/animation/Tween.h"
#include "platform/time/OneShotTimer.h"
#include "harness/RecordingSoundBackend.h"
#include "platform/audio/Sound.h"
#include "platform/audio/SoundChannel.h"
#include "platform/time/Timer.h"
#include "platform/display/Button.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/events/EventDispatcher.h"
#include "lifetime/DisposalTable.h"
#include "shell/Constants.h"
#include "shell/Interface.h"
#include "platform/textures/AssetManager.h"

namespace {
using Log = std::vector<std::string>;

// An owner that writes what reaches it into a log the row keeps after the owner is gone.
class Recorder : public Sprite {
public:
    // The log is held by shared pointer, so a row can still read what was noted after the Recorder
    // itself is destroyed.
    explicit Recorder(std::shared_ptr<Log> log) : log(std::move(log)) {}
    std::shared_ptr<Log> log;
    void note(const std::string& what) { log->push_back(what); }
    // Logs only the event type, with a signature that can be registered directly as a member
    // listener.
    void heard(Event& event) { note(event.type()); }
};

// A dispatcher on no display list: nothing keeps it alive through its own dispatch.
class Pinger : public EventDispatcher {
public:
    // Like Recorder, the log survives the Pinger.
    explicit Pinger(std::shared_ptr<Log> log) : log(std::move(log)) {}
    std::shared_ptr<Log> log;
    void heard(Event& event) { log->push_back(event.type()); }
};

// The log is declared before the owner because members are initialised in declaration order, and
// the owner's initialiser needs the log.
struct Owned {
    std::shared_ptr<Log> log = std::make_shared<Log>();
    std::shared_ptr<Recorder> owner = std::make_shared<Recorder>(log);
};

// A tween of a child of the owner, whose completion goes to the owner held `strongly` or not;
// the owner is disposed and let go mid-tween.
void tweenIntoDroppedOwner(DisposalTest& t, bool strongly) {
    Owned o;
    auto child = std::make_shared<Quad>(10, 10);
    o.owner->addChild(child);
    t.scene().addChild(o.owner);
    auto tween = std::make_shared<Tween>(child, 0.5);
    tween->fadeTo(0);
    auto done = [](Recorder& r) { r.note("completed"); };
    // A strong callback keeps the disposed owner alive until completion, so "completed" is logged;
    // a weak one finds the owner gone and logs nothing.
    tween->setOnComplete(strongly ? Callback<>::strong(o.owner, done) : Callback<>::weak(o.owner, done));
    Constants::_juggler->add(tween);
    // Clearing the local tween and child leaves them held only by the juggler and the owner.
    tween = nullptr;
    child = nullptr;

    t.advance(200);
    o.owner->removeFromParent(true);
    o.owner = nullptr;
    // This advance carries the tween past its end, after which the juggler must hold nothing in
    // either case.
    t.advance(500);
    EXPECT_EQ(*o.log, strongly ? Log{"completed"} : Log{});
    EXPECT_EQ(Constants::_juggler->size(), 0u);
}

void delayedCallAfterOwner(DisposalTest& t, bool strongly) {
    Owned o;
    auto call = [](Recorder& r) { r.note("called"); };
    // The owner is released before the 100 ms delay fires; only a strong callback keeps it alive
    // long enough to be called.
    OneShotTimer::delay(strongly ? Callback<>::strong(o.owner, call) : Callback<>::weak(o.owner, call), 100);
    o.owner = nullptr;
    t.advance(300);
    EXPECT_EQ(*o.log, strongly ? Log{"called"} : Log{});
}

void soundCompleteAfterOwner(DisposalTest& t, bool strongly) {
    Owned o;
    auto channel = Interface::assets()->getSound("son_bouton")->play();
    channel->addEventListener("soundComplete", strongly ? Listener::strong(o.owner, &Recorder::heard)
                                                        : Listener::weak(o.owner, &Recorder::heard));
    channel = nullptr;  // the backend keeps a playing channel
    o.owner = nullptr;
    // Finishing every sound is what delivers soundComplete; by then the owner survives only if the
    // listener holds it strongly.
    t.harness->sounds().finishAll();
    t.advance(100);
    EXPECT_EQ(*o.log, strongly ? Log{"soundComplete"} : Log{});
}

const DisposalRow kRows[] = {
    {"tween completion keeps its disposed owner", [](DisposalTest& t) { tweenIntoDroppedOwner(t, true); }},
    {"tween completion dropped with its owner", [](DisposalTest& t) { tweenIntoDroppedOwner(t, false); }},
    {"delayed call keeps its owner", [](DisposalTest& t) { delayedCallAfterOwner(t, true); }},
    {"delayed call dropped with its owner", [](DisposalTest& t) { delayedCallAfterOwner(t, false); }},
    {"repeating timer outlives its listener's owner",
     [](DisposalTest& t) {
         Owned o;
         // With a 50 ms period, the 120 ms advance fires the timer at 50 and 100; once the owner
         // is gone the weak listener logs nothing more, although the timer keeps running through
         // the next 200 ms, so exactly two entries remain.
         auto timer = std::make_shared<Timer>(50);
         timer->addEventListener("timer", Listener::weak(o.owner, &Recorder::heard));
         timer->start();
         t.advance(120);
         o.owner = nullptr;
         t.advance(200);
         timer->stop();
         EXPECT_EQ(*o.log, (Log{"timer", "timer"}));
     }},
    {"sound completion keeps its listener's owner", [](DisposalTest& t) { soundCompleteAfterOwner(t, true); }},
    {"sound completion dropped with its listener's owner", [](DisposalTest& t) { soundCompleteAfterOwner(t, false); }},
    {"object disposes itself in its own listener",
     [](DisposalTest& t) {
         Owned o;
         t.scene().addChild(o.owner);
         // The first listener removes and disposes the very object being dispatched on.
         o.owner->addEventListener("ping", Listener::unowned([](Event& e) {
                                       static_cast<DisplayObject*>(e.currentTarget())->removeFromParent(true);
                                   }));
         o.owner->addEventListener("ping", &Recorder::heard);  // dropped by the dispose
         auto log = o.log;
         t.scene().addEventListener("ping", Listener::unowned([log](Event&) { log->push_back("bubbled"); }));
         std::weak_ptr<Recorder> watch = o.owner;
         o.owner = nullptr;
         // The temporary from lock() lives until the end of the whole statement, so the Recorder
         // survives its own removal for the rest of the dispatch; the true flag makes the event
         // bubble to the scene.
         watch.lock()->dispatchEventWith("ping", true);
         EXPECT_EQ(*log, Log{"bubbled"});  // the way up was fixed before the first listener
         EXPECT_TRUE(watch.expired());     // and kept alive only to the dispatch's end
     }},
    {"plain dispatcher dropped by its first listener, its own member listening second",
     [](DisposalTest&) {
         auto log = std::make_shared<Log>();
         auto pinger = std::make_shared<Pinger>(log);
         // The lambda captures pinger by reference and resets its only strong pointer, destroying
         // the Pinger in the middle of its own dispatch.
         pinger->addEventListener("ping", Listener::unowned([&pinger](Event&) { pinger = nullptr; }));
         pinger->addEventListener("ping", &Pinger::heard);  // goes with the dispatcher
         // A raw pointer is taken because pinger becomes null during the call it makes.
         Pinger* dispatching = pinger.get();
         dispatching->dispatchEventWith("ping");
         EXPECT_EQ(pinger, nullptr);
         // The empty log shows that the second listener, a member of the destroyed Pinger, was
         // never called.
         EXPECT_EQ(*log, Log{});
     }},
    {"button removed and disposed by the listener of its own press",
     [](DisposalTest& t) {
         auto button = std::make_shared<Button>(Interface::assets()->getTexture("boutonBG"), "oui");
         button->setX(700);
         button->setY(540);
         // The centred pivot puts the button's middle at 700, 540, the point the tap hits.
         button->alignPivot();
         t.scene().addChild(button);
         int presses = 0;
         // The scene listener receives the button's triggered event as it bubbles up, with the
         // button as its target, and removes and disposes it there.
         t.scene().addEventListener("triggered", Listener::unowned([&](Event& e) {
                                        ++presses;
                                        static_cast<DisplayObject*>(e.target())->removeFromParent(true);
                                    }));
         std::weak_ptr<Button> watch = button;
         // From here on the scene holds the only reference to the button.
         button = nullptr;
         t.harness->tap(700, 540);
         t.advance(100);
         EXPECT_EQ(presses, 1);
         EXPECT_TRUE(watch.expired());
     }},
    {"cover menu dropped mid-slide",
     [](DisposalTest& t) {
         int requests = 0;
         t.root().addEventListener("changeEtat", Listener::unowned([&](Event&) { ++requests; }));
         t.harness->tap(700, 540);
         t.advance(500);
         // Mid-slide, the menu is destroyed, removed and then released by root, so the cover no
         // longer holds it.
         t.menu().destroy();
         t.menu().removeFromParent(true);
         t.root().mMainMenu = nullptr;
         t.advance(800);
         // No changeEtat request may reach root during the remaining 800 ms.
         EXPECT_EQ(requests, 0);
     }},
};

// Registers the platform rows under the Platform prefix.
INSTANTIATE_TEST_SUITE_P(Platform, DisposalTest, ::testing::ValuesIn(kRows), DisposalRow::name);
}  // namespace
