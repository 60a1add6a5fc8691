#include "displayObjects/PageDroite.h"

#include "platform/display/Image.h"
#include "shell/Interface.h"
#include "platform/textures/AssetManager.h"

std::shared_ptr<Image> PageDroite::papier() {
    auto picture = std::make_shared<Image>(Interface::assets()->getTexture("page_droite"));
    picture->setColor(0xFBF4E8);
    picture->setScaleX(-1);
    picture->setPivotX(picture->width());
    picture->setPivotY(picture->height() * 0.5);
    picture->setX(picture->width() * -0.5);
    return picture;
}
