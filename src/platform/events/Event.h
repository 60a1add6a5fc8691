#pragma once
#include <any>
#include <string>

class EventDispatcher;

// A named event with optional data. Dispatching sets target (where it was dispatched) and
// currentTarget (whose listeners run now); both are valid only during the dispatch.
class Event {
public:
    explicit Event(std::string type, bool bubbles = false, std::any data = {})
        : mType(std::move(type)), mBubbles(bubbles), mData(std::move(data)) {}
    virtual ~Event() = default;

    const std::string& type() const { return mType; }
    bool bubbles() const { return mBubbles; }
    const std::any& data() const { return mData; }
    EventDispatcher* target() const { return mTarget; }
    EventDispatcher* currentTarget() const { return mCurrentTarget; }

    // The remaining listeners of the current target still run; no further target does.
    void stopPropagation() { mStopsPropagation = true; }
    // Neither the remaining listeners of the current target nor any further target run.
    void stopImmediatePropagation() {
        mStopsPropagation = true;
        mStopsImmediatePropagation = true;
    }
    bool stopsPropagation() const { return mStopsPropagation; }
    bool stopsImmediatePropagation() const { return mStopsImmediatePropagation; }

private:
    friend class EventDispatcher;
    std::string mType;
    bool mBubbles;
    std::any mData;
    EventDispatcher* mTarget = nullptr;
    EventDispatcher* mCurrentTarget = nullptr;
    bool mStopsPropagation = false;
    bool mStopsImmediatePropagation = false;
};
