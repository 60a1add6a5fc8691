/*
 * Lays the page picture as a left page's next child, tinted for that side. It then hangs the page
 * through its pivot, so that the middle of its right edge sits on the stage's middle height. That
 * edge is one unit right of the stage's middle, where the right pages are placed one unit left of
 * it.
 */
#include "displayObjects/PageGauche.h"

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "shell/Constants.h"
#include "shell/Interface.h"

std::shared_ptr<Image> PageGauche::pose(Sprite& page) {
    auto picture = Interface::image("page_droite");
    picture->setColor(0xF3EBDF);
    page.addChild(picture);
    page.setPivotX(picture->width());
    page.setPivotY(picture->height() / 2);
    page.setX(Constants::GameWidth * 0.5 + 1);
    page.setY(Constants::GameHeight * 0.5);
    return picture;
}
