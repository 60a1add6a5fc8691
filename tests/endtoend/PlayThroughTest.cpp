// The whole game played headless by taps alone, as a child would: the player only looks at what
// is drawn (where the pictures are, what the words and buttons say) and taps; it never calls
// into the game. It wins a chapter with good words only, loses the next with bad words only,
// starts again from the cover and opens a second book.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

#include "platform/display/Image.h"
#include "platform/display/TextField.h"
#include "displayObjects/Generateur.h"
#include "harness/BookFixture.h"
#include "utils/Jugement.h"
#include "utils/TypeMot.h"

namespace {

constexpr int kMaxFramesPerChapter = 6000;  // 200 s of game time

// The kind a word's letters are coloured in.
std::string kindOfColour(std::uint32_t colour) {
    for (const TypeMot& kind : TypeMot::kTous)
        if (kind.couleurLettre == colour) return kind.nom;
    return "";
}

bool isGood(const std::string& utf8, const std::string& kind) { return Jugement::bon(utf8, TypeMot::de(kind)); }

double distance(const Point& a, const Point& b) { return std::hypot(b.x - a.x, b.y - a.y); }

class PlayThroughTest : public BookFixture {
protected:
    // The book opens only when the test says so.
    void SetUp() override {
        GameFixture::SetUp();
        boot();
    }

    int frames = 0;
    void frame() {
        harness->advanceFrames(1);
        ++frames;
        if (root().mCurrentScene && dynamic_cast<PageIllustration*>(book().rightPage.get())) watchSources();
    }
    void wait(double ms) {
        for (double t = 0; t < ms; t += 1000.0 / 30) frame();
    }

    // --- What the player sees ------------------------------------------------------------------

    // A word a source shows: its letters, read off the screen, once all of them are in.
    struct Shown {
        Generateur* source;
        std::string word;  // UTF-8
        std::string kind;
        Point centre;
    };
    std::vector<Shown> shownWords() {
        std::vector<Shown> out;
        PageIllustration& page = illustration();
        for (auto* source : {&page.generateur0, &page.generateur1, &page.generateur2, &page.generateur3}) {
            Sprite& letters = *(*source)->spriteMot;
            if (!letters.visible() || letters.numChildren() == 0) continue;
            Shown shown{source->get(), "", "", centre(letters)};
            bool complete = true;
            for (int i = 0; i < letters.numChildren(); ++i) {
                auto& letter = static_cast<TextField&>(*letters.getChildAt(i));
                if (letter.alpha() < 1) complete = false;
                shown.word += letter.text();
                shown.kind = kindOfColour(letter.color());
            }
            if (complete) out.push_back(shown);
        }
        return out;
    }
    std::string carried() { return hero().texteMot->text(); }
    bool standing() {
        const Point feet = hero().localToGlobal(Point(0, 0));
        const bool still = mLastFeet && distance(*mLastFeet, feet) < 0.001;
        mLastFeet = feet;
        return still;
    }
    Button& endButton() { return *book().poesie->boutonFin; }

    // --- Taps ----------------------------------------------------------------------------------

    // Where to tap so that the hero's word label comes to rest on `target`, where a walk ends.
    // None when the walk would be too short to start or the feet would leave the two pages.
    std::optional<Point> tapFor(const Point& target) {
        const Point label = centre(*hero().texteMot);
        const double d = distance(label, target);
        if (d < 40) return std::nullopt;
        const Point feet = hero().localToGlobal(Point(0, 0));
        const Point newFeet(feet.x + target.x - label.x, feet.y + target.y - label.y);
        const Rectangle right = bounds(*book().rightPage);  // the left page is its mirror
        if (newFeet.x < right.x - right.width || newFeet.x > right.x + right.width || newFeet.y < right.y ||
            newFeet.y > right.y + right.height)
            return std::nullopt;
        // The game walks the feet to the tapped point lowered by the standing hero's height and 20.
        return Point(newFeet.x, newFeet.y - hero().heroIdle->height() - 20);
    }
    bool sendLabelTo(const Point& target) {
        const std::optional<Point> tap = tapFor(target);
        if (tap) harness->tap(tap->x, tap->y);
        return tap.has_value();
    }
    // Walks and waits until the hero stands again.
    void walkLabelTo(const Point& target) {
        if (!sendLabelTo(target)) {
            // Too close to walk there: step aside first.
            sendLabelTo(Point(target.x - 120, target.y));
            waitUntilStanding();
            sendLabelTo(target);
        }
        waitUntilStanding();
    }
    void waitUntilStanding() {
        mLastFeet.reset();
        frame();
        for (int i = 0; i < 300 && !standing(); ++i) frame();
    }

