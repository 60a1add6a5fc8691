#include "platform/render/TexturePool.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/display/Image.h"
#include "platform/render/GpuTexture.h"
#include "harness/RenderFixture.h"

namespace {

TEST(TexturePool, SidesGoUpToTheNextPoolSize) {
    const std::pair<int, int> cases[] = {{1, 16},   {16, 16},   {17, 24},   {24, 24},     {25, 32},
                                         {97, 128}, {129, 192}, {1000, 1024}, {1024, 1024}, {1025, 1025},
                                         {2645, 2645}};
    for (const auto& [length, side] : cases)
        EXPECT_EQ(TexturePool::poolSide(length), side) << length;
}

class TexturePoolTest : public RenderFixture {
protected:
    SDL_Renderer* renderer() { return SDL_GetRenderer(mWindow); }
};

// Handed back, a texture is handed out again for any picture of its pool size; a texture made
// to measure, or one past the free bytes' bound, is destroyed instead of kept.
TEST_F(TexturePoolTest, KeepsWhatItCanHandOutAgain) {
    openEngine(64, 64, 64, 64);
    TexturePool pool(renderer());
    int w = 0, h = 0;
    SDL_Texture* small = pool.take(20, 30, w, h);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(24, 32));
    pool.giveBack(small);
    EXPECT_EQ(pool.freeTextures(), 1u);
    EXPECT_EQ(pool.take(18, 26, w, h), small);
    EXPECT_EQ(pool.freeTextures(), 0u);
    SDL_Texture* other = pool.take(30, 30, w, h);
    EXPECT_NE(other, small);
    pool.giveBack(other);
    pool.giveBack(small);

    SDL_Texture* big = pool.take(1100, 20, w, h);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(1100, 24));
    pool.giveBack(big);
    EXPECT_EQ(pool.freeTextures(), 2u);

    std::vector<SDL_Texture*> full;  // 4 MB each: the fifth would pass the bound
    for (int i = 0; i < 5; ++i)
        full.push_back(pool.take(1024, 1024, w, h));
    for (SDL_Texture* texture : full)
        pool.giveBack(texture);
    EXPECT_EQ(pool.freeTextures(), 5u);  // two small ones and three of the five
}

// A texture that comes back from the pool holds its last user's pixels around the new picture:
// drawn enlarged with linear filtering, the new picture shows alone, its edges fading into the
// stage, never into the old white.
TEST_F(TexturePoolTest, ReusedTextureShowsOnlyItsNewPicture) {
    StageEngine& engine = openEngine(200, 200, 200, 200);
    engine.stage().setColor(0x00FF00);
    SDL_Texture* first = nullptr;
    {
        auto white = std::make_shared<Image>(solidTexture(32, 32, 0xFFFFFF));
        engine.stage().addChild(white);
        ASSERT_EQ(frame().rgb(5, 5), 0xFFFFFFu);
        first = white->texture()->root().gpu->sdlTexture();
        engine.stage().removeChild(white.get());
    }
    auto texture = solidTexture(25, 25, 0x000080);
    auto blue = std::make_shared<Image>(texture);
    blue->setScaleX(4);
    blue->setScaleY(4);
    engine.stage().addChild(blue);
    const Frame f = frame();
    ASSERT_EQ(texture->gpu->sdlTexture(), first);
    EXPECT_EQ(f.rgb(50, 50), 0x000080u);
    EXPECT_EQ(f.rgb(150, 150), 0x00FF00u);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x)
            ASSERT_LT(f.rgb(x, y) >> 16, 8u) << x << "," << y;  // no red: nothing of the white
}

}  // namespace
