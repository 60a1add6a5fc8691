#pragma once
#include <memory>
#include <string>

class Button;

// The book's word buttons: a "boutonBG" picture drawn fully transparent, so that only the label
// shows while the whole picture (and a label wider than it) still takes the touch.
class BoutonTexte {
public:
    // Label in "Quicksand Bold" 45, pivot at the centre, no hand cursor.
    static std::shared_ptr<Button> creer(const std::string& label, const std::string& name);
};
