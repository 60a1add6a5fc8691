#pragma once
#include <cstdint>
#include <memory>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "displayObjects/PageDroite.h"
#include "shell/Interface.h"
#include "platform/textures/AssetManager.h"

// The right-hand page of a game spread as the illustration page lays it out, for renders and
// benchmarks of what goes on it: the page picture mirrored and tinted, then the "fond_blanc"
// background with the opponent's tint, the page's origin at its centre, stage (1009, 540).
inline std::shared_ptr<Sprite> rightPageStandIn(std::uint32_t background) {
    auto page = std::make_shared<Sprite>();
    auto paper = PageDroite::pose(*page);
    auto fond = std::make_shared<Image>(Interface::assets()->getTexture("fond_blanc"));
    fond->alignPivot();
    fond->setColor(background);
    page->addChild(fond);
    page->setX(699 + paper->width() * 0.5);
    page->setY(540);
    return page;
}

// Every piece at full alpha, as the page's entrance leaves them.
inline void showAll(DisplayObjectContainer& container) {
    for (const auto& child : container.children()) {
        child->setAlpha(1);
        if (auto* inner = dynamic_cast<DisplayObjectContainer*>(child.get())) showAll(*inner);
    }
}
