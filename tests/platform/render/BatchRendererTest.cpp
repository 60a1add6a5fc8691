#include <cmath>
#include <numbers>

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "harness/CountingSink.h"
#include "platform/render/BatchRenderer.h"
#include "platform/render/GpuTexture.h"
#include "harness/RecordingSink.h"
#include "harness/RenderFixture.h"
#include "platform/render/ViewMapping.h"

namespace {

// A 40 x 20 picture: its left half white, its right half black.
std::shared_ptr<Texture> halfWhiteTexture() {
    std::vector<std::uint8_t> px(40 * 20 * 4, 255);
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 40; ++x)
            for (int c = 0; c < 3; ++c)
                px[(y * 40 + x) * 4 + c] = 0;
    return Texture::fromPixels(40, 20, std::move(px));
}

class BatchRendererTest : public RenderFixture {};

// An engine whose renderer the test can see.
class KeptRendererTest : public RenderFixture {
protected:
    void SetUp() override {
        StageEngine::setSinkMaker([this](SDL_Window* window) {
            auto renderer = std::make_unique<BatchRenderer>(window);
            mRenderer = renderer.get();
            return renderer;
        });
    }
    void TearDown() override {
        closeEngine();
        StageEngine::setSinkMaker(nullptr);
    }

    // The quads the tree sends, drawn one by one straight through SDL, blended: the picture
    // the renderer must give, however little of it it draws.
    Frame plainFrame() {
        RecordingSink recorded;
        mEngine->stage().render(recorded, Matrix(), 1.0f);
        SDL_Renderer* sdl = mRenderer->sdlRenderer();
        const Rectangle& v = mEngine->viewPort();
        const ViewMapping mapping(v, mEngine->stage().stageWidth(), mEngine->stage().stageHeight());
        const SDL_BlendMode blend = SDL_ComposeCustomBlendMode(
            SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
            SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        SDL_RenderSetClipRect(sdl, nullptr);
        const std::uint32_t background = mAppStage->backgroundColor(), stage = mEngine->stage().color();
        SDL_SetRenderDrawColor(sdl, background >> 16 & 0xFF, background >> 8 & 0xFF, background & 0xFF, 255);
        SDL_RenderClear(sdl);
        const SDL_Rect clip{static_cast<int>(v.x), static_cast<int>(v.y), static_cast<int>(v.width), static_cast<int>(v.height)};
        SDL_RenderSetClipRect(sdl, &clip);
        SDL_SetRenderDrawBlendMode(sdl, blend);
        SDL_SetRenderDrawColor(sdl, stage >> 16 & 0xFF, stage >> 8 & 0xFF, stage & 0xFF, 255);
        SDL_RenderFillRect(sdl, &clip);
        for (const RecordingSink::Quad& q : recorded.quads) {
            const GpuTexture* gpu = q.texture ? q.texture->root().gpu.get() : nullptr;
            const float a = std::min(q.alpha, 1.0f);
            auto part = [&](int shift) { return static_cast<Uint8>(((q.color >> shift) & 0xFF) * a + 0.5f); };
            const SDL_Color c{part(16), part(8), part(0), static_cast<Uint8>(255.0f * a + 0.5f)};
            SDL_Vertex corners[4];
            for (int i = 0; i < 4; ++i)
                corners[i] = SDL_Vertex{{mapping.windowX(q.corners[i].x), mapping.windowY(q.corners[i].y)}, c,
                                        {q.corners[i].u * (gpu ? gpu->uScale() : 1), q.corners[i].v * (gpu ? gpu->vScale() : 1)}};
            if (gpu)
                SDL_SetTextureBlendMode(gpu->sdlTexture(), blend);
            const int indices[6] = {0, 1, 2, 1, 3, 2};
            SDL_RenderGeometry(sdl, gpu ? gpu->sdlTexture() : nullptr, corners, 4, indices, 6);
        }
        SDL_RenderSetClipRect(sdl, nullptr);
        Frame f;
        f.width = f.height = 0;
        SDL_GetRendererOutputSize(sdl, &f.width, &f.height);
        f.pixels.resize(static_cast<std::size_t>(f.width) * f.height * 4);
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, f.pixels.data(), f.width * 4);
        return f;
    }

