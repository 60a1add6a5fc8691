/*
 * Builds and animates a fairy opponent in one of four variants. setup adds the wings, bust and
 * legs as children, placed by variant. update throws if setup has not run, drives every moving
 * part from one cosine of ticks, then hands over to Opposant::update.
 */
#include "displayObjects/Fee.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "platform/display/Image.h"
#include "shell/Interface.h"

namespace {
// Where the two wings hang, by variant.
constexpr double kAile1[4][2] = {{0, -17}, {0, -40}, {-5, -17}, {0, -10}};
constexpr double kAile2[4][2] = {{25, -17}, {20, -40}, {30, -17}, {25, -10}};
}  // namespace

Fee::Fee(int id) : _id(variante(id)) {}

void Fee::setup() {
    Opposant::setup();
    // v is the row of the wing tables: variants 1 to 4 read rows 0 to 3.
    const int v = _id - 1;
    const bool premiere = _id % 2 == 1;  // variants 1 and 3 share the first bust and legs

    const std::string aile = nom("fee0", _id) + "_aile";
    mAile1 = Interface::image(aile);
    mAile1->setPivotX(mAile1->width());
    mAile1->setX(kAile1[v][0]);
    mAile1->setY(kAile1[v][1]);
    addChild(mAile1);
    mAile2 = Interface::image(aile);
    mAile2->setScaleX(-1);
    mAile2->setPivotX(mAile2->width());
    mAile2->setX(kAile2[v][0]);
    mAile2->setY(kAile2[v][1]);
    addChild(mAile2);

    addChild(Interface::image(premiere ? "fee01_buste" : "fee02_buste"));

    mJambes = Interface::image(premiere ? "fee01_jambes" : "fee02_jambes");
    mJambes->setPivotX(premiere ? mJambes->width() / 3 : mJambes->width() * 0.5);
    mJambes->setX(premiere ? 8 : 11);
    mJambes->setY(43);
    addChild(mJambes);
}

void Fee::update(int heroX) {
    if (!mJambes) throw std::logic_error("Fee::update before setup");
    // c runs from -1 to 1 and back over about 63 ticks. At c 1, wing 1 narrows to scale 0.75 and
    // wing 2 to -0.75, its mirror; at c -1 both are at full width.
    const double c = std::cos(ticks / 10.0);
    setY(y() + c * 0.5);
    mJambes->setRotation((1 - c) / 20 - std::numbers::pi / 6);
    mAile1->setScaleX(1 - (c + 1) * 0.125);
    mAile2->setScaleX((c + 1) * 0.125 - 1);
    Opposant::update(heroX);
}
