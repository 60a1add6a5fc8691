#include "displayObjects/Fee.h"

#include <cmath>
#include <numbers>

#include "platform/display/Image.h"

namespace {
// Where the two wings hang, by variant.
constexpr double kAile1[4][2] = {{0, -17}, {0, -40}, {-5, -17}, {0, -10}};
constexpr double kAile2[4][2] = {{25, -17}, {20, -40}, {30, -17}, {25, -10}};
}  // namespace

Fee::Fee(int id) : _id(variante(id)) {}

void Fee::setup() {
    Opposant::setup();
    const int v = _id - 1;
    const bool premiere = _id % 2 == 1;  // variants 1 and 3 share the first bust and legs

    const std::string aile = nom("fee0", _id) + "_aile";
    auto aile1 = partie(aile);
    aile1->setPivotX(aile1->width());
    aile1->setX(kAile1[v][0]);
    aile1->setY(kAile1[v][1]);
    addChild(aile1);
    auto aile2 = partie(aile);
    aile2->setScaleX(-1);
    aile2->setPivotX(aile2->width());
    aile2->setX(kAile2[v][0]);
    aile2->setY(kAile2[v][1]);
    addChild(aile2);

    addChild(partie(premiere ? "fee01_buste" : "fee02_buste"));

    auto jambes = partie(premiere ? "fee01_jambes" : "fee02_jambes");
    jambes->setPivotX(premiere ? jambes->width() / 3 : jambes->width() * 0.5);
    jambes->setX(premiere ? 8 : 11);
    jambes->setY(43);
    addChild(jambes);
}

void Fee::update(int heroX) {
    const double c = std::cos(ticks / 10.0);
    setY(y() + c * 0.5);
    getChildAt(-1)->setRotation((1 - c) / 20 - std::numbers::pi / 6);
    getChildAt(0)->setScaleX(1 - (c + 1) * 0.125);
    getChildAt(1)->setScaleX((c + 1) * 0.125 - 1);
    Opposant::update(heroX);
}
