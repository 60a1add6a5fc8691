/*
 * Counts what a frame would draw. Each visible quad's corners are mapped to window pixels, and
 * their bounding box goes to a BatchOrder that groups quads into batches. endFrame stores the
 * batch count for drawCalls. beginFrame resets the mapping and the counts, so it must come first.
 */
#include "harness/CountingSink.h"

#include "platform/textures/Texture.h"

void CountingSink::beginFrame(std::uint32_t, const Rectangle& viewPort, double stageWidth, double stageHeight,
                              std::uint32_t) {
    mMapping = ViewMapping(viewPort, stageWidth, stageHeight);
    mOrder.clear();
    mStageEnded = false;
    mQuads = mStageBatches = 0;
}

void CountingSink::addQuad(const Texture* texture, const QuadVertex (&corners)[4], std::uint32_t, float alpha) {
    if (alpha <= 0.0f)
        return;
    // A null texture is kept as an untextured quad; a texture whose root has no picture is dropped
    // uncounted.
    const Texture* root = texture ? &texture->root() : nullptr;
    if (root && !root->hasPicture())
        return;
    WindowBox box{mMapping.windowX(corners[0].x), mMapping.windowY(corners[0].y), mMapping.windowX(corners[0].x),
                  mMapping.windowY(corners[0].y)};
    for (const QuadVertex& corner : corners) {
        const float x = mMapping.windowX(corner.x), y = mMapping.windowY(corner.y);
        box = box.joinedWith({x, y, x, y});
    }
    mOrder.add(root, false, box);
    ++mQuads;
}

// Only the first endFrame after beginFrame records the count; a second one finds the order cleared
// and keeps the stored value.
void CountingSink::endFrame() {
    if (!mStageEnded)
        mStageBatches = static_cast<int>(mOrder.batchCount());
    mOrder.clear();
    mStageEnded = true;
}

std::vector<std::uint8_t> CountingSink::readPixels(int& width, int& height) {
    width = height = 0;
    return {};
}
