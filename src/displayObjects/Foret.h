#pragma once
#include <cstdint>

#include "displayObjects/Decor.h"

// The fairy's forest: two rows of tinted trees, green for variants 1 and 3, autumn for 2 and 4.
class Foret : public Decor {
public:
    explicit Foret(int variante);

private:
    void rangee(bool gauche, const std::uint32_t (&palette)[3]);
};
