#pragma once
#include <memory>
#include <string>

#include "platform/app/AppConfig.h"
#include "app/ApplicationMain.h"
#include "app/AssetFiles.h"
#include "platform/app/AssetPrefetch.h"
#include "platform/display/Button.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "displayObjects/Hero.h"
#include "displayObjects/PageFinGauche.h"
#include "displayObjects/PageIllustration.h"
#include "displayObjects/PauseScreen.h"
#include "displayObjects/Poesie.h"
#include "platform/engine/StageEngine.h"
#include "platform/geom/Point.h"
#include "harness/Harness.h"
#include "platform/lang/Math.h"
#include "scenes/GameScene.h"
#include "shell/Constants.h"
#include "shell/Interface.h"

// The game booted to its cover, then (unless told to stay there) opened onto a game spread of
// chapter 1, the help closed; driven by a manual clock. Headless by default; on the real display
// it starts as the program does, the prefetch first (its worker threads, the mixer and its audio
// thread).
class PlayedGame {
public:
    enum class Start { Spread, Cover };

    explicit PlayedGame(int windowWidth = 900, int windowHeight = 900,
                        Harness::Output output = Harness::Output::Headless, Start start = Start::Spread)
        : config(makeConfig(windowWidth, windowHeight)),
          prefetch(output == Harness::Output::RealDisplay ? std::make_unique<AssetPrefetch>(Harness::assetRoot(), AssetFiles::decoded())
                                                          : nullptr),
          harness(config, 7, Harness::Drawing::Rasterised, output) {
        ApplicationMain::setup(harness.app(), config);
        harness.runUntil([] { return Interface::assets() != nullptr; }, 300);
        if (start == Start::Spread) openFirstSpread();
    }
    ~PlayedGame() {
        Interface::sAssets = nullptr;
        Interface::unregisterScene("scenes.GameScene");
        Constants::pause = false;
    }

    // From the cover: the book opened, the introduction turned, the help closed.
    void openFirstSpread() {
        harness.tap(700, 540);
        harness.advanceTime(2300);
        tapOn(*static_cast<PageFinGauche&>(*book().leftPage01).bouton);
        harness.advanceTime(1100);
        tapOn(*book().ecranPause->bouton);
        harness.advanceTime(300);
    }

    static AppConfig makeConfig(int windowWidth, int windowHeight) {
        AppConfig c = ApplicationMain::config();
        c.rootPath = Harness::assetRoot();
        c.windows.front().width = windowWidth;
        c.windows.front().height = windowHeight;
        return c;
    }
    static Point centre(const DisplayObject& object) {
        const Rectangle b = object.getBounds(object.stage());
        return Point(b.x + b.width / 2, b.y + b.height / 2);
    }
    Interface& root() { return static_cast<Interface&>(*harness.engine()->root()); }
    GameScene& book() { return static_cast<GameScene&>(*root().mCurrentScene); }
    void tapOn(const DisplayObject& object) {
        const Point c = centre(object);
        harness.tap(c.x, c.y);
    }

    // A walk to somewhere on the two pages.
    void walkSomewhere() {
        const Rectangle zone = static_cast<PageIllustration&>(*book().rightPage).heroZone;
        harness.tap(zone.x + 40 + Math::random() * (zone.width - 80), zone.y + 200 + Math::random() * 500);
    }

    // Fills the poem one good word a frame, then turns to the result and on to the next chapter.
    void playChapterQuickly() {
        fillPoem();
        turnToResult();
        turnToNextChapter();
    }
    // From a filled poem, the page turned to its result.
    void turnToResult() {
        tapOn(*book().poesie->boutonFin);
        harness.advanceTime(1100);
    }
    // From a result page, the page turned to the next chapter.
    void turnToNextChapter() {
        tapOn(*nextPageButton());
        harness.advanceTime(1100);
    }
    // Fills the poem one good word a frame, and waits for its "next page" button.
    void fillPoem() {
        Hero& hero = *static_cast<PageIllustration&>(*book().rightPage).hero;
        Poesie& poeme = *book().poesie;
        for (int guard = 0; poeme.strophesFinies < 2 && guard < 100; ++guard) {
            if (poeme.trous->numChildren() > 0) {
                hero.changeText(goodWord(), kind);
                const Point hole = centre(*poeme.trous->getChildAt(0));
                const Point label = centre(*hero.texteMot);
                hero.setX(hero.x() + hole.x - label.x);
                hero.setY(hero.y() + hole.y - label.y);
            }
            harness.advanceFrames(1);
        }
        harness.advanceTime(500);
    }
    // The button of the result page on the left.
    Button* nextPageButton() {
        return static_cast<PageFinGauche&>(book().leftPage01 ? *book().leftPage01 : *book().leftPage02).bouton.get();
    }

    AppConfig config;
    std::unique_ptr<AssetPrefetch> prefetch;
    Harness harness;

private:
    std::string goodWord() {
        for (const char* k : {"nom", "verbe", "adjectif"}) {
            const auto& list = std::string(k) == "nom"     ? Constants::bonLexiqueNoms
                               : std::string(k) == "verbe" ? Constants::bonLexiqueVerbes
                                                           : Constants::bonLexiqueAdjectifs;
            if (list && !list->empty()) {
                kind = k;
                return list->front();
            }
        }
        kind = "nom";
        return "";
    }
    std::string kind = "nom";
};
