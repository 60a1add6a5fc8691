#pragma once
#include <cstdint>
#include <vector>

#include "platform/render/QuadSink.h"

// Keeps every quad the tree sends, as a renderer would receive them.
class RecordingSink : public QuadSink {
public:
    struct Quad {
        const Texture* texture;
        QuadVertex corners[4];
        std::uint32_t color;
        float alpha;
    };

    void addQuad(const Texture* texture, const QuadVertex (&corners)[4], std::uint32_t color, float alpha) override {
        quads.push_back(Quad{texture, {corners[0], corners[1], corners[2], corners[3]}, color, alpha});
    }

    std::vector<Quad> quads;
};
