#pragma once
#include "platform/events/Event.h"

// "enterFrame", broadcast to every listening object of the stage once per frame.
class EnterFrameEvent : public Event {
public:
    explicit EnterFrameEvent(double passedTime, const std::string& type = "enterFrame")
        : Event(type, false, passedTime), mPassedTime(passedTime) {}
    // Seconds since the previous frame.
    double passedTime() const { return mPassedTime; }

private:
    double mPassedTime;
};
