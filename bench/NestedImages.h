#pragma once
#include <memory>
#include <vector>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"

// The benchmarks' common scene: 2,000 tinted, rotated images of one texture in nested sprites,
// 10 groups of 10 subgroups of 20 images, added to parent. Returns the images.
inline std::vector<std::shared_ptr<Image>> addNestedImages(DisplayObjectContainer& parent,
                                                           const std::shared_ptr<Texture>& texture) {
    std::vector<std::shared_ptr<Image>> images;
    for (int g = 0; g < 10; ++g) {
        auto group = std::make_shared<Sprite>();
        group->setX(60 + g * 130);
        group->setScaleX(0.9);
        parent.addChild(group);
        for (int s = 0; s < 10; ++s) {
            auto sub = std::make_shared<Sprite>();
            sub->setY(60 + s * 100);
            sub->setRotation(0.05 * s);
            sub->setAlpha(0.9);
            group->addChild(sub);
            for (int i = 0; i < 20; ++i) {
                auto image = std::make_shared<Image>(texture);
                image->setX(i * 5);
                image->setRotation(0.1 * i);
                image->setColor(0xFF8040 + i);
                image->alignPivot();
                sub->addChild(image);
                images.push_back(image);
            }
        }
    }
    return images;
}