    BatchRenderer* mRenderer = nullptr;
};

// A frame the same as the one shown is neither drawn nor presented; a changed one is, and so is
// the same one once the window says its picture was lost. Reading the window back always gives
// the frame.
TEST_F(KeptRendererTest, OnlyAChangedFrameIsPresented) {
    StageEngine& engine = openEngine(100, 100, 100, 100);
    auto square = std::make_shared<Quad>(20, 20, 0xFF0000);
    engine.stage().addChild(square);
    engine.nextFrame(1.0 / 30);
    ASSERT_EQ(mRenderer->presentedFrames(), 1);
    engine.nextFrame(1.0 / 30);
    engine.nextFrame(1.0 / 30);
    EXPECT_EQ(mRenderer->presentedFrames(), 1);
    EXPECT_EQ(frame().rgb(5, 5), 0xFF0000u);

    square->setX(50);
    engine.nextFrame(1.0 / 30);
    EXPECT_EQ(mRenderer->presentedFrames(), 2);
    EXPECT_EQ(frame().rgb(55, 5), 0xFF0000u);
    engine.nextFrame(1.0 / 30);
    EXPECT_EQ(mRenderer->presentedFrames(), 2);

    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    exposed.window.windowID = SDL_GetWindowID(mWindow);
    SDL_PushEvent(&exposed);
    engine.nextFrame(1.0 / 30);
    EXPECT_EQ(mRenderer->presentedFrames(), 3);
    engine.nextFrame(1.0 / 30);
    EXPECT_EQ(mRenderer->presentedFrames(), 3);

    engine.setShowStats(true);  // the overlay is part of the frame
    engine.nextFrame(1.0 / 30);
    EXPECT_EQ(mRenderer->presentedFrames(), 4);
    SDL_FlushEvent(SDL_WINDOWEVENT);
}

// Whatever the renderer leaves out (hidden quads), draws unblended (opaque pictures, atlas
// regions included, scaled) or takes from its cache (the still start of the frame, then the
// same start redrawn after a change in it), the window's pixels are those of every quad drawn
// plainly, to the last bit.
TEST_F(KeptRendererTest, WhatItLeavesOutOrCachesChangesNoPixel) {
    StageEngine& engine = openEngine(360, 300, 700, 540, Rectangle(0, 10, 350, 270));
    engine.stage().setColor(0xF3EBDF);
    // An atlas: an opaque picture beside a transparent margin, a half-transparent one.
    std::vector<std::uint8_t> px(64 * 32 * 4, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            std::uint8_t* p = &px[(y * 64 + x) * 4];
            const bool opaquePart = x < 30, translucentPart = x >= 32;
            p[0] = static_cast<std::uint8_t>(x * 4);
            p[1] = static_cast<std::uint8_t>(y * 8);
            p[2] = 90;
            p[3] = opaquePart ? 255 : translucentPart ? 128 : 0;
        }
    auto atlas = Texture::fromPixels(64, 32, std::move(px));
    auto opaqueRegion = Texture::fromTexture(atlas, Rectangle(0, 0, 30, 32));
    auto translucentRegion = Texture::fromTexture(atlas, Rectangle(32, 0, 32, 32));
    auto paper = solidTexture(300, 400, 0xFBF4E8);

    auto addImage = [&](const std::shared_ptr<Texture>& texture, double x, double y, double scale) {
        auto image = std::make_shared<Image>(texture);
        image->setX(x);
        image->setY(y);
        image->setScaleX(scale);
        image->setScaleY(scale);
        engine.stage().addChild(image);
        return image;
    };
    addImage(solidTexture(700, 540, 0xE0D0C0), 0, 0, 1);
    addImage(translucentRegion, 100, 100, 3);  // wholly under the paper
    addImage(opaqueRegion, 80, 80, 2);         // partly under it
    addImage(paper, 90, 60, 1);
    addImage(opaqueRegion, 420, 50, 7.9);
    auto fading = addImage(translucentRegion, 400, 300, 4.1);
    auto walker = addImage(opaqueRegion, 0, 400, 1.7);
    auto veil = std::make_shared<Quad>(200, 100, 0x203040);
    veil->setAlpha(0.5);
    veil->setY(200);
    engine.stage().addChild(veil);

    // The cache is made whole at first; after the change, and as the fading picture and then the
    // walker stop, only the part around what changed is read into it again.
    int cachedFrames = 0, callsAtChange = 0;
    std::vector<std::int64_t> reads;
    for (int step = 0; step < 45; ++step) {
        SCOPED_TRACE(step);
        walker->setX(std::min(step, 25) * 13.3);
        if (step == 7)
            fading->setAlpha(0.6);  // a change in the still start
        const std::int64_t readBefore = mRenderer->cachePixelsRead();
        engine.nextFrame(1.0 / 30);
        const int calls = engine.drawCalls();
        const Frame drawn = frame();
        ASSERT_TRUE(plainFrame().pixels == drawn.pixels);
        cachedFrames += calls <= 3;  // the cache, the walker and the veil
        if (step == 7)
            callsAtChange = calls;
        if (mRenderer->cachePixelsRead() != readBefore)
            reads.push_back(mRenderer->cachePixelsRead() - readBefore);
    }
    EXPECT_GE(cachedFrames, 30);
    EXPECT_GT(callsAtChange, 3);  // drawn whole
    ASSERT_EQ(reads.size(), 4u);
    EXPECT_EQ(reads[0], 360 * 300);  // the whole window
    for (std::size_t i = 1; i < reads.size(); ++i)
        EXPECT_LT(reads[i], 360 * 300 / 4) << i;
}

