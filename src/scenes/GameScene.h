#pragma once
#include <memory>
#include <string>

#include "scenes/DonneesChapitre.h"
#include "scenes/Scene.h"

class Button;
class Event;
class Image;
class PageIllustration;
class PauseScreen;
class Poesie;
class RetourMenuScreen;
class Sound;
class SoundChannel;
class Sprite;
class TouchEvent;

// The open book of tales: the cover opens onto the introduction, each turn of the page brings
// a game spread (a poem on the left, the opponent's picture on the right) or its result, and
// the book closes back onto the cover when the player leaves or loses.
class GameScene : public Scene, public DonneesChapitre {
public:
    // Builds the book; it opens once the root has added it (its tweens' completions hold it
    // weakly, which needs it shared).
    GameScene();

    std::shared_ptr<Sprite> leftPage01;  // the two slots of the left page: a turn fills the
    std::shared_ptr<Sprite> leftPage02;  // free one and empties the other when it ends
    std::shared_ptr<Sprite> rightPage;
    std::shared_ptr<Sprite> dos_gauche;  // the back cover's left half, with two top buttons
    std::shared_ptr<Image> dos_droite;
    std::shared_ptr<Image> couverture;
    std::shared_ptr<Poesie> poesie;  // the poem of the game spread shown; null elsewhere
    std::shared_ptr<Button> boutonPause;
    std::shared_ptr<Button> boutonMenu;
    std::shared_ptr<Button> boutonEcran;
    int _letfPageindex = 0;  // 1 or 2: the slot of the newest left page
    std::string pageType;  // "intro", "jeu" or "fin"
    bool pageTourne = false;
    std::shared_ptr<PauseScreen> ecranPause;
    std::shared_ptr<RetourMenuScreen> ecranRetourMenu;
    std::shared_ptr<Sound> son_page;  // the music started last
    std::shared_ptr<Sound> son_UI;    // the page-turn sound of this book
    std::shared_ptr<SoundChannel> soundChannelJeu;
    std::shared_ptr<SoundChannel> soundChannelUI;

    // Drives the spread shown and drops the carried word into the poem.
    void update() override;
    // Opens or closes a panel, or closes the book, after the root has set Constants::pause.
    void pause(const std::string& name) override;
    // The event is not read.
    void tournerPage(Event* event);
    void fermeLivre();
    void changeMusique();
    void onButtonTriggered(Event& event);
    void onTouch(TouchEvent& event);

private:
    void ouvreLivre(Event& added);
    void boutonsTouchables(bool touchable);
    // A music channel started at volume 0, faded in.
    std::shared_ptr<SoundChannel> joueMusique(const std::string& name);
    // Over 0.5 s of game time; a faded-out channel is stopped.
    static void fondu(const std::shared_ptr<SoundChannel>& channel, bool entrant);
    // The fold is done: the new spread is built and its left page unfolds.
    void nouvelleDouble();
    // Puts a page just above the right page's background, under every page already there.
    void inserePage(const std::shared_ptr<Sprite>& page);
    // The unfold is done: the old left page goes and the new spread starts.
    void finTourne();
    // The carried word drops into the first hole under the label, if any.
    void placeMot(PageIllustration& illustration);

    std::shared_ptr<Image> mFondPage;  // the right page's background, under every page
};
