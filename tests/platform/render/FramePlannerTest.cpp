#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/FramePlanner.h"

namespace {

constexpr int kSide = 100;

FramePlanner::Setting window() {
    FramePlanner::Setting setting;
    setting.background = 0x102030;
    setting.stageColor = 0x102030;
    setting.windowWidth = setting.windowHeight = kSide;
    setting.viewPort = SDL_FRect{0, 0, kSide, kSide};
    setting.clip = SDL_Rect{0, 0, kSide, kSide};
    return setting;
}

// An upright quad over [left, right) x [top, bottom); opaque ones hide what lies under them.
WindowQuad quad(float left, float top, float right, float bottom, bool opaque = false) {
    WindowQuad q;
    const float xs[4] = {left, right, left, right}, ys[4] = {top, top, bottom, bottom};
    for (int i = 0; i < 4; ++i)
        q.corners[i] = SDL_Vertex{{xs[i], ys[i]}, {255, 255, 255, 255}, {0, 0}};
    q.opaque = opaque;
    if (opaque) {
        q.coverLeft = left;
        q.coverTop = top;
        q.coverRight = right;
        q.coverBottom = bottom;
    }
    return q;
}

FramePlanner::Plan planFrame(FramePlanner& planner, const std::vector<WindowQuad>& quads,
                             const FramePlanner::Setting& setting = window()) {
    planner.begin(setting);
    for (const WindowQuad& q : quads)
        planner.add(q);
    planner.endStage();
    return planner.plan();
}

}  // namespace

// Only a frame the same as the one the window shows is left undrawn.
TEST(FramePlannerTest, AFrameIsUnchangedOnlyWhenQuadsSettingAndWindowAreTheSame) {
    FramePlanner planner;
    const std::vector<WindowQuad> still = {quad(0, 0, 50, 50), quad(10, 10, 20, 20)};
    planFrame(planner, still);
    EXPECT_FALSE(planner.unchanged());  // nothing shown yet
    planner.shown();
    planFrame(planner, still);
    EXPECT_TRUE(planner.unchanged());

    std::vector<WindowQuad> moved = still;
    moved[1].corners[3].position.x += 0.25f;
    planFrame(planner, moved);
    EXPECT_FALSE(planner.unchanged());
    std::vector<WindowQuad> faded = still;
    faded[0].corners[0].color.a = 254;
    planFrame(planner, faded);
    EXPECT_FALSE(planner.unchanged());
    std::vector<WindowQuad> otherPicture = still;
    otherPicture[0].picture = 7;  // the same SDL texture handed to another picture
    planFrame(planner, otherPicture);
    EXPECT_FALSE(planner.unchanged());
    planFrame(planner, {still[0]});
    EXPECT_FALSE(planner.unchanged());
    FramePlanner::Setting resized = window();
    resized.windowWidth = 120;
    planFrame(planner, still, resized);
    EXPECT_FALSE(planner.unchanged());

    planFrame(planner, still);
    EXPECT_TRUE(planner.unchanged());
    planner.invalidate();  // exposed
    EXPECT_FALSE(planner.unchanged());
}

