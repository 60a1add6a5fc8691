// A seeded monkey on the real game, from the cover on: taps anywhere in and around the stage
// (alone, in bursts, doubled, dragged), taps on whatever buttons are showing, walks to the words
// and the holes, the space bar, full-screen toggles and window resizes from 1 x 1 to 4000 x 3000.
// After every frame it checks what a child must never meet: a pause with no panel, a panel that
// never finishes closing, a walk longer than 10 s of game time, something touchable under an
// open panel, a score above the holes filled.
//
// The seed is printed; VERBOLUNE_MONKEY_SEED replays a run, VERBOLUNE_MONKEY_EVENTS sets its
// length (20000 by default). A long run, by hand (any seed):
//   VERBOLUNE_MONKEY_EVENTS=200000 VERBOLUNE_MONKEY_SEED=7 SDL_AUDIODRIVER=dummy
//       ./build/verbolune_tests --gtest_filter='Monkey.*'
#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/display/TextField.h"
#include "displayObjects/Generateur.h"
#include "platform/lang/Math.h"
#include "harness/BookFixture.h"

namespace {

std::uint64_t fromEnvironment(const char* name, std::uint64_t fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::strtoull(value, nullptr, 10) : fallback;
}

// Whether object is, or is inside, container.
bool inside(const DisplayObject* object, const DisplayObject* container) {
    while (object && object != container) object = object->parent();
    return object != nullptr;
}

bool shown(const DisplayObject& object) {
    for (const DisplayObject* o = &object; o; o = o->parent())
        if (!o->visible()) return false;
    return true;
}

bool takesTouches(const DisplayObject& object) {
    for (const DisplayObject* o = &object; o; o = o->parent())
        if (!o->touchable()) return false;
    return shown(object);
}

class Monkey : public BookFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        boot();
    }

    std::mt19937_64 rng;
    double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); }
    int between(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); }
    bool chance(double p) { return uniform(0, 1) < p; }

    GameScene* scene() { return dynamic_cast<GameScene*>(root().mCurrentScene.get()); }
    PageIllustration* page() {
        GameScene* livre = scene();
        return livre ? dynamic_cast<PageIllustration*>(livre->rightPage.get()) : nullptr;
    }

    // --- What the monkey does --------------------------------------------------------------------

    // A window pixel anywhere in the window or a little around it.
    Point anywhere() {
        const double w = harness->appStage().stageWidth();
        const double h = harness->appStage().stageHeight();
        return Point(uniform(-0.05 * w - 5, 1.05 * w + 5), uniform(-0.05 * h - 5, 1.05 * h + 5));
    }
    void tapWindow(const Point& p) {
        harness->tapAtWindow(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // A stage point inside an object's box, as a window pixel.
    Point within(const DisplayObject& object) {
        const Rectangle b = bounds(object);
        return harness->stageToWindow(uniform(b.x, b.x + b.width), uniform(b.y, b.y + b.height));
    }

    // Every button a child could see and press now.
    void collectButtons(const DisplayObject& object, std::vector<const Button*>& found) {
        if (const auto* button = dynamic_cast<const Button*>(&object)) {
            if (takesTouches(*button)) found.push_back(button);
            return;
        }
        if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object))
            for (int i = 0; i < container->numChildren(); ++i) collectButtons(*container->getChildAt(i), found);
    }

    // What a child who wants to go on would tap: the open panel's close button, the left page's
    // button, the poem's "page suivante" once it shows, a word that can be taken or, with a
    // word, a hole; then the walk, to its end.
    void play() {
        GameScene* livre = scene();
        if (!livre) return tapWindow(anywhere());
        for (SubScreen* panel : std::initializer_list<SubScreen*>{livre->ecranRetourMenu.get(), livre->ecranPause.get()})
            if (panel->visible()) return tapWindow(within(*panel->bouton));
        PageIllustration* illustration = page();
        if (!illustration || !livre->poesie) {
            auto* gauche = dynamic_cast<PageFinGauche*>(livre->leftPage01 ? livre->leftPage01.get() : livre->leftPage02.get());
            return tapWindow(gauche ? within(*gauche->bouton) : anywhere());
        }
        if (takesTouches(*livre->poesie->boutonFin)) return tapWindow(within(*livre->poesie->boutonFin));
        const DisplayObject* target = nullptr;
        if (illustration->hero->texteMot->text().empty()) {
            std::vector<const Generateur*> ready;
            for (const auto* g : {&illustration->generateur0, &illustration->generateur1, &illustration->generateur2,
                                  &illustration->generateur3})
                if (*g && (*g)->motTouchable) ready.push_back(g->get());
            if (!ready.empty()) target = ready[between(0, static_cast<int>(ready.size()) - 1)]->spriteMot.get();
        } else if (livre->poesie->trous->numChildren() > 0) {
            target = livre->poesie->trous->getChildAt(between(0, livre->poesie->trous->numChildren() - 1)).get();
        }
        if (!target) return;
        const Rectangle b = bounds(*target);
        tapWindow(harness->stageToWindow(b.x + b.width / 2, b.y + b.height / 2));
        const Hero& hero = *illustration->hero;
        for (int i = 0; i < 120 && page() == illustration && !Constants::pause && (hero.vitesseX != 0 || hero.vitesseY != 0);
             ++i)
            frame();
    }

    void resize() {
        const double pick = uniform(0, 1);
        int w, h;
        if (pick < 0.1) {
            w = between(1, 40), h = between(1, 40);
        } else if (pick < 0.2) {
            w = between(2000, 4000), h = between(1500, 3000);
        } else {
            w = between(150, 1600), h = between(150, 1200);
        }
        harness->resize(w, h);
        ++resizes;
    }

    void event() {
        const int pick = between(0, 99);
        if (pick < 22) {
            tapWindow(anywhere());
        } else if (pick < 27) {  // a burst: several taps in one turn of the loop
            for (int n = between(2, 6); n > 0; --n) tapWindow(anywhere());
        } else if (pick < 37) {  // a double tap, on a button or anywhere
            std::vector<const Button*> buttons;
            collectButtons(root(), buttons);
            const Point p = !buttons.empty() && chance(0.7)
                                ? within(*buttons[between(0, static_cast<int>(buttons.size()) - 1)])
                                : anywhere();
            tapWindow(p);
            for (int n = between(0, 4); n > 0; --n) frame();
            tapWindow(p);
        } else if (pick < 42) {  // a drag
            Point p = anywhere();
            harness->pressAtWindow(static_cast<int>(p.x), static_cast<int>(p.y));
            for (int n = between(1, 5); n > 0; --n) {
                p = anywhere();
                harness->moveAtWindow(static_cast<int>(p.x), static_cast<int>(p.y));
                if (chance(0.5)) frame();
            }
            harness->releaseAtWindow(static_cast<int>(p.x), static_cast<int>(p.y));
        } else if (pick < 64) {
            std::vector<const Button*> buttons;
            collectButtons(root(), buttons);
            const Button* button = buttons.empty() ? nullptr : buttons[between(0, static_cast<int>(buttons.size()) - 1)];
            // Leaving the book less often lets the monkey reach the later chapters.
            if (button && button->name() == "boutonMenu" && chance(0.8)) button = nullptr;
            tapWindow(button ? within(*button) : anywhere());
        } else if (pick < 82) {
            play();
        } else if (pick < 84) {
            harness->key(SDLK_SPACE);
        } else if (pick < 87) {  // the full-screen button, wherever it is, whatever covers it
            GameScene* livre = scene();
            tapWindow(livre ? within(*livre->boutonEcran) : anywhere());
        } else if (pick < 92) {
            resize();
        } else {
            for (int n = between(5, 60); n > 0; --n) frame();
        }
        const int rest = between(0, 7);
        for (int n = rest < 2 ? 0 : rest < 6 ? 1 : between(2, 4); n > 0; --n) frame();
    }

    // --- What must always hold ----------------------------------------------------------------------

    std::string failure;
    int frames = 0;
    double gameTime = 0;  // seconds of play: a scene shown and the game running
    std::weak_ptr<Hero> walker;
    double walkStart = 0;
    int closing[2] = {-1, -1};  // frames since each panel started closing; -1: not closing
    std::weak_ptr<Poesie> poem;
    int holesLeft = 0;
    int holesFilled = 0;
    int resizes = 0;
    int maxChapter = 0;
    int books = 0;
    std::weak_ptr<Scene> lastBook;

    void frame() {
        if (!failure.empty()) return;
        const bool running = root().mCurrentScene && !Constants::pause;
        harness->advanceFrames(1);
        ++frames;
        if (running) gameTime += 1.0 / 30;
        check();
    }

    void fail(const std::string& what) {
        if (failure.empty()) failure = what;
    }

    void check() {
        GameScene* livre = scene();
        if (!livre) {
            if (Constants::pause) fail("paused on the cover");
            return;
        }
        if (lastBook.lock() != root().mCurrentScene) {
            lastBook = root().mCurrentScene;
            ++books;
        }
        maxChapter = std::max(maxChapter, Constants::page);
        SubScreen* panels[2] = {livre->ecranPause.get(), livre->ecranRetourMenu.get()};
        const bool panelShown = panels[0]->visible() || panels[1]->visible();
        if (Constants::pause && !panelShown) fail("paused with no panel");

        // A panel seen while the game runs is closing; it must be gone within 2 s of frames,
        // whatever happens meanwhile.
        for (int i = 0; i < 2; ++i) {
            if (!panels[i]->visible())
                closing[i] = -1;
            else if (closing[i] >= 0)
                ++closing[i];
            else if (!Constants::pause)
                closing[i] = 0;
            if (closing[i] > 60) fail(std::string(i == 0 ? "help" : "leave") + " panel never finishes closing");
        }

        // Under an open panel nothing else takes a touch.
        if (panelShown) {
            for (int n = 0; n < 3; ++n) {
                const Point p(uniform(0, Constants::GameWidth), uniform(0, Constants::GameHeight));
                const DisplayObject* hit = root().stage()->hitTest(p);
                if (!inside(hit, panels[0]) && !inside(hit, panels[1])) {
                    std::ostringstream what;
                    what << "under an open panel, " << (hit ? hit->name() : "nothing") << " takes the touch at " << p.x
                         << "," << p.y;
                    fail(what.str());
                }
            }
        }

        PageIllustration* illustration = page();
        std::shared_ptr<Hero> hero = illustration ? illustration->hero : nullptr;
        if (hero && (hero->vitesseX != 0 || hero->vitesseY != 0)) {
            if (walker.lock() != hero) {
                walker = hero;
                walkStart = gameTime;
            } else if (gameTime - walkStart > 10) {
                fail("a walk goes on past 10 s of game time");
            }
        } else {
            walker.reset();
        }

        // Holes filled in the poem of the chapter: a word takes one hole per frame at most, and
        // a stanza's last hole goes in the frame that brings the next stanza's.
        if (livre->poesie) {
            const int left = livre->poesie->trous->numChildren();
            if (poem.lock() != livre->poesie) {
                poem = livre->poesie;
                holesFilled = 0;
            } else if (left < holesLeft) {
                holesFilled += holesLeft - left;
            } else if (left > holesLeft) {
                holesFilled += holesLeft;
            }
            holesLeft = left;
        }
        if (Constants::score > holesFilled) {
            std::ostringstream what;
            what << "score " << Constants::score << " above the " << holesFilled << " holes filled";
            fail(what.str());
        }
    }
};

TEST_F(Monkey, RandomPlayKeepsEveryPromise) {
    const std::uint64_t seed = fromEnvironment("VERBOLUNE_MONKEY_SEED", 19);
    const std::uint64_t events = fromEnvironment("VERBOLUNE_MONKEY_EVENTS", 20000);
    std::cout << "Monkey: seed " << seed << ", " << events << " events (replay with VERBOLUNE_MONKEY_SEED=" << seed
              << ")" << std::endl;
    rng.seed(seed);
    Math::seed(seed);
    std::uint64_t done = 0;
    for (; done < events && failure.empty(); ++done) event();
    std::cout << "Monkey: " << done << " events, " << frames << " frames, " << gameTime << " s of play, " << books
              << " books, chapter " << maxChapter << " reached, " << resizes << " resizes" << std::endl;
    EXPECT_EQ(failure, "") << "after event " << done << " (frame " << frames << "), seed " << seed;
}

}  // namespace
