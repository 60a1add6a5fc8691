#pragma once
#include <memory>

#include "displayObjects/Opposant.h"

class Image;

// The dragon: a tail flame, a chain of body segments that ripple one after the other, flapping
// wings and a head whose eye follows the hero. Children, back to front: the flame, segments
// 1 to 4, the wing group (segment 5 and the two wings), segments 6 to 8, the head group (the
// head, then the eye).
class Dragon : public Opposant {
public:
    explicit Dragon(int id);

    int _id;  // the variant, 1 to 4

    void setup() override;
    void update(int heroX) override;

private:
    std::shared_ptr<Image> mOeil;  // null until setup
};
