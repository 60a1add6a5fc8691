#pragma once
#include <cstdint>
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
// Children: 0 the creature, 1 spriteMot.
class Generateur : public Sprite {
public:
    Generateur();

    // The letter colour of a word kind ("nom", "verbe", "adjectif"); none for another kind.
    static std::optional<std::uint32_t> couleurLettre(const std::string& typeMot);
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
    int type = 0;       // 0 fairy (bird), 1 ogre (skull), 2 dragon (small dragon), 3 witch (frog)
    std::string typeMot;
    std::shared_ptr<Sound> bruit;  // the voice of the current word

    // Builds the creature of the opponent type (0 to 3) and shows the first word, silently.
    void setup(int type);
    // Expires the word when its time is up.
    void update();
    // The hero took the word: a new one at once, without fade.
    void removeMot();

protected:
    void onDispose() override;

private:
    void addMot();
    void changeMot();
    void animPerso();
    void retireLettres();
    void relanceDelai();
    std::shared_ptr<DisplayObject> creature() const { return getChildAt(0); }

    unsigned mNumeroMot = 0;  // counts the words drawn: which one a last letter belongs to
};
