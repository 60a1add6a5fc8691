#pragma once
#include <cstddef>
#include <vector>

#include "platform/render/WindowQuad.h"

// Groups a frame's quads into as few draw calls as painting order allows. A quad joins the
// latest batch of its kind (texture and blending) when no quad of the batches after it touches
// it: quads that share no pixel give the same picture in either order. Past a budget of boxes
// to compare, a quad starts a batch of its own, as it would drawn in plain order.
class BatchOrder {
public:
    struct Batch {
        const void* texture = nullptr;
        bool opaque = false;
        std::vector<std::size_t> quads;  // numbered in the order added
    };

    // Starts a frame.
    void clear();
    // The next quad: its texture (the batch key), whether it is drawn unblended, its box.
    void add(const void* texture, bool opaque, const WindowBox& box);
    std::size_t batchCount() const { return mCount; }
    const Batch& batch(std::size_t index) const { return mBatches[index].batch; }

private:
    struct Open {
        Batch batch;
        WindowBox bounds;
        std::vector<WindowBox> boxes;
    };
    // Whether a quad of box can be drawn before the quads of batch.
    static bool clearOf(const Open& open, const WindowBox& box, int& budget);

    std::vector<Open> mBatches;  // the first mCount are this frame's; the rest keep their memory
    std::size_t mCount = 0;
    std::size_t mAdded = 0;
};
