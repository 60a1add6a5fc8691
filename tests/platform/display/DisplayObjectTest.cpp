/*
 * Exercises the display tree: bounds and points carried between coordinate spaces, size setters,
 * child-list editing, disposal, rendering into a RecordingSink and hit testing. Most tests build a
 * small tree of Stage, Sprite, Quad and Image objects, change one property and check the results
 * against values traced by hand. Bounds and points pass through each parent's position, scale and
 * rotation, so a child's result depends on every ancestor. Each drawn Quad or Image reaches the
 * sink as one quad, with its alpha multiplied by the alpha of each ancestor.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <stdexcept>

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "harness/RecordingSink.h"
#include "platform/textures/Texture.h"

namespace {
// Compares within 1e-9 rather than exactly, because a quarter turn in floating point leaves
// cos(pi/2) slightly off zero.
void expectRect(const Rectangle& r, double x, double y, double w, double h) {
    EXPECT_NEAR(r.x, x, 1e-9);
    EXPECT_NEAR(r.y, y, 1e-9);
    EXPECT_NEAR(r.width, w, 1e-9);
    EXPECT_NEAR(r.height, h, 1e-9);
}

// outer (at 100,50, scale 2) > inner (at 10,0, rotated a quarter turn) > quad 10x20 mirrored.
struct Nested {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(1400, 1080);
    std::shared_ptr<Sprite> outer = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> inner = std::make_shared<Sprite>();
    std::shared_ptr<Quad> quad = std::make_shared<Quad>(10, 20, 0xFF0000);
    Nested() {
        outer->setX(100);
        outer->setY(50);
        outer->setScaleX(2);
        outer->setScaleY(2);
        inner->setX(10);
        inner->setRotation(std::numbers::pi / 2);
        // A negative scale mirrors the quad about its own left edge, so its local 0..10 spans
        // -10..0 in inner.
        quad->setScaleX(-1);
        stage->addChild(outer);
        outer->addChild(inner);
        inner->addChild(quad);
    }
};
}  // namespace

TEST(DisplayObjectTest, BoundsOfARotatedMirroredChildThroughTwoParents) {
    Nested n;
    // Traced: mirrored x -10..0, y 0..20; the quarter turn maps (x, y) to (-y, x), giving x
    // -20..0, y -10..0; inner's offset gives -10..10, -10..0; outer's scale 2 and offset give
    // 80..120, 30..50.
    expectRect(n.quad->getBounds(n.stage.get()), 80, 30, 40, 20);
    expectRect(n.quad->getBounds(n.outer.get()), -10, -10, 20, 10);
    expectRect(n.quad->getBounds(n.inner.get()), -10, 0, 10, 20);
    // A null target space gives the bounds in the quad's own coordinates, before its mirroring.
    expectRect(n.quad->getBounds(nullptr), 0, 0, 10, 20);
    expectRect(n.outer->getBounds(n.stage.get()), 80, 30, 40, 20);

    // A space that is not an ancestor: a sibling of outer placed at (100, 50).
    auto sibling = std::make_shared<Sprite>();
    sibling->setX(100);
    sibling->setY(50);
    n.stage->addChild(sibling);
    // Bounds in a space that is not an ancestor go through the shared stage space: (80, 30) less
    // the sibling's (100, 50) is (-20, -20).
    expectRect(n.quad->getBounds(sibling.get()), -20, -20, 40, 20);

    Point global = n.quad->localToGlobal(Point(10, 20));  // (-10,20) -> (-20,-10) -> (-10,-10) -> (80,30)
    EXPECT_NEAR(global.x, 80, 1e-9);
    EXPECT_NEAR(global.y, 30, 1e-9);
    Point local = n.quad->globalToLocal(Point(80, 30));
    EXPECT_NEAR(local.x, 10, 1e-9);
    EXPECT_NEAR(local.y, 20, 1e-9);
}

TEST(DisplayObjectTest, SizeSettersScaleAndKeepMirroring) {
    Nested n;
    EXPECT_NEAR(n.quad->width(), 10, 1e-9);
    n.quad->setWidth(30);
    // setWidth keeps the sign of the scale: 30 over the unscaled width 10 is 3, and the mirroring
    // makes it -3.
    EXPECT_NEAR(n.quad->scaleX(), -3, 1e-9);
    EXPECT_NEAR(n.quad->width(), 30, 1e-9);
    n.quad->setScaleY(0);
    // With scaleY at zero the shown height is zero, so the new scale comes from the unscaled
    // height: 40 / 20 = 2.
    n.quad->setHeight(40);
    EXPECT_NEAR(n.quad->scaleY(), 2, 1e-9);
}

TEST(DisplayObjectTest, AlphaIsClampedAndAlignPivotCentresOwnBounds) {
    Quad q(10, 10);
    for (auto [in, out] : {std::pair{-0.5, 0.0}, {1.5, 1.0}, {0.25, 0.25}}) {
        q.setAlpha(in);
        EXPECT_EQ(q.alpha(), out);
    }
    Sprite s;
    auto a = std::make_shared<Quad>(10, 10);
    auto b = std::make_shared<Quad>(10, 10);
    a->setX(-20);
    b->setX(30);
    b->setY(20);
    s.addChild(a);
    s.addChild(b);
    s.alignPivot();  // bounds (-20, 0) to (40, 30)
    // The pivot is the centre of the children's bounds: -20 + 60 / 2 = 10 across, 0 + 30 / 2 = 15
    // down.
    EXPECT_EQ(s.pivotX(), 10);
    EXPECT_EQ(s.pivotY(), 15);
}

TEST(DisplayObjectContainerTest, ChildListOperations) {
    auto s = std::make_shared<Sprite>();
    std::vector<std::shared_ptr<Quad>> q;
    for (int i = 0; i < 4; ++i) {
        q.push_back(std::make_shared<Quad>(1, 1));
        q.back()->setName("q" + std::to_string(i));
        s->addChild(q.back());
    }
    // Negative indices count from the end, so with four children -1 is the last and -4 the first;
    // 4 and -5 fall outside and throw.
    EXPECT_EQ(s->getChildAt(-1), q[3]);
    EXPECT_EQ(s->getChildAt(-4), q[0]);
    EXPECT_THROW(s->getChildAt(4), std::out_of_range);
    EXPECT_THROW(s->getChildAt(-5), std::out_of_range);
    EXPECT_EQ(s->getChildByName("q2"), q[2]);
    EXPECT_EQ(s->getChildByName("none"), nullptr);

    s->setChildIndex(q[0].get(), 3);  // q1 q2 q3 q0
    EXPECT_EQ(s->getChildIndex(q[0].get()), 3);
    s->addChild(q[1]);  // already here: moves to the end -> q2 q3 q0 q1
    EXPECT_EQ(s->getChildAt(-1), q[1]);
    EXPECT_EQ(s->numChildren(), 4);

    auto other = std::make_shared<Sprite>();
    other->addChild(q[2]);  // leaves s first
    EXPECT_EQ(q[2]->parent(), other.get());
    EXPECT_EQ(s->numChildren(), 3);
    EXPECT_FALSE(s->contains(q[2].get()));

    s->addChild(other);
    EXPECT_TRUE(s->contains(q[2].get()));
    // Each of these adds an object to itself or to its own descendant, which would make a cycle in
    // the tree, so both throw.
    EXPECT_THROW(other->addChild(s), std::invalid_argument);
    EXPECT_THROW(s->addChild(s), std::invalid_argument);

    // The end index is included; an end past the last child means the last child.
    s->removeChildren(1, 2);  // q3 q0 q1 other -> q3 other
    ASSERT_EQ(s->numChildren(), 2);
    EXPECT_EQ(s->getChildAt(1), other);
    EXPECT_EQ(q[0]->parent(), nullptr);
    // The third argument disposes each removed child, and disposing other also reaches q2 inside
    // it; q0, removed earlier without it, keeps running.
    s->removeChildren(0, 10, true);
    EXPECT_EQ(s->numChildren(), 0);
    EXPECT_TRUE(other->isDisposed());
    EXPECT_TRUE(q[2]->isDisposed());  // disposed with its container
    EXPECT_FALSE(q[0]->isDisposed());
}

// Its own part of dispose runs once, whether dispose comes again later or from inside itself
// (a child whose dispose disposes its parent again).
TEST(DisplayObjectContainerTest, DisposeRunsItsWorkOnce) {
    struct Counted : Sprite {
        int disposals = 0;
        std::shared_ptr<DisplayObject> alsoDispose;
        void onDispose() override {
            ++disposals;
            if (alsoDispose) alsoDispose->dispose();
            Sprite::onDispose();
        }
    };
    auto parent = std::make_shared<Counted>();
    auto child = std::make_shared<Counted>();
    child->alsoDispose = parent;
    parent->addChild(child);
    // parent disposes child, whose onDispose calls parent->dispose() while the parent's own
    // disposal is still running; the later calls on both are repeats.
    parent->dispose();
    parent->dispose();
    child->dispose();
    EXPECT_EQ(parent->disposals, 1);
    EXPECT_EQ(child->disposals, 1);
    EXPECT_TRUE(parent->isDisposed());
    EXPECT_TRUE(child->isDisposed());
    // Drops the child's shared_ptr to the parent, which could otherwise keep the two alive in a
    // cycle if the parent still holds the child.
    child->alsoDispose = nullptr;
}

TEST(DisplayObjectContainerTest, ParentLinkIsClearedWhenTheParentGoes) {
    auto child = std::make_shared<Quad>(1, 1);
    {
        auto parent = std::make_shared<Sprite>();
        parent->addChild(child);
    }
    // The last shared_ptr to the parent goes at the block's end, and the child's parent() then
    // reads null.
    EXPECT_EQ(child->parent(), nullptr);
}

TEST(DisplayObjectContainerTest, SortChildrenIsStable) {
    // Compared by whole units the way the game's depth sort does: equal keys keep their order.
    Sprite s;
    const double ys[] = {2.0, 1.0, 2.5, 1.2, 0.0, 2.0, 0.9, 1.0};
    for (std::size_t i = 0; i < std::size(ys); ++i) {
        auto q = std::make_shared<Quad>(1, 1);
        q->setY(ys[i]);
        q->setName(std::to_string(i));
        s.addChild(q);
    }
    s.sortChildren([](DisplayObject& a, DisplayObject& b) { return static_cast<int>(a.y()) - static_cast<int>(b.y()); });
    std::string order;
    for (const auto& c : s.children()) order += c->name();
    // Truncated keys by index are 2,1,2,1,0,2,0,1; a stable sort groups them as 4 6, then 1 3 7,
    // then 0 2 5.
    EXPECT_EQ(order, "46137025");
}

TEST(ImageTest, TakesItsSizeFromTheTextureAndRefusesNone) {
    Image image(Texture::empty(10, 20));
    EXPECT_EQ(image.width(), 10);
    EXPECT_EQ(image.height(), 20);
    // The check comes before the size is read, whatever order the compiler picks.
    EXPECT_THROW(Image(nullptr), std::invalid_argument);
}

TEST(ImageTest, SetTextureKeepsSizeAndPivot) {
    Image image(Texture::empty(10, 20));
    image.setWidth(15);
    image.alignPivot();
    // The shown size 15 by 20 and the pivot (5, 10), the centre of the old 10 by 20 texture, stay
    // as they were instead of following the 64 by 48 texture.
    image.setTexture(Texture::empty(64, 48));
    EXPECT_NEAR(image.width(), 15, 1e-9);
    EXPECT_NEAR(image.height(), 20, 1e-9);
    EXPECT_EQ(image.pivotX(), 5);
    EXPECT_EQ(image.pivotY(), 10);
    EXPECT_THROW(image.setTexture(nullptr), std::invalid_argument);
}

TEST(RenderTest, AlphaMultipliesDownAndHiddenObjectsDrawNothing) {
    auto root = std::make_shared<Sprite>();
    auto group = std::make_shared<Sprite>();
    group->setAlpha(0.5);
    group->setX(100);
    root->addChild(group);
    auto tinted = std::make_shared<Quad>(10, 10, 0x336699);
    tinted->setAlpha(0.5);
    group->addChild(tinted);
    auto hidden = std::make_shared<Quad>(10, 10);
    hidden->setVisible(false);
    group->addChild(hidden);
    auto clear = std::make_shared<Quad>(10, 10);
    clear->setAlpha(0);
    group->addChild(clear);

    RecordingSink sink;
    root->render(sink, Matrix(), 1.0f);
    // hidden is skipped for setVisible(false) and clear for alpha 0, so only tinted is drawn, at
    // group's 0.5 times its own 0.5.
    ASSERT_EQ(sink.quads.size(), 1u);
    EXPECT_FLOAT_EQ(sink.quads[0].alpha, 0.25f);
    EXPECT_EQ(sink.quads[0].color, 0x336699u);
    EXPECT_EQ(sink.quads[0].texture, nullptr);
    // corners[3] is the bottom-right corner (10, 10), moved by group's x of 100.
    EXPECT_FLOAT_EQ(sink.quads[0].corners[3].x, 110);
    EXPECT_FLOAT_EQ(sink.quads[0].corners[3].y, 10);
}

TEST(RenderTest, ImageSendsItsRegionOfTheRootTexture) {
    auto sheet = Texture::empty(200, 100);
    auto region = Texture::fromTexture(sheet, Rectangle(50, 25, 100, 50));
    auto image = std::make_shared<Image>(region);
    image->setColor(0x80FF80);
    image->setRotation(std::numbers::pi / 2);
    RecordingSink sink;
    image->render(sink, Matrix(1, 0, 0, 1, 300, 0), 1.0f);
    ASSERT_EQ(sink.quads.size(), 1u);
    const auto& q = sink.quads[0];
    EXPECT_EQ(q.texture, region.get());  // what is known of its pixels goes with it
    EXPECT_EQ(&q.texture->root(), sheet.get());
    EXPECT_EQ(q.color, 0x80FF80u);
    // Top-left, top-right, bottom-left, bottom-right of the picture.
    const float expected[4][4] = {{300, 0, 0.25f, 0.25f}, {300, 100, 0.75f, 0.25f}, {250, 0, 0.25f, 0.75f}, {250, 100, 0.75f, 0.75f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(q.corners[i].x, expected[i][0], 1e-4) << i;
        EXPECT_NEAR(q.corners[i].y, expected[i][1], 1e-4) << i;
        EXPECT_FLOAT_EQ(q.corners[i].u, expected[i][2]) << i;
        EXPECT_FLOAT_EQ(q.corners[i].v, expected[i][3]) << i;
    }
}

TEST(HitTestTest, TransparentObjectsTakeTouchesButHiddenAndUntouchableOnesDoNot) {
    Stage stage(100, 100);
    auto veil = std::make_shared<Quad>(50, 50);
    veil->setAlpha(0);
    stage.addChild(veil);
    auto hidden = std::make_shared<Quad>(50, 50);
    hidden->setVisible(false);
    stage.addChild(hidden);
    auto untouchable = std::make_shared<Quad>(50, 50);
    untouchable->setTouchable(false);
    stage.addChild(untouchable);
    auto group = std::make_shared<Sprite>();
    auto inGroup = std::make_shared<Quad>(10, 10);
    group->addChild(inGroup);
    group->setX(60);
    group->setScaleX(0.5);
    stage.addChild(group);

    // Alpha 0 still takes touches, while hidden and untouchable also cover this point but are
    // passed over.
    EXPECT_EQ(stage.hitTest(Point(10, 10)), veil.get());
    // The group's scale makes inGroup 5 wide from x 60, so (64, 5) is local (8, 5), inside the 10
    // by 10 quad.
    EXPECT_EQ(stage.hitTest(Point(64, 5)), inGroup.get());
    EXPECT_EQ(stage.hitTest(Point(66, 5)), &stage);  // past the scaled quad: nothing but the stage
    // Outside the 100 by 100 stage nothing is hit, not even the stage.
    EXPECT_EQ(stage.hitTest(Point(150, 5)), nullptr);
    group->setTouchable(false);
    // An untouchable container keeps all of its children out of hit tests.
    EXPECT_EQ(stage.hitTest(Point(64, 5)), &stage);
    group->setTouchable(true);
    group->setScaleX(0);  // folded flat: no area left
    EXPECT_EQ(stage.hitTest(Point(60, 5)), &stage);
}
