/*
 * Batches one frame's quads: clear() starts the frame, each add() walks the open batches from the
 * newest back, joining the first batch with the same texture and blending if every later batch
 * passes clearOf, and otherwise opening a new batch at the end. A shared budget of box tests per
 * quad caps the cost of each walk.
 */
#include "platform/render/BatchOrder.h"

namespace {

// Boxes compared for one quad at most: text sends hundreds of glyphs a frame.
constexpr int kBudget = 512;

}  // namespace

// Emptying keeps each vector's memory for the next frame.
void BatchOrder::clear() {
    for (std::size_t i = 0; i < mCount; ++i) {
        mBatches[i].batch.quads.clear();
        mBatches[i].boxes.clear();
    }
    mCount = 0;
    mAdded = 0;
}

// One unit of budget per bounds test and per box test; running out answers false, as if the boxes
// touched.
bool BatchOrder::clearOf(const Open& open, const WindowBox& box, int& budget) {
    if (!open.bounds.touches(box))
        return --budget >= 0;
    for (const WindowBox& other : open.boxes)
        if (--budget < 0 || other.touches(box))
            return false;
    return true;
}

void BatchOrder::add(const void* texture, bool opaque, const WindowBox& box) {
    // The quad's number in add order, which Batch::quads records.
    const std::size_t quad = mAdded++;
    int budget = kBudget;
    std::size_t join = mCount;
    // Newest first: the first batch of the same kind found is the only one the quad may join.
    for (std::size_t i = mCount; i-- > 0;) {
        const Open& open = mBatches[i];
        if (open.batch.texture == texture && open.batch.opaque == opaque) {
            join = i;
            break;
        }
        // A batch in between that touches the box must still be drawn before the quad, so the walk
        // stops and the quad opens a new batch.
        if (!clearOf(open, box, budget))
            break;
    }
    if (join == mCount) {
        // Grows only when every kept slot is in use; otherwise an emptied slot is reused.
        if (mCount == mBatches.size())
            mBatches.emplace_back();
        Open& fresh = mBatches[mCount++];
        fresh.batch.texture = texture;
        fresh.batch.opaque = opaque;
        fresh.bounds = box;
    }
    Open& open = mBatches[join];
    open.batch.quads.push_back(quad);
    open.boxes.push_back(box);
    // The bounds enclose every box of the batch, for the quick test in clearOf.
    open.bounds = open.bounds.joinedWith(box);
}
