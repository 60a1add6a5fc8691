// The book scene's page flow: turns, the help at the start of a book, touches, leaving, the
// score across spreads, the sounds.
#include <functional>
#include <numbers>
#include <set>

#include "platform/display/Image.h"
#include "displayObjects/PageFinDroite.h"
#include "platform/display/TouchEvent.h"
#include "harness/BookFixture.h"

namespace {

using Play = RecordingSoundBackend::Play;

// The plays of the sound files whose names hold `part`, in order, by index: the record grows.
std::vector<std::size_t> playsOf(Harness& harness, const std::string& part) {
    std::vector<std::size_t> found;
    const auto& plays = harness.sounds().plays();
    for (std::size_t i = 0; i < plays.size(); ++i)
        if (plays[i].name.find(part) != std::string::npos) found.push_back(i);
    return found;
}

double volume(const Play& play) { return play.transforms.back().volume; }

class GameSceneTest : public BookFixture {
protected:
    const Play& play(std::size_t index) { return harness->sounds().plays().at(index); }
};

TEST_F(GameSceneTest, BookOpensOntoTheIntroductionWithItsMusicFadingIn) {
    EXPECT_EQ(Constants::score, 0);  // 10 at load
    EXPECT_EQ(Constants::page, 1);
    EXPECT_EQ(book().pageType, "intro");
    EXPECT_FALSE(book().pageTourne);
    EXPECT_TRUE(book().boutonPause->touchable());
    EXPECT_DOUBLE_EQ(book().couverture->scaleX(), 0);
    EXPECT_DOUBLE_EQ(book().dos_gauche->scaleX(), 1);
    EXPECT_DOUBLE_EQ(leftPage().scaleX(), 1);

    auto music = playsOf(*harness, "ambiance loc-fee");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(play(music[0]).loops, 1000);
    EXPECT_DOUBLE_EQ(play(music[0]).startMs, 0);
    EXPECT_DOUBLE_EQ(play(music[0]).transforms.front().volume, 0);
    EXPECT_DOUBLE_EQ(volume(play(music[0])), 1);
}

TEST_F(GameSceneTest, TopButtonsWaitForTheOpening) {
    // A second book, watched from its first frame.
    std::weak_ptr<Scene> first = root().mCurrentScene;
    book().fermeLivre();
    advance(1100);
    openBook();
    ASSERT_NE(root().mCurrentScene, nullptr);
    EXPECT_TRUE(first.expired());
    EXPECT_FALSE(book().boutonMenu->touchable());
    EXPECT_TRUE(book().pageTourne);
    advance(800);
    EXPECT_FALSE(book().boutonMenu->touchable());
    advance(300);
    EXPECT_TRUE(book().boutonMenu->touchable());
}

// No page lies over any part of a top button: every point of each takes the touch itself, on the
// introduction and on a game spread, and a tap on the lowest row of "?" opens the help instead of
// walking the hero.
TEST_F(GameSceneTest, TopButtonsAreWholeAndWhollyTappable) {
    const auto checkWhole = [&](const std::string& spread) {
        for (const Button* bouton : {book().boutonPause.get(), book().boutonMenu.get(), book().boutonEcran.get()}) {
            const Rectangle b = bounds(*bouton);
            int missed = 0;
            Point first;
            for (double fx = 0.02; fx < 1; fx += 0.08)
                for (double fy = 0.02; fy < 1; fy += 0.08) {
                    const Point p(b.x + b.width * fx, b.y + b.height * fy);
                    const DisplayObject* hit = root().stage()->hitTest(p);
                    while (hit && hit != bouton) hit = hit->parent();
                    if (hit != bouton && missed++ == 0) first = p;
                }
            EXPECT_EQ(missed, 0) << spread << ": " << bouton->name() << " misses its own touch, first at " << first.x
                                 << "," << first.y;
        }
    };
    checkWhole("intro");
    toFirstGameSpread();
    checkWhole("jeu");

    const Rectangle pause = bounds(*book().boutonPause);
    harness->tap(pause.x + pause.width / 2, pause.y + pause.height - 1);
    EXPECT_TRUE(Constants::pause);
    EXPECT_TRUE(book().ecranPause->visible());
    EXPECT_FALSE(hero().but.has_value());
}

// Back to front: the back cover's halves, the full-screen button, the right page's background,
// the pages, then the closed cover and the panels. A new spread goes under the old left page,
// which hides it until it goes.
TEST_F(GameSceneTest, PagesLieOverTheRightPageBackgroundUnderTheCoverAndThePanels) {
    const auto expectPages = [&](const std::vector<DisplayObject*>& pages, const char* when) {
        GameScene& b = book();
        ASSERT_GT(b.numChildren(), 3) << when;
        DisplayObject* fond = b.getChildAt(3).get();
        EXPECT_NE(dynamic_cast<Image*>(fond), nullptr) << when;
        EXPECT_DOUBLE_EQ(fond->rotation(), std::numbers::pi) << when;
        std::vector<DisplayObject*> expected = {b.dos_gauche.get(), b.dos_droite.get(), b.boutonEcran.get(), fond};
        expected.insert(expected.end(), pages.begin(), pages.end());
        for (DisplayObject* above : {static_cast<DisplayObject*>(b.couverture.get()),
                                     static_cast<DisplayObject*>(b.ecranPause.get()),
                                     static_cast<DisplayObject*>(b.ecranRetourMenu.get())})
            expected.push_back(above);
        std::vector<DisplayObject*> actual;
        for (const auto& child : b.children()) actual.push_back(child.get());
        EXPECT_EQ(actual, expected) << when;
    };
    Sprite* intro = book().leftPage01.get();
    expectPages({intro, book().rightPage.get()}, "introduction");
    tapOn(leftPageButton());
    advance(600);
    expectPages({book().leftPage02.get(), book().rightPage.get(), intro}, "unfolding");
    advance(500);
    expectPages({book().leftPage02.get(), book().rightPage.get()}, "game spread");
}

// Two presses before the first turn has ended: one turn, one sound, one chapter counted.
TEST_F(GameSceneTest, TwoQuickPressesGiveOneTurn) {
    tapOn(leftPageButton());
    advance(100);
    tapOn(leftPageButton());
    advance(1000);
    EXPECT_EQ(pageTurnSounds(), 1);
    EXPECT_EQ(book().pageType, "jeu");
    ASSERT_NE(book().poesie, nullptr);
    EXPECT_EQ(book().leftPage01, nullptr);  // the introduction's page is gone
    EXPECT_EQ(book().leftPage02, book().poesie);
    tapOn(*book().ecranPause->bouton);
    advance(300);

    // "page suivante" once the poem is complete.
    Button& fin = *book().poesie->boutonFin;
    fin.setTouchable(true);
    tapOn(fin);
    tapOn(fin);
    advance(300);
    tapOn(fin);
    advance(800);
    EXPECT_EQ(pageTurnSounds(), 2);
    EXPECT_EQ(book().pageType, "fin");
    EXPECT_EQ(Constants::page, 2);
    EXPECT_EQ(book().poesie, nullptr);
    EXPECT_NE(dynamic_cast<PageFinDroite*>(book().rightPage.get()), nullptr);
    EXPECT_EQ(book().leftPage02, nullptr);
    EXPECT_NE(dynamic_cast<PageFinGauche*>(book().leftPage01.get()), nullptr);
}

// The help opens at the end of the turn to chapter 1 of every book, and never for chapter 2.
TEST_F(GameSceneTest, HelpOpensByItselfOnlyOnTheFirstGameSpreadOfEachBook) {
    for (int livre = 0; livre < 2; ++livre) {
        tapOn(leftPageButton());
        advance(950);
        EXPECT_FALSE(Constants::pause);
        EXPECT_FALSE(book().ecranPause->visible());
        advance(150);
        EXPECT_TRUE(Constants::pause) << "book " << livre;
        EXPECT_TRUE(book().ecranPause->visible());
        EXPECT_FALSE(book().ecranRetourMenu->visible());
        tapOn(*book().ecranPause->bouton);
        advance(300);
        EXPECT_FALSE(book().ecranPause->visible());

        // Won chapter, then chapter 2.
        Constants::score = Constants::scoreMin;
        book().tournerPage(nullptr);
        advance(1100);
        turnFromLeftPage();
        EXPECT_EQ(book().pageType, "jeu");
        EXPECT_EQ(Constants::page, 2);
        EXPECT_FALSE(Constants::pause);
        EXPECT_FALSE(book().ecranPause->visible());

        // Leave, and open a new book.
        tapOn(*book().boutonMenu);
        advance(600);
        tapOn(*book().ecranRetourMenu->boutonMenu);
        advance(1300);
        ASSERT_EQ(root().mCurrentScene, nullptr);
        advance(1000);
        openBook();
        advance(1100);
    }
}

// --- Touches on the book ----------------------------------------------------------------------

class BookTouchTest;
struct TouchRow {
    std::string label;
    std::function<void(BookTouchTest&)> before;
    std::function<void(BookTouchTest&, const Point&)> touch;
    bool walks;
    friend std::ostream& operator<<(std::ostream& os, const TouchRow& row) { return os << row.label; }
};

class BookTouchTest : public BookFixture, public ::testing::WithParamInterface<TouchRow> {
public:
    using BookFixture::advance;
    using BookFixture::book;
    using BookFixture::harness;
    using BookFixture::hero;
    using BookFixture::illustration;
    using BookFixture::leftPageButton;
    using BookFixture::tapOn;
};

// A game spread of chapter 1 with the help closed; the hero stands where the page put it. Each
// row does something, then touches a point on the book, and the hero is sent walking or not.
TEST_P(BookTouchTest, TouchSendsTheHeroOnlyWhenEverythingAllows) {
    toFirstGameSpread();
    const TouchRow& row = GetParam();
    row.before(*this);
    const Point feet = hero().localToGlobal(Point(0, 0));
    ASSERT_FALSE(hero().but.has_value());
    row.touch(*this, Point(feet.x - 300, feet.y - 200));
    EXPECT_EQ(hero().but.has_value(), row.walks);
}

void nothing(BookTouchTest&) {}
void tap(BookTouchTest& t, const Point& p) { t.harness->tap(p.x, p.y); }

const TouchRow kTouchRows[] = {
    {"ended tap in the zone", nothing, tap, true},
    {"press without release", nothing, [](BookTouchTest& t, const Point& p) { t.harness->press(p.x, p.y); }, false},
    {"drag without release",
     nothing,
     [](BookTouchTest& t, const Point& p) {
         t.harness->press(p.x + 100, p.y);
         t.harness->move(p.x, p.y);
     },
     false},
    {"help panel open",
     [](BookTouchTest& t) {
         t.tapOn(*t.book().boutonPause);
         t.advance(600);
         ASSERT_TRUE(t.book().ecranPause->visible());
     },
     tap, false},
    {"help panel closing",
     [](BookTouchTest& t) {
         t.tapOn(*t.book().boutonPause);
         t.advance(600);
         t.tapOn(*t.book().ecranPause->bouton);
         t.advance(100);
         ASSERT_FALSE(Constants::pause);
         ASSERT_TRUE(t.book().ecranPause->visible());
     },
     tap, false},
    {"leave panel open",
     [](BookTouchTest& t) {
         t.tapOn(*t.book().boutonMenu);
         t.advance(600);
         ASSERT_TRUE(t.book().ecranRetourMenu->visible());
     },
     tap, false},
    {"page turning",
     [](BookTouchTest& t) {
         t.book().tournerPage(nullptr);
         t.advance(200);
     },
     tap, false},
    {"new page still unfolding",
     [](BookTouchTest& t) {
         Constants::score = Constants::scoreMin;  // won: its result page turns to a new chapter
         t.book().tournerPage(nullptr);
         t.advance(1100);
         t.tapOn(t.leftPageButton());
         t.advance(700);
         ASSERT_TRUE(t.book().pageTourne);
         ASSERT_NE(dynamic_cast<PageIllustration*>(t.book().rightPage.get()), nullptr);
     },
     tap, false},
    {"book closing",
     [](BookTouchTest& t) {
         t.tapOn(*t.book().boutonMenu);
         t.advance(600);
         t.tapOn(*t.book().ecranRetourMenu->boutonMenu);
         t.advance(300);
         ASSERT_FALSE(t.book().ecranRetourMenu->visible());
         ASSERT_TRUE(t.book().pageTourne);
     },
     tap, false},
    {"paused with no panel",
     [](BookTouchTest& t) {
         Constants::pause = true;
         t.advance(100);
     },
     [](BookTouchTest& t, const Point& p) {
         t.harness->tap(p.x, p.y);
         t.advance(100);
         Constants::pause = false;
     },
     false},
};

INSTANTIATE_TEST_SUITE_P(Book, BookTouchTest, ::testing::ValuesIn(kTouchRows),
                         [](const ::testing::TestParamInfo<TouchRow>& info) {
                             std::string out;
                             for (char c : info.param.label) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return out;
                         });

TEST_F(GameSceneTest, TouchOutsideTheHeroZoneDoesNothing) {
    toFirstGameSpread();
    const Rectangle zone = illustration().heroZone;
    const Point feet = hero().localToGlobal(Point(0, 0));
    // Points on the book (the scene takes them) just outside the zone.
    for (const Point& p : {Point(zone.x - 3, feet.y - 200), Point(zone.x + zone.width + 3, feet.y - 200),
                           Point(feet.x - 300, zone.y + zone.height + 3)}) {
        const DisplayObject* hit = root().stage()->hitTest(p);
        while (hit && hit != &book()) hit = hit->parent();
        ASSERT_EQ(hit, &book()) << p.x << "," << p.y;
        harness->tap(p.x, p.y);
        EXPECT_FALSE(hero().but.has_value()) << p.x << "," << p.y;
    }
}

TEST_F(GameSceneTest, SeveralEndedTouchesInOneEventEachSendTheHeroAndTheLastWins) {
    toFirstGameSpread();
    const auto footsteps = [&] { return playsOf(*harness, "joueur footsteps").size(); };
    const std::size_t before = footsteps();
    std::shared_ptr<DisplayObject> target = book().leftPage02;
    TouchEvent event("touch", {Touch(1, TouchPhase::Ended, 300, 400, target), Touch(2, TouchPhase::Moved, 900, 300, target),
                               Touch(3, TouchPhase::Ended, 500, 600, target)});
    book().dispatchEvent(event);
    EXPECT_EQ(footsteps(), before + 2);  // each ended touch started a walk
    ASSERT_TRUE(hero().but.has_value());
    EXPECT_DOUBLE_EQ(hero().but->x, 500);
    EXPECT_DOUBLE_EQ(hero().but->y, 600 + hero().heroIdle->height() + 20);
}

TEST_F(GameSceneTest, TouchesOnTheIntroductionAndTheResultMoveNothing) {
    for (int spread = 0; spread < 2; ++spread) {
        const std::string type = book().pageType;
        std::shared_ptr<Sprite> right = book().rightPage;
        for (const Point& p : {Point(400, 500), Point(1000, 500)}) harness->tap(p.x, p.y);
        advance(300);
        EXPECT_EQ(book().pageType, type);
        EXPECT_EQ(book().rightPage, right);
        // On to a lost result spread.
        if (spread == 0) {
            toFirstGameSpread();
            book().tournerPage(nullptr);
            advance(1100);
            ASSERT_EQ(book().pageType, "fin");
        }
    }
}

// A child taps twice on "fermer" or "non": the second tap lands during the closing and must not
// pause the game again behind a half-closed panel. The panel's buttons wake up with its next
// opening.
TEST_F(GameSceneTest, ADoubleTapOnAPanelsCloseButtonClosesItOnce) {
    toFirstGameSpread();
    struct Row {
        Button& opener;
        SubScreen& panel;
    };
    for (const Row& row : {Row{*book().boutonPause, *book().ecranPause}, Row{*book().boutonMenu, *book().ecranRetourMenu}}) {
        SCOPED_TRACE(row.panel.bouton->text());
        for (int round = 0; round < 2; ++round) {
            tapOn(row.opener);
            advance(600);
            ASSERT_TRUE(Constants::pause);
            ASSERT_TRUE(row.panel.visible());
            tapOn(*row.panel.bouton);
            advance(100);
            tapOn(*row.panel.bouton);
            advance(400);
            EXPECT_FALSE(Constants::pause);
            EXPECT_FALSE(row.panel.visible());
            EXPECT_FALSE(hero().but.has_value());  // the veil kept the second tap from the book
        }
    }
    EXPECT_EQ(book().pageType, "jeu");
}

// --- Leaving the book ------------------------------------------------------------------------

struct LeaveRow {
    std::string label;
    bool fromGameSpread;  // "oui" in the leave panel; otherwise "Recommencer" on a lost result
};

class LeaveTest : public BookFixture, public ::testing::WithParamInterface<LeaveRow> {};

// The book starts closing 0.25 s after the press (the leave panel's closing, seen or not),
// closes in 1 s, fades the music out over the first half of that, then the cover comes back.
TEST_P(LeaveTest, BookClosesAQuarterSecondAfterThePressThenTheCoverComesBack) {
    toFirstGameSpread();
    std::string music = "ambiance loc-" + Constants::opposantGenre;
    if (GetParam().fromGameSpread) {
        tapOn(*book().boutonMenu);
        advance(600);
        ASSERT_TRUE(book().ecranRetourMenu->visible());
        tapOn(*book().ecranRetourMenu->boutonMenu);
        EXPECT_DOUBLE_EQ(hero().alpha(), 0);  // at once
    } else {
        Constants::score = 0;
        book().tournerPage(nullptr);
        advance(1100);
        ASSERT_EQ(static_cast<PageFinGauche&>(leftPage()).boutonName, "boutonRetourMenu");
        music = "ambiance loc-fee";
        tapOn(leftPageButton());
    }
    EXPECT_FALSE(Constants::pause);
    const std::size_t index = playsOf(*harness, music).back();
    const auto channel = [&] { return &harness->sounds().plays()[index]; };

    advance(200);
    EXPECT_DOUBLE_EQ(book().dos_gauche->scaleX(), 1);
    EXPECT_EQ(book().ecranRetourMenu->visible(), GetParam().fromGameSpread);
    EXPECT_DOUBLE_EQ(volume(*channel()), 1);
    advance(100);  // 0.3 s: the closing has begun
    EXPECT_FALSE(book().ecranRetourMenu->visible());
    EXPECT_LT(book().dos_gauche->scaleX(), 1);
    EXPECT_EQ(pageTurnSounds(), GetParam().fromGameSpread ? 2 : 3);
    advance(250);  // 0.55 s: half way through the fade
    EXPECT_NEAR(volume(*channel()), 0.5, 0.15);
    EXPECT_FALSE(channel()->stopped);
    advance(250);  // 0.8 s: the music is gone, the cover unfolds
    EXPECT_TRUE(channel()->stopped);
    EXPECT_DOUBLE_EQ(book().dos_gauche->scaleX(), 0);
    EXPECT_GT(book().couverture->scaleX(), 0);
    EXPECT_NE(root().mCurrentScene, nullptr);
    advance(600);  // 1.4 s: closed, the cover is back
    EXPECT_EQ(root().mCurrentScene, nullptr);
    ASSERT_NE(root().mMainMenu, nullptr);
    for (std::size_t i : playsOf(*harness, "ambiance")) EXPECT_TRUE(harness->sounds().plays()[i].stopped) << i;
}

INSTANTIATE_TEST_SUITE_P(Book, LeaveTest,
                         ::testing::Values(LeaveRow{"oui", true}, LeaveRow{"Recommencer", false}),
                         [](const ::testing::TestParamInfo<LeaveRow>& info) { return info.param.label; });

// --- Score, music and sounds across spreads --------------------------------------------------

// The result pages read the chapter's score; every spread after a turn starts from 0.
TEST_F(GameSceneTest, ResultShowsTheChapterScoreAndEveryGameSpreadStartsAtZero) {
    toFirstGameSpread();
    for (int delta : {0, -1}) {
        EXPECT_EQ(Constants::score, 0);
        const int scoreMin = Constants::scoreMin;
        Constants::score = scoreMin + delta;
        book().tournerPage(nullptr);
        advance(1100);
        auto& resultat = static_cast<PageFinGauche&>(leftPage());
        EXPECT_EQ(resultat.boutonName, delta == 0 ? "boutonPageSuivante" : "boutonRetourMenu") << delta;
        EXPECT_EQ(Constants::score, 0);
        if (delta == 0) {
            tapOn(*resultat.bouton);
            advance(600);
            Constants::score = 3;  // during the turn
            advance(500);
            ASSERT_EQ(book().pageType, "jeu");
        }
    }
}

TEST_F(GameSceneTest, MusicCrossFadesBetweenTheBookAndTheOpponent) {
    toFirstGameSpread();
    auto livre = playsOf(*harness, "ambiance loc-fee");
    auto jeu = playsOf(*harness, "ambiance loc-" + Constants::opposantGenre);
    ASSERT_FALSE(jeu.empty());
    const std::size_t opponent = jeu.back();
    EXPECT_EQ(play(opponent).loops, 1000);
    EXPECT_DOUBLE_EQ(play(opponent).transforms.front().volume, 0);
    EXPECT_DOUBLE_EQ(volume(play(opponent)), 1);
    EXPECT_TRUE(play(livre.front()).stopped);
    EXPECT_DOUBLE_EQ(volume(play(livre.front())), 0);

    advance(10000);  // the opponent's music plays on
    EXPECT_FALSE(play(opponent).stopped);

    book().tournerPage(nullptr);
    advance(1100);
    livre = playsOf(*harness, "ambiance loc-fee");
    const Play& retour = play(livre.back());
    EXPECT_NE(livre.back(), livre.front());  // the book's music again, from its start
    EXPECT_DOUBLE_EQ(retour.transforms.front().volume, 0);
    EXPECT_DOUBLE_EQ(volume(retour), 1);
    EXPECT_FALSE(retour.stopped);
    EXPECT_TRUE(play(opponent).stopped);
}

// One page-turn sound for every turn and the closing of a book; a new book draws again.
TEST_F(GameSceneTest, PageTurnSoundIsTheSameForAWholeBook) {
    std::set<std::string> drawn;
    for (int livre = 0; livre < 4; ++livre) {
        const std::size_t first = harness->sounds().plays().size();
        const std::string sound = book().son_UI->name();
        drawn.insert(sound);
        toFirstGameSpread();
        Constants::score = Constants::scoreMin;
        book().tournerPage(nullptr);
        advance(1100);
        turnFromLeftPage();
        book().fermeLivre();
        advance(1100);
        int turns = 0;
        const auto& plays = harness->sounds().plays();
        for (std::size_t i = first; i < plays.size(); ++i) {
            if (plays[i].name.find("page tourne") == std::string::npos) continue;
            EXPECT_EQ(plays[i].name, sound);
            ++turns;
        }
        EXPECT_EQ(turns, 4);
        advance(1000);
        openBook();
        advance(1100);
    }
    EXPECT_EQ(drawn.size(), 2u);
}

}  // namespace
