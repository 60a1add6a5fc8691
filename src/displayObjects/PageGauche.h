#pragma once
#include <memory>

class Image;
class Sprite;

// What every left-hand page of the book shares: the page picture tinted for the left side, and
// the place where the page hangs, its right edge's middle on the book's fold.
class PageGauche {
public:
    // Adds the picture as the page's next child, sets the page's pivot and position, and
    // returns the picture (its size is the page's).
    static std::shared_ptr<Image> pose(Sprite& page);
};
