#pragma once
#include <memory>
#include <string>

#include "harness/RecordingSoundBackend.h"
#include "platform/audio/Sound.h"
#include "platform/display/Button.h"
#include "platform/display/Stage.h"
#include "displayObjects/Hero.h"
#include "displayObjects/PageFinGauche.h"
#include "displayObjects/PageIllustration.h"
#include "displayObjects/PauseScreen.h"
#include "displayObjects/Poesie.h"
#include "displayObjects/RetourMenuScreen.h"
#include "scenes/GameScene.h"
#include "harness/GameFixture.h"

// The real game booted headless, its cover tapped, and the real book scene opened onto the
// introduction. Time passes only through the loop's frames.
class BookFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        boot();
        openBook();
        advance(1100);  // the book's own opening
    }

    void advance(double ms) { harness->advanceTime(ms); }

    GameScene& book() { return static_cast<GameScene&>(*root().mCurrentScene); }
    PageIllustration& illustration() { return static_cast<PageIllustration&>(*book().rightPage); }
    Hero& hero() { return *illustration().hero; }

    // Where an object is drawn on the stage.
    static Rectangle bounds(const DisplayObject& object) { return object.getBounds(object.stage()); }
    static Point centre(const DisplayObject& object) {
        const Rectangle b = bounds(object);
        return Point(b.x + b.width / 2, b.y + b.height / 2);
    }
    void tapOn(const DisplayObject& object) {
        const Point c = centre(object);
        harness->tap(c.x, c.y);
    }

    // The left page shown (outside a turn there is one).
    Sprite& leftPage() { return book().leftPage01 ? *book().leftPage01 : *book().leftPage02; }
    Button& leftPageButton() { return *static_cast<PageFinGauche&>(leftPage()).bouton; }

    // "Commencer l'aventure" or the won result's "Page suivante", then the whole turn.
    void turnFromLeftPage() {
        tapOn(leftPageButton());
        advance(1100);
    }
    // From the introduction to the first game spread of the book, the help closed.
    void toFirstGameSpread() {
        turnFromLeftPage();
        tapOn(*book().ecranPause->bouton);
        advance(300);
    }

    // Plays of a sound since the start of the test.
    int plays(const Sound& sound) const {
        int count = 0;
        for (const auto& play : harness->sounds().plays())
            if (play.name == sound.name()) ++count;
        return count;
    }
    int pageTurnSounds() const {
        int count = 0;
        for (const auto& play : harness->sounds().plays())
            if (play.name.find("page tourne") != std::string::npos) ++count;
        return count;
    }
};
