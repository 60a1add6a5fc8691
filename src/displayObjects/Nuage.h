#pragma once
#include <memory>

#include "platform/display/Image.h"

// A cloud of the swamp; it sways from side to side from its own phase.
class Nuage : public Image {
public:
    explicit Nuage(std::shared_ptr<Texture> texture);

    double sinusDebut = 0;  // phase of the sway, in ticks, in [0, 100)
};
