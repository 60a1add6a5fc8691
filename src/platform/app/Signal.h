#pragma once
#include <functional>
#include <vector>

// A list of callbacks called in the order they were added.
class Signal {
public:
    void add(std::function<void()> callback) { mCallbacks.push_back(std::move(callback)); }
    void dispatch() {
        // A copy: a callback may add others, which wait for the next dispatch.
        std::vector<std::function<void()>> callbacks = mCallbacks;
        for (auto& callback : callbacks) callback();
    }

private:
    std::vector<std::function<void()>> mCallbacks;
};