// Labels over pictures: each half-transparent veil lies over its own picture, not the next. The
// pictures all go out in one call and the veils in another, and the pixels are those of the quads
// drawn one by one.
TEST_F(KeptRendererTest, QuadsThatShareNoPixelAreBatchedAcrossOthers) {
    StageEngine& engine = openEngine(300, 100, 300, 100);
    std::vector<std::uint8_t> px(32 * 32 * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = static_cast<std::uint8_t>(i % 251);
        px[i + 1] = 200;
        px[i + 2] = 40;
        px[i + 3] = static_cast<std::uint8_t>(96 + i % 128);
    }
    auto picture = Texture::fromPixels(32, 32, std::move(px));
    for (int k = 0; k < 6; ++k) {
        auto image = std::make_shared<Image>(picture);
        image->setX(40.0 * k + 3.3);
        image->setY(30);
        engine.stage().addChild(image);
        auto veil = std::make_shared<Quad>(16, 20, 0x3050A0);
        veil->setAlpha(0.5);
        veil->setX(40.0 * k + 23.3);
        veil->setY(36);
        engine.stage().addChild(veil);
    }
    engine.nextFrame(1.0 / 30);
    EXPECT_EQ(engine.drawCalls(), 2);
    EXPECT_TRUE(plainFrame().pixels == frame().pixels);
}

