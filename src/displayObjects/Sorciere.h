#pragma once
#include <memory>

#include "displayObjects/Opposant.h"

// The witch: she floats, her head bobs against her body and her eyes (three for variant 2)
// follow the hero. Built in the constructor: `sorciere` holds the body, then `tete` (the head,
// then the eyes).
class Sorciere : public Opposant {
public:
    explicit Sorciere(int id);

    std::shared_ptr<Sprite> tete;      // the head with its eyes
    int _id;                           // the variant, 1 to 4
    std::shared_ptr<Sprite> sorciere;  // the whole figure

    void update(int heroX) override;
};
