#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/BatchOrder.h"

namespace {

struct Added {
    char texture;  // the batch key: 'a', 'b', 'c'; upper case: the same texture drawn unblended
    WindowBox box;
};

// Each batch as the numbers of its quads.
std::vector<std::vector<std::size_t>> batchesOf(const std::vector<Added>& quads) {
    static const char keys[] = "abc";
    BatchOrder order;
    order.clear();
    for (const Added& q : quads) {
        const char lower = static_cast<char>(q.texture | 0x20);
        order.add(&keys[lower - 'a'], q.texture != lower, q.box);
    }
    std::vector<std::vector<std::size_t>> batches;
    for (std::size_t b = 0; b < order.batchCount(); ++b)
        batches.push_back(order.batch(b).quads);
    return batches;
}

WindowBox at(float left, float top, float side = 10) { return {left, top, left + side, top + side}; }

}  // namespace

// A quad moves back to the latest batch of its texture only past quads it shares no point with,
// edges included; the quads of a batch keep their order.
TEST(BatchOrderTest, QuadsJoinAnEarlierBatchOnlyPastQuadsTheyDoNotTouch) {
    struct Case {
        std::string name;
        std::vector<Added> quads;
        std::vector<std::vector<std::size_t>> batches;
    };
    const std::vector<Case> cases = {
        {"apart", {{'a', at(0, 0)}, {'b', at(50, 0)}, {'a', at(100, 0)}}, {{0, 2}, {1}}},
        {"over the other texture", {{'a', at(0, 0)}, {'b', at(50, 0)}, {'a', at(55, 5)}}, {{0}, {1}, {2}}},
        {"edges touching", {{'a', at(0, 0)}, {'b', at(50, 0)}, {'a', at(60, 0)}}, {{0}, {1}, {2}}},
        {"alternating labels",
         {{'a', at(0, 0)}, {'b', at(20, 0)}, {'a', at(40, 0)}, {'b', at(60, 0)}, {'a', at(80, 0)}},
         {{0, 2, 4}, {1, 3}}},
        {"the latest batch of the texture",
         {{'a', at(0, 0)}, {'b', at(50, 0)}, {'a', at(52, 0)}, {'c', at(200, 0)}, {'a', at(300, 0)}},
         {{0}, {1}, {2, 4}, {3}}},
        // The batch's outline covers the quad, but none of its quads does.
        {"between a batch's quads",
         {{'a', at(200, 200)}, {'b', at(0, 0)}, {'b', at(100, 100)}, {'a', at(50, 50)}},
         {{0, 3}, {1, 2}}},
        {"unblended apart from blended", {{'A', at(0, 0)}, {'a', at(50, 0)}, {'A', at(100, 0)}}, {{0, 2}, {1}}},
        {"none", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(batchesOf(c.quads), c.batches);
    }
}

// Past its budget of comparisons a quad starts a batch of its own rather than search on.
TEST(BatchOrderTest, AQuadBehindTooManyOthersStartsABatch) {
    std::vector<Added> quads = {{'a', at(-100, -100)}};
    for (int i = 0; i < 600; ++i)
        quads.push_back({'b', at(static_cast<float>(i * 20), static_cast<float>(i % 2 * 1000))});
    quads.push_back({'a', at(5, 500)});  // inside the b batch's outline, touching none of its quads
    const auto batches = batchesOf(quads);
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[2], std::vector<std::size_t>{601});
}