// Opacity is known from the pixels when a texture is made: a region and the pixels around it
// that filtering reads, the edges of the picture told apart.
TEST(TextureOpacity, IsFoundFromThePixelsAroundTheRegion) {
    using Beyond = Texture::Beyond;
    std::vector<std::uint8_t> px(8 * 8 * 4, 255);
    px[(7 * 8 + 7) * 4 + 3] = 200;  // one translucent pixel, at the bottom-right corner
    auto picture = Texture::fromPixels(8, 8, std::move(px));
    struct Case {
        Rectangle region;
        bool inside;
        Beyond left, top, right, bottom;
    };
    const Case cases[] = {
        {Rectangle(0, 0, 4, 4), true, Beyond::PictureEdge, Beyond::PictureEdge, Beyond::Opaque, Beyond::Opaque},
        {Rectangle(2, 2, 4, 4), true, Beyond::Opaque, Beyond::Opaque, Beyond::Opaque, Beyond::Opaque},
        {Rectangle(4, 4, 3, 3), true, Beyond::Opaque, Beyond::Opaque, Beyond::NotOpaque, Beyond::NotOpaque},
        {Rectangle(0, 4, 7, 4), true, Beyond::PictureEdge, Beyond::Opaque, Beyond::NotOpaque, Beyond::PictureEdge},
        {Rectangle(4, 4, 4, 4), false, Beyond::NotOpaque, Beyond::NotOpaque, Beyond::NotOpaque, Beyond::NotOpaque},
    };
    for (const Case& c : cases) {
        const Texture::Opacity o = Texture::fromTexture(picture, c.region)->opacity();
        SCOPED_TRACE(c.region.x * 10 + c.region.y);
        EXPECT_EQ(o.inside, c.inside);
        if (!c.inside)
            continue;
        EXPECT_EQ(o.left, c.left);
        EXPECT_EQ(o.top, c.top);
        EXPECT_EQ(o.right, c.right);
        EXPECT_EQ(o.bottom, c.bottom);
    }
    EXPECT_FALSE(picture->opacity().inside);
    EXPECT_TRUE(solidTexture(5, 5)->opacity().inside);
    EXPECT_FALSE(Texture::empty(5, 5)->opacity().inside);
}

TEST_F(BatchRendererTest, TintedRotatedMirroredImageLandsWhereItsBoundsSay) {
    StageEngine& engine = openEngine(400, 300, 400, 300);
    auto sprite = std::make_shared<Sprite>();
    sprite->setScaleX(2);
    sprite->setScaleY(2);
    sprite->setX(120);
    sprite->setY(150);
    auto image = std::make_shared<Image>(halfWhiteTexture());
    image->setColor(0x00FF00);
    image->setRotation(std::numbers::pi / 2);
    image->setScaleX(-1);
    image->setX(30);
    image->setY(10);
    sprite->addChild(image);
    engine.stage().addChild(sprite);

    const Rectangle bounds = image->getBounds(&engine.stage());
    ASSERT_NEAR(bounds.width, 40, 1e-9);  // 20 high, turned and doubled
    ASSERT_NEAR(bounds.height, 80, 1e-9);
    ASSERT_TRUE(bounds.x > 10 && bounds.y > 10 && bounds.right() < 390 && bounds.bottom() < 290);
    const Frame f = frame();
    // Inside, two pixels in from every edge: the tint on the white half, black on the other.
    const Point whiteHalf = image->localToGlobal(Point(10, 10));
    const Point blackHalf = image->localToGlobal(Point(30, 10));
    EXPECT_EQ(f.rgb(static_cast<int>(whiteHalf.x), static_cast<int>(whiteHalf.y)), 0x00FF00u);
    EXPECT_EQ(f.rgb(static_cast<int>(blackHalf.x), static_cast<int>(blackHalf.y)), 0x000000u);
    const int left = static_cast<int>(bounds.x), top = static_cast<int>(bounds.y);
    const int right = static_cast<int>(bounds.right()), bottom = static_cast<int>(bounds.bottom());
    for (int y = top + 2; y < bottom - 2; y += 4) {
        // The white half is the one the local point (10, 10) fell in: its row range.
        const bool inWhite = whiteHalf.y < blackHalf.y ? y < (top + bottom) / 2 : y >= (top + bottom) / 2;
        if (y > (top + bottom) / 2 - 3 && y < (top + bottom) / 2 + 3)
            continue;
        for (int x = left + 2; x < right - 2; x += 4)
            EXPECT_EQ(f.rgb(x, y), inWhite ? 0x00FF00u : 0x000000u) << x << "," << y;
    }
    // Just outside the bounds the stage's colour shows; the green stops at the bounds.
    for (int y = top + 2; y < bottom - 2; y += 4) {
        EXPECT_EQ(f.rgb(left - 2, y), 0x000000u);
        EXPECT_EQ(f.rgb(right + 1, y), 0x000000u);
    }
    int greenRows = 0;
    for (int y = 0; y < f.height; ++y)
        greenRows += f.rgb(left + 20, y) == 0x00FF00u;
    EXPECT_NEAR(greenRows, 40, 1);
}

