/*
 * Lays the shared page picture under a right page and tints it.
 */
#include "displayObjects/PageDroite.h"

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "shell/Interface.h"

std::shared_ptr<Image> PageDroite::pose(Sprite& page) {
    auto picture = Interface::image("page_droite");
    picture->setColor(0xFBF4E8);
    // With a negative x scale, a pivot at its full width flips the picture in place, and x at
    // minus half its width centres it on the page's origin.
    picture->setScaleX(-1);
    picture->setPivotX(picture->width());
    picture->setPivotY(picture->height() * 0.5);
    picture->setX(picture->width() * -0.5);
    page.addChildAt(picture, 0);
    return picture;
}
