#pragma once
#include <vector>

#include "platform/events/Callback.h"

// A list of callbacks called in the order they were added; each says how it holds its owner.
class Signal {
public:
    void add(Callback<> callback) { mCallbacks.push_back(std::move(callback)); }
    void dispatch() {
        // A copy: a callback may add others, which wait for the next dispatch.
        std::vector<Callback<>> callbacks = mCallbacks;
        for (const auto& callback : callbacks) callback();
    }

private:
    std::vector<Callback<>> mCallbacks;
};