TEST_F(BatchRendererTest, AlphaMultipliesDownTheTree) {
    StageEngine& engine = openEngine(200, 200, 200, 200);
    auto outer = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    auto image = std::make_shared<Image>(solidTexture(50, 50));
    auto plain = std::make_shared<Quad>(50, 50, 0xFFFFFF);
    plain->setX(100);
    outer->setAlpha(0.5);
    inner->setAlpha(0.5);
    image->setAlpha(0.8);
    plain->setAlpha(0.8);
    inner->addChild(image);
    inner->addChild(plain);
    outer->addChild(inner);
    engine.stage().addChild(outer);

    const Frame f = frame();
    EXPECT_NEAR(f.red(25, 25), 0.5 * 0.5 * 0.8 * 255, 2);   // textured
    EXPECT_NEAR(f.red(125, 25), 0.5 * 0.5 * 0.8 * 255, 2);  // plain colour
    outer->setAlpha(0);
    EXPECT_EQ(frame().rgb(25, 25), 0x000000u);
}

// The stage is fitted into the window: bands of the window's colour around it, nothing of
// the stage drawn in the bands, stage units scaled by viewPort.width / stageWidth.
TEST_F(BatchRendererTest, StageSitsInTheViewportWithBandsAround) {
    struct Case {
        int windowWidth, windowHeight;
        Rectangle viewPort;
    };
    const Case cases[] = {
        {900, 900, Rectangle(0, 900.0 * (1 - 1080.0 / 1400) / 2, 900, 900 * 1080.0 / 1400)},
        {1920, 1080, Rectangle(260, 0, 1400, 1080)},
        {700, 1080, Rectangle(0, 270, 700, 540)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowWidth) + "x" + std::to_string(c.windowHeight));
        StageEngine& engine = openEngine(c.windowWidth, c.windowHeight, 1400, 1080, c.viewPort, 0x23203D);
        engine.stage().setColor(0xF3EBDF);
        // A red square in the stage's top-left corner and one that reaches past the stage's
        // right edge (clipped).
        auto corner = std::make_shared<Quad>(100, 100, 0xFF0000);
        auto beyond = std::make_shared<Quad>(400, 100, 0x0000FF);
        beyond->setX(1300);
        beyond->setY(500);
        engine.stage().addChild(corner);
        engine.stage().addChild(beyond);
        const Frame f = frame();
        const double s = c.viewPort.width / 1400;
        const Rectangle& v = c.viewPort;
        const int midX = static_cast<int>(v.x + v.width / 2), midY = static_cast<int>(v.y + v.height / 2);
        EXPECT_EQ(f.rgb(midX, midY), 0xF3EBDFu);
        if (v.y > 2) {
            EXPECT_EQ(f.rgb(midX, static_cast<int>(v.y) - 2), 0x23203Du);
            EXPECT_EQ(f.rgb(midX, static_cast<int>(v.bottom()) + 1), 0x23203Du);
        }
        if (v.x > 2) {
            EXPECT_EQ(f.rgb(static_cast<int>(v.x) - 2, midY), 0x23203Du);
            EXPECT_EQ(f.rgb(static_cast<int>(v.right()) + 1, midY), 0x23203Du);
        }
        // The square covers [0, 100 s) from the viewport's corner.
        EXPECT_EQ(f.rgb(static_cast<int>(v.x + 1), static_cast<int>(v.y + 1)), 0xFF0000u);
        EXPECT_EQ(f.rgb(static_cast<int>(v.x + 100 * s - 2), static_cast<int>(v.y + 100 * s - 2)), 0xFF0000u);
        EXPECT_EQ(f.rgb(static_cast<int>(v.x + 100 * s + 2), static_cast<int>(v.y + 50 * s)), 0xF3EBDFu);
        // The blue bar stops at the viewport's right edge.
        const int barY = static_cast<int>(v.y + 550 * s);
        EXPECT_EQ(f.rgb(static_cast<int>(v.right()) - 2, barY), 0x0000FFu);
        if (v.right() + 2 < c.windowWidth) {
            EXPECT_EQ(f.rgb(static_cast<int>(v.right()) + 2, barY), 0x23203Du);
        }
        closeEngine();
    }
}