// A quad is left out when later opaque quads of the frame hide all of it, alone or together,
// or when it lies outside the clip; never for what lies above it, nor for a cover with a gap.
TEST(FramePlannerTest, QuadsWhollyUnderLaterOpaqueOnesAreLeftOut) {
    struct Case {
        const char* what;
        std::vector<WindowQuad> quads;
        std::vector<bool> drawn;
    };
    const Case cases[] = {
        {"under one", {quad(10, 10, 40, 40), quad(0, 0, 50, 50, true)}, {false, true}},
        {"above one", {quad(0, 0, 50, 50, true), quad(10, 10, 40, 40)}, {true, true}},
        {"sticking out", {quad(10, 10, 60, 40), quad(0, 0, 50, 50, true)}, {true, true}},
        {"under a translucent one", {quad(10, 10, 40, 40), quad(0, 0, 50, 50)}, {true, true}},
        {"under two halves", {quad(10, 10, 90, 40), quad(0, 0, 50, 50, true), quad(50, 0, 100, 50, true)},
         {false, true, true}},
        {"under two with a gap", {quad(10, 10, 90, 40), quad(0, 0, 50, 50, true), quad(51, 0, 100, 50, true)},
         {true, true, true}},
        {"under a covered cover", {quad(10, 10, 40, 40), quad(0, 0, 50, 50, true), quad(0, 0, 60, 60, true)},
         {false, false, true}},
        {"outside the clip", {quad(100, 0, 140, 40), quad(-30, -30, 0, 10)}, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FramePlanner planner;
        EXPECT_EQ(planFrame(planner, c.quads).drawn, c.drawn);
    }
}

// The first quads that stayed the same over three frames go into the cache, which is used as
// long as the frame starts with them, made again once a quad in it changed and the frame's
// start stood still again, and left alone when what stands still is too small to pay.
TEST(FramePlannerTest, TheStillStartOfTheFrameIsCachedAndMadeAgainWhenItChanges) {
    FramePlanner planner;
    const WindowQuad page = quad(0, 0, 100, 100, true), picture = quad(20, 20, 80, 80);
    auto walker = [](float x) { return quad(x, 50, x + 10, 60); };
    auto frame = [&](const std::vector<WindowQuad>& quads) {
        const FramePlanner::Plan plan = planFrame(planner, quads);
        planner.shown();
        return plan;
    };
    EXPECT_EQ(frame({page, picture, walker(0)}).cached, 0u);
    EXPECT_EQ(frame({page, picture, walker(1)}).cached, 0u);  // still for one frame only
    FramePlanner::Plan plan = frame({page, picture, walker(2)});
    EXPECT_EQ(plan.cached, 2u);
    EXPECT_TRUE(plan.rebuild);
    EXPECT_EQ(plan.drawn, (std::vector<bool>{true, true, true}));
    plan = frame({page, picture, walker(3)});
    EXPECT_EQ(plan.cached, 2u);
    EXPECT_FALSE(plan.rebuild);
    EXPECT_EQ(plan.drawn, (std::vector<bool>{false, false, true}));

    // The picture changes once: drawn whole until its new look has stood still.
    WindowQuad newPicture = picture;
    newPicture.corners[0].color.r = 0;
    EXPECT_EQ(frame({page, newPicture, walker(4)}).cached, 0u);
    EXPECT_EQ(frame({page, newPicture, walker(5)}).cached, 0u);
    plan = frame({page, newPicture, walker(6)});
    EXPECT_EQ(plan.cached, 2u);
    EXPECT_TRUE(plan.rebuild);

    // A window's worth of still quads at least, or no cache.
    FramePlanner small;
    for (int i = 0; i < 4; ++i) {
        small.begin(window());
        small.add(picture);
        small.add(walker(static_cast<float>(i)));
        small.endStage();
        EXPECT_EQ(small.plan().cached, 0u);
    }
}

// The cache is read whole the first time; later only where it differs from the new still start,
// in whole pixels. When it holds the new start's first quads, the window starts from it.
TEST(FramePlannerTest, AChangedCacheIsReadAgainOnlyWhereItDiffers) {
    const WindowQuad page = quad(0, 0, 100, 100, true), picture = quad(20, 20, 80, 80), newPicture = quad(30, 25, 70, 85);
    auto walker = [](float x) { return quad(x, 50.5f, x + 10, 60.2f); };
    std::vector<std::vector<WindowQuad>> frames;
    for (int i = 0; i < 3; ++i)
        frames.push_back({page, picture, walker(0), walker(30)});
    for (int i = 0; i < 3; ++i)  // the last walker moves on, then stops
        frames.push_back({page, picture, walker(0), walker(33.0f + i)});
    for (int i = 0; i < 3; ++i)
        frames.push_back({page, picture, walker(0), walker(41.3f)});
    for (int i = 0; i < 3; ++i)
        frames.push_back({page, newPicture, walker(0), walker(41.3f)});

    struct Rebuild {
        std::size_t cached, fromCache;
        int x, y, w, h;  // read into the cache
        bool operator==(const Rebuild&) const = default;
    };
    const std::vector<Rebuild> expected = {
        {4, 0, 0, 0, 100, 100},   // first: the whole window
        {3, 0, 30, 50, 10, 11},   // without the walker that left: where it stood
        {4, 3, 41, 50, 11, 11},   // with it again: from the cache, where it stopped
        {4, 0, 0, 20, 80, 65},    // a new picture: both pictures' place and the walkers on them
    };
    FramePlanner planner;
    std::vector<Rebuild> rebuilds;
    for (const auto& quads : frames) {
        const FramePlanner::Plan plan = planFrame(planner, quads);
        planner.shown();
        if (plan.rebuild)
            rebuilds.push_back({plan.cached, plan.fromCache, plan.keep.x, plan.keep.y, plan.keep.w, plan.keep.h});
    }
    ASSERT_EQ(rebuilds.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(rebuilds[i] == expected[i]) << i << ": " << rebuilds[i].cached << " from " << rebuilds[i].fromCache
                                                << " at " << rebuilds[i].x << "," << rebuilds[i].y << " "
                                                << rebuilds[i].w << "x" << rebuilds[i].h;
}

// What follows the stage (the overlay) never goes into the cache, and a lost window drops it.
TEST(FramePlannerTest, TheOverlayStaysOutOfTheCacheAndALostWindowDropsIt) {
    FramePlanner planner;
    const WindowQuad page = quad(0, 0, 100, 100, true), picture = quad(20, 20, 80, 80), badge = quad(0, 0, 120, 70);
    FramePlanner::Plan plan;
    for (int i = 0; i < 4; ++i) {
        planner.begin(window());
        planner.add(page);
        planner.add(picture);
        planner.endStage();
        planner.add(badge);
        plan = planner.plan();
    }
    EXPECT_EQ(plan.cached, 2u);
    EXPECT_FALSE(plan.rebuild);
    EXPECT_EQ(plan.drawn, (std::vector<bool>{false, false, true}));
    planner.invalidate();
    plan = planner.plan();
    EXPECT_EQ(plan.cached, 2u);
    EXPECT_TRUE(plan.rebuild);
}
