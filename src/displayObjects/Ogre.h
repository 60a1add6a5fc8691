#pragma once
#include <memory>

#include "displayObjects/Opposant.h"

// The ogre: his belly breathes, his arms rise and fall, his head nods and his eyes follow the
// hero. Children, back to front: leg 1, leg 2, then `tronc` (arm 1, arm 2, the body, the head
// group: the head, eye 1, eye 2).
class Image;

class Ogre : public Opposant {
public:
    explicit Ogre(int id);

    std::shared_ptr<Sprite> tronc;  // the upper body; null until setup
    int _id;                        // the variant, 1 to 4

    void setup() override;
    void update(int heroX) override;

private:
    // The parts that move, null until setup.
    std::shared_ptr<Image> mBras1, mBras2, mCorps, mOeil1, mOeil2;
    std::shared_ptr<Sprite> mGroupeTete;
};