// Quads of one root texture (atlas regions included) go out together; every change of texture
// costs one call. The tests' counting sink batches the same way.
TEST_F(BatchRendererTest, DrawCallsFollowTextureChanges) {
    auto atlasA = solidTexture(64, 64, 0xFF0000);
    auto atlasB = solidTexture(64, 64, 0x0000FF);
    auto regionA1 = Texture::fromTexture(atlasA, Rectangle(0, 0, 32, 32));
    auto regionA2 = Texture::fromTexture(atlasA, Rectangle(32, 32, 32, 32));
    struct Case {
        std::string sequence;  // a, b: atlas regions; q: a plain quad
        int drawCalls;
    };
    const Case cases[] = {{"aaaaaaaaaaaaaaaaaaaa", 1}, {"abababab", 8}, {"aaaabbbb", 2}, {"qqqaaaqqq", 3}, {"", 0}};
    StageEngine& engine = openEngine(300, 300, 300, 300);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sequence);
        engine.stage().removeChildren(0, -1, true);
        for (std::size_t i = 0; i < c.sequence.size(); ++i) {
            std::shared_ptr<DisplayObject> child;
            if (c.sequence[i] == 'q')
                child = std::make_shared<Quad>(10, 10, 0x00FF00);
            else
                child = std::make_shared<Image>(c.sequence[i] == 'b' ? atlasB : (i % 2 ? regionA1 : regionA2));
            child->setX(static_cast<double>(i * 12 % 280));
            child->setY(static_cast<double>(i * 12 / 280 * 40));
            engine.stage().addChild(child);
        }
        engine.nextFrame(1.0 / 30);
        EXPECT_EQ(engine.drawCalls(), c.drawCalls);

        CountingSink counted;
        counted.beginFrame(0, engine.viewPort(), 300, 300, 0);
        engine.stage().render(counted, Matrix(), 1.0f);
        counted.endFrame();
        EXPECT_EQ(counted.drawCalls(), c.drawCalls);
        EXPECT_EQ(counted.quads(), static_cast<int>(c.sequence.size()));
    }
}

// What the GPU cannot hold is an error, never a picture that silently does not draw.
TEST_F(BatchRendererTest, APictureLargerThanTheGpuTakesIsAnError) {
    StageEngine& engine = openEngine(100, 100, 100, 100);
    const int largest = engine.largestTexture();
    ASSERT_GT(largest, 0);
    engine.stage().addChild(std::make_shared<Image>(solidTexture(largest, 1)));
    EXPECT_NO_THROW(frame());
    engine.stage().addChild(std::make_shared<Image>(solidTexture(1, largest + 1)));
    try {
        frame();
        FAIL() << "drawn";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "a picture of 1 x " + std::to_string(largest + 1) +
                                                 " pixels, larger than this GPU's largest texture (" +
                                                 std::to_string(largest) + " on a side)");
    }
}

// SDL's software renderer cannot blend premultiplied pictures: it is refused, even when asked for.
TEST_F(BatchRendererTest, WithoutAnAcceleratedRendererItSaysSo) {
    SDL_Window* window = SDL_CreateWindow("software", 0, 0, 50, 50, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    try {
        BatchRenderer renderer(window);
        ADD_FAILURE() << "made a renderer";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()).rfind("no accelerated renderer (OpenGL is needed)", 0), 0u) << error.what();
    }
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "opengl", SDL_HINT_OVERRIDE);
    SDL_DestroyWindow(window);
}

TEST_F(BatchRendererTest, TextureWithoutPixelsDrawsNothing) {
    StageEngine& engine = openEngine(100, 100, 100, 100);
    engine.stage().addChild(std::make_shared<Image>(Texture::empty(50, 50)));
    const Frame f = frame();
    EXPECT_EQ(engine.drawCalls(), 0);
    EXPECT_EQ(f.rgb(10, 10), 0x000000u);
}

