#include "harness/CountingSink.h"

#include "platform/textures/Texture.h"

void CountingSink::beginFrame(std::uint32_t, const Rectangle& viewPort, double stageWidth, double stageHeight,
                              std::uint32_t) {
    mMapping = ViewMapping(viewPort, stageWidth, stageHeight);
    mBatchOpen = false;
    mStageEnded = false;
    mQuads = mBatches = mStageBatches = 0;
}

void CountingSink::addQuad(const Texture* texture, const QuadVertex (&)[4], std::uint32_t, float alpha) {
    if (alpha <= 0.0f)
        return;
    const Texture* root = texture ? &texture->root() : nullptr;
    if (root && !root->hasPicture())
        return;
    if (!mBatchOpen || root != mBatchTexture) {
        ++mBatches;
        mBatchOpen = true;
        mBatchTexture = root;
    }
    ++mQuads;
}

void CountingSink::endFrame() {
    mBatchOpen = false;
    if (!mStageEnded)
        mStageBatches = mBatches;
    mStageEnded = true;
}

std::vector<std::uint8_t> CountingSink::readPixels(int& width, int& height) {
    width = height = 0;
    return {};
}
