#include "platform/animation/Juggler.h"

#include <algorithm>
#include <unordered_map>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"

void Juggler::add(std::shared_ptr<IAnimatable> object) {
    if (!object || contains(object.get())) return;
    mObjects.push_back(std::move(object));
}

void Juggler::remove(const IAnimatable* object) {
    auto it = std::find_if(mObjects.begin(), mObjects.end(), [&](const auto& o) { return o.get() == object; });
    if (it == mObjects.end()) return;
    if (mAdvancing)
        it->reset();  // compacted when the advance ends
    else
        mObjects.erase(it);
}

bool Juggler::contains(const IAnimatable* object) const {
    return object && std::any_of(mObjects.begin(), mObjects.end(), [&](const auto& o) { return o.get() == object; });
}

void Juggler::purge() {
    if (mAdvancing)
        for (auto& o : mObjects) o.reset();
    else
        mObjects.clear();
}

std::size_t Juggler::size() const {
    return static_cast<std::size_t>(std::count_if(mObjects.begin(), mObjects.end(), [](const auto& o) { return o != nullptr; }));
}

void Juggler::advanceTime(double time) {
    {
        // Counts nested advances, and stays right when an animation throws.
        struct Advancing {
            int& depth;
            explicit Advancing(int& d) : depth(d) { ++depth; }
            ~Advancing() { --depth; }
        } advancing(mAdvancing);
        // Objects added from here on sit past `count` and wait for the next call.
        std::size_t count = mObjects.size();
        for (std::size_t i = 0; i < count && i < mObjects.size(); ++i) {
            std::shared_ptr<IAnimatable> object = mObjects[i];  // alive even if removed meanwhile
            if (!object) continue;
            object->advanceTime(time);
            if (object->isComplete()) remove(object.get());
        }
    }
    if (!mAdvancing) {
        compact();
        dropOrphans();
    }
}

void Juggler::compact() {
    std::erase_if(mObjects, [](const auto& o) { return o == nullptr; });
}

void Juggler::dropOrphans() {
    // An endless animation never ends by itself: drop it once nothing but this juggler's
    // animations can reach its target, so that closed scenes do not pile up animations.
    auto candidate = [](const std::shared_ptr<IAnimatable>& o) {
        const DisplayObject* target = o->isEndless() ? o->animationTarget() : nullptr;
        return target && (target->isDisposed() || (!target->parent() && !dynamic_cast<const Stage*>(target)));
    };
    if (std::none_of(mObjects.begin(), mObjects.end(), candidate)) return;

    std::unordered_map<const DisplayObject*, long> heldHere;
    for (const auto& o : mObjects)
        if (const DisplayObject* target = o->animationTarget()) ++heldHere[target];

    auto orphaned = [&](const std::shared_ptr<IAnimatable>& o) {
        if (!candidate(o)) return false;
        const DisplayObject* target = o->animationTarget();
        if (target->isDisposed()) return true;
        // Every animation naming the target holds one reference to it (a tween its target, a
        // clip is itself held by this juggler); any other owner keeps it alive.
        return target->weak_from_this().use_count() <= heldHere[target];
    };
    std::vector<std::shared_ptr<IAnimatable>> kept, dropped;
    for (auto& o : mObjects) (orphaned(o) ? dropped : kept).push_back(std::move(o));
    mObjects = std::move(kept);
    if (dropped.empty()) return;
    // Letting go may free the last owner of other targets: look again until nothing changes.
    dropped.clear();
    dropOrphans();
}
