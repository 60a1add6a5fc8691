/*
 * Two channels of one sound; frames counts the left channel's samples.
 */
#pragma once
#include <cstddef>

#include "Samples.h"

struct Stereo {
    Samples left, right;

    explicit Stereo(std::size_t frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}
    std::size_t frames() const { return left.size(); }
};
