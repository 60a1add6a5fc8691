#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/display/Sprite.h"

class Sound;
class TextField;
class Tween;

// A word source: one of the four little creatures below the opponent. It shows one word at a
// time above itself, letter by letter, keeps it for 120 to 240 ticks, lets it fade away
// upwards and shows the next one; the hero may take a word once it is fully shown.
// Children: the creature, then spriteMot.
class Generateur : public Sprite {
public:
    Generateur();

    // Edges a field that shows a word on the illustration page (a letter, the hero's label) with
    // the page's paper, so that every letter colour reads over any decor.
    static void borde(TextField& texte);

    // The word shown, one byte per character; none when its list was empty.
    std::optional<std::string> stringMot;
    std::shared_ptr<Sprite> spriteMot;  // one letter field per character
    std::weak_ptr<Tween> _tween;        // the last tween made; the juggler owns it
    bool motTouchable = false;          // the last letter has finished appearing
    int ticksDepart = 0;
    int ticks = 0;
    int delai = 0;      // ticks the word stays
    int delaiBase = 0;  // 120
    int type = 0;       // the opponent type's rank: 0 fairy (bird), 1 ogre (skull), 2 dragon, 3 witch (frog)
    std::string typeMot;
    std::shared_ptr<Sound> bruit;  // the voice of the current word

    // Builds the creature of the opponent type's rank (0 to 3) and shows the first word, silently.
    void setup(int type);
    // Expires the word when its time is up.
    void update();
    // The hero took the word: a new one at once, without fade.
    void removeMot();
    // The creature under the word; null until setup.
    const std::shared_ptr<DisplayObject>& creature() const { return mCreature; }

protected:
    void onDispose() override;

private:
    void addMot();
    void changeMot();
    void animPerso();
    void retireLettres();
    void relanceDelai();

    std::shared_ptr<DisplayObject> mCreature;
    std::shared_ptr<DisplayObject> mMobile;  // the bird's head, the frog's body: what stirs
    unsigned mNumeroMot = 0;  // counts the words drawn: which one a last letter belongs to
};
