#pragma once
#include <memory>

class Image;
class Sprite;

// What every right-hand page of the book shares: the left pages' picture mirrored and tinted for
// the right side, centred on the page's origin, from which the page places what it shows.
class PageDroite {
public:
    // Puts the picture behind everything the page holds, and returns it.
    static std::shared_ptr<Image> pose(Sprite& page);
};