// GPU copies belong to one renderer: they are released with it, and made again for the next.
TEST_F(BatchRendererTest, GpuTexturesAreReleasedWithTheirEngine) {
    auto texture = solidTexture(20, 20, 0xFFFFFF);
    for (int round = 0; round < 2; ++round) {
        StageEngine& engine = openEngine(100, 100, 100, 100);
        engine.stage().addChild(std::make_shared<Image>(texture));
        EXPECT_EQ(frame().rgb(5, 5), 0xFFFFFFu);
        ASSERT_TRUE(texture->gpu);
        EXPECT_NE(texture->gpu->sdlTexture(), nullptr);
        closeEngine();
        EXPECT_EQ(texture->gpu->sdlTexture(), nullptr);
    }
}

// A sheet that nothing reads back lets its pixels go once they are on the GPU and still draws;
// another renderer can then not make its own copy, and says so.
TEST_F(BatchRendererTest, SheetLetsGoOfItsPixelsOnceUploadedAndStillDraws) {
    BitmapData image{20, 20, std::vector<std::uint8_t>(20 * 20 * 4, 255)};
    auto released = Texture::fromBitmapData(image, Texture::AfterUpload::ReleasePixels);
    auto kept = Texture::fromBitmapData(image);
    StageEngine& engine = openEngine(100, 100, 100, 100);
    engine.stage().setColor(0x000000);
    engine.stage().addChild(std::make_shared<Image>(released));
    auto keptImage = std::make_shared<Image>(kept);
    keptImage->setX(50);
    engine.stage().addChild(keptImage);
    for (int drawn = 0; drawn < 2; ++drawn) {
        const Frame f = frame();
        EXPECT_EQ(f.rgb(5, 5), 0xFFFFFFu);
        EXPECT_EQ(f.rgb(55, 5), 0xFFFFFFu);
        EXPECT_TRUE(released->pixels().empty());
        EXPECT_TRUE(released->hasPicture());
        EXPECT_EQ(kept->pixels().size(), 20u * 20 * 4);
    }
    closeEngine();
    StageEngine& other = openEngine(100, 100, 100, 100);
    other.stage().addChild(std::make_shared<Image>(kept));
    EXPECT_EQ(frame().rgb(5, 5), 0xFFFFFFu);
    other.stage().addChild(std::make_shared<Image>(released));
    EXPECT_THROW(frame(), std::logic_error);
}

// Colours are multiplied by their alpha once, in place, rounded to the nearest step.
TEST(BitmapData, PremultipliesInPlaceOnce) {
    BitmapData image{4, 1, {255, 128, 1, 128, /**/ 200, 100, 50, 0, /**/ 10, 20, 30, 255, /**/ 255, 255, 255, 1}};
    image.premultiply();
    EXPECT_EQ(image.pixels, (std::vector<std::uint8_t>{128, 64, 1, 128, 0, 0, 0, 0, 10, 20, 30, 255, 1, 1, 1, 1}));
    EXPECT_TRUE(image.premultiplied);
    image.premultiply();
    EXPECT_EQ(image.pixels[0], 128);
}

// Transparent edges do not darken what they are drawn over (pixels are premultiplied before
// linear filtering).
TEST_F(BatchRendererTest, ScaledTransparentEdgesDoNotDarken) {
    StageEngine& engine = openEngine(200, 100, 200, 100);
    engine.stage().setColor(0xFFFFFF);
    std::vector<std::uint8_t> px(4 * 4 * 4, 0);  // transparent black around a white centre
    for (int y = 1; y < 3; ++y)
        for (int x = 1; x < 3; ++x)
            for (int c = 0; c < 4; ++c)
                px[(y * 4 + x) * 4 + c] = 255;
    auto image = std::make_shared<Image>(Texture::fromPixels(4, 4, std::move(px)));
    image->setScaleX(20);
    image->setScaleY(20);
    engine.stage().addChild(image);
    const Frame f = frame();
    for (int x = 0; x < 80; ++x)
        EXPECT_EQ(f.rgb(x, 40), 0xFFFFFFu) << x;
}

}  // namespace
