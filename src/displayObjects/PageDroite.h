#pragma once
#include <memory>

class Image;

// What every right-hand page of the book shares: the left pages' picture mirrored and tinted for
// the right side, centred on the page's origin, from which the page places what it shows.
class PageDroite {
public:
    // The picture, not yet added to the page.
    static std::shared_ptr<Image> papier();
};
