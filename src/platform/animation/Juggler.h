#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/animation/IAnimatable.h"

// Advances a set of animations. An animation added during advanceTime is first advanced by the
// next call; one removed during it is not advanced again. Complete animations leave; endless
// ones whose target is disposed or reachable only through this juggler's animations are dropped.
class Juggler {
public:
    Juggler() = default;
    Juggler(const Juggler&) = delete;
    Juggler& operator=(const Juggler&) = delete;

    void add(std::shared_ptr<IAnimatable> object);  // ignores null and objects already here
    void remove(const IAnimatable* object);
    void remove(const std::shared_ptr<IAnimatable>& object) { remove(object.get()); }
    bool contains(const IAnimatable* object) const;
    bool contains(const std::shared_ptr<IAnimatable>& object) const { return contains(object.get()); }
    // Removes every animation at once (also from within an advance).
    void purge();
    void advanceTime(double time);
    std::size_t size() const;

private:
    void compact();
    void dropOrphans();
    std::vector<std::shared_ptr<IAnimatable>> mObjects;  // null slots are removed entries
    int mAdvancing = 0;
};