    // Catches a good (or bad) word: the newest fully shown one of that sort, so that it is still
    // there when the hero arrives. From above, the hero first stands over the word, then the
    // player taps the word itself, as a child does, and the hero walks down onto it.
    void catchWord(bool good, bool fromAbove = false) {
        const int limit = frames + kMaxFramesPerChapter;
        while (frames < limit) {
            std::optional<Shown> choice;
            for (const Shown& shown : shownWords()) {
                if (isGood(shown.word, shown.kind) != good || !tapFor(shown.centre)) continue;
                const int seen = firstSeen(shown);
                if (frames - seen > 45) continue;  // shown for more than 1.5 s already
                if (!choice || seen > firstSeen(*choice)) choice = shown;
            }
            if (!choice) {
                frame();
                continue;
            }
            if (fromAbove) {
                walkLabelTo(Point(choice->centre.x, choice->centre.y - 100));
                harness->tap(choice->centre.x, choice->centre.y);
                waitUntilStanding();
            } else {
                walkLabelTo(choice->centre);
            }
            if (carried() == choice->word) return;
        }
        FAIL() << "no word caught";
    }
    int firstSeen(const Shown& shown) {
        auto [it, added] = mSeen.try_emplace(shown.source, std::make_pair(shown.word, frames));
        if (!added && it->second.first != shown.word) it->second = {shown.word, frames};
        return it->second.second;
    }
    // Follows every source's word from frame to frame.
    void watchSources() {
        for (const Shown& shown : shownWords()) firstSeen(shown);
    }

    // Carries the word into the poem's first hole.
    void dropWord() {
        for (int attempt = 0; attempt < 5 && !carried().empty(); ++attempt) {
            Sprite& holes = *book().poesie->trous;
            ASSERT_GT(holes.numChildren(), 0);
            walkLabelTo(centre(*holes.getChildAt(0)));
        }
        ASSERT_EQ(carried(), "") << "the word did not drop";
    }

    // Plays the poem of the game spread shown with good or bad words, then turns to the result.
    // Returns how many words were placed.
    int playChapter(bool good, bool firstFromAbove = false) {
        int placed = 0;
        const int limit = frames + kMaxFramesPerChapter;
        while (endButton().alpha() == 0 && frames < limit && !HasFatalFailure()) {
            catchWord(good, firstFromAbove && placed == 0);
            if (HasFatalFailure()) break;
            const std::string word = carried();
            EXPECT_EQ(isGood(word, kindOfColour(hero().texteMot->color())), good) << word;
            dropWord();
            ++placed;
        }
        EXPECT_LT(frames, limit);
        wait(600);  // the button fades in
        tapOn(endButton());
        wait(1100);
        return placed;
    }

    // The label of the button of the left page shown.
    std::string leftButtonText() { return leftPageButton().text(); }

private:
    std::optional<Point> mLastFeet;
    std::map<Generateur*, std::pair<std::string, int>> mSeen;
};

TEST_F(PlayThroughTest, WinAChapterLoseTheNextThenOpenANewBook) {
    // The cover, then the book opening onto the introduction.
    tapOn(*menu().couverture);
    wait(1100);
    ASSERT_NE(root().mCurrentScene, nullptr);
    wait(1100);
    ASSERT_EQ(leftButtonText(), "Commencer l'aventure");

    // Chapter 1, after the help.
    tapOn(leftPageButton());
    wait(1100);
    ASSERT_TRUE(book().ecranPause->visible());
    tapOn(*book().ecranPause->bouton);
    wait(300);
    ASSERT_FALSE(book().ecranPause->visible());
    EXPECT_EQ(book().poesie->chapitre->text(), "chapitre 1");

    const int won = playChapter(true, true);
    EXPECT_EQ(won, 10);  // two stanzas of five holes
    EXPECT_EQ(leftButtonText(), "Page suivante");

    // Chapter 2, lost.
    tapOn(leftPageButton());
    wait(1100);
    EXPECT_FALSE(book().ecranPause->visible());  // the help came only with chapter 1
    EXPECT_EQ(book().poesie->chapitre->text(), "chapitre 2");
    playChapter(false);
    ASSERT_EQ(leftButtonText(), "Recommencer");

    // Back to the cover, and a new book.
    tapOn(leftPageButton());
    wait(1400);
    ASSERT_EQ(root().mCurrentScene, nullptr);
    ASSERT_NE(root().mMainMenu, nullptr);
    wait(1000);
    tapOn(*menu().couverture);
    wait(2200);
    ASSERT_NE(root().mCurrentScene, nullptr);
    EXPECT_EQ(leftButtonText(), "Commencer l'aventure");
    tapOn(leftPageButton());
    wait(1100);
    EXPECT_TRUE(book().ecranPause->visible());
    EXPECT_EQ(book().poesie->chapitre->text(), "chapitre 1");
}

}  // namespace
