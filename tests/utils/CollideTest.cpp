#include <gtest/gtest.h>

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "utils/Collide.h"

TEST(Collide, UsesStageBoundsAndTheObjectsOwnVisibility) {
    auto stage = std::make_shared<Stage>(1400, 1080);
    auto parent = std::make_shared<Sprite>();
    stage->addChild(parent);
    auto a = std::make_shared<Quad>(100, 100);
    auto b = std::make_shared<Quad>(100, 100);
    auto otherParent = std::make_shared<Sprite>();
    stage->addChild(otherParent);
    parent->addChild(a);
    otherParent->addChild(b);

    b->setX(100);  // edges only touch
    EXPECT_FALSE(Collide::collide(*a, *b));
    b->setX(99);
    EXPECT_TRUE(Collide::collide(*a, *b));

    a->setAlpha(0);  // transparent still counts
    EXPECT_TRUE(Collide::collide(*a, *b));
    parent->setVisible(false);  // only the objects' own flags count
    otherParent->setVisible(false);
    EXPECT_TRUE(Collide::collide(*a, *b));
    b->setVisible(false);
    EXPECT_FALSE(Collide::collide(*a, *b));
    b->setVisible(true);

    // Tested where drawn: scaling b's parent brings it over a.
    b->setX(150);
    EXPECT_FALSE(Collide::collide(*a, *b));
    otherParent->setScaleX(0.5);
    EXPECT_TRUE(Collide::collide(*a, *b));

    // A box without width (an empty line of text) overlaps what it passes through, not what
    // it only touches; a box without width or height is no box.
    auto flat = std::make_shared<Quad>(0, 100);
    parent->addChild(flat);
    EXPECT_FALSE(Collide::collide(*a, *flat));
    for (double x : {50.0, 99.0}) {
        flat->setX(x);
        flat->setY(-90);
        EXPECT_TRUE(Collide::collide(*a, *flat)) << x;
        EXPECT_TRUE(Collide::collide(*flat, *a)) << x;
    }
    flat->setY(-100);
    EXPECT_FALSE(Collide::collide(*a, *flat));
    flat->setY(0);
    flat->setX(100);
    EXPECT_FALSE(Collide::collide(*a, *flat));
    auto other = std::make_shared<Quad>(0, 100);
    parent->addChild(other);
    other->setX(100);
    EXPECT_FALSE(Collide::collide(*flat, *other));
    auto point = std::make_shared<Sprite>();
    parent->addChild(point);
    point->setX(50);
    point->setY(50);
    EXPECT_FALSE(Collide::collide(*a, *point));
}
