#pragma once
#include <memory>

#include "displayObjects/Opposant.h"

class Image;

// The fairy: she hovers, beats her two wings and swings her legs. Children, back to front:
// wing 1, wing 2 (the same picture mirrored), the bust, the legs.
class Fee : public Opposant {
public:
    explicit Fee(int id);

    int _id;  // the variant, 1 to 4

    void setup() override;
    void update(int heroX) override;

private:
    std::shared_ptr<Image> mAile1, mAile2, mJambes;  // null until setup
};
