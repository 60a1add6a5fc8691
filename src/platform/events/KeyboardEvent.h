#pragma once
#include "platform/events/Event.h"

// "keyDown" / "keyUp" with the key's code (the space bar is 32).
class KeyboardEvent : public Event {
public:
    KeyboardEvent(const std::string& type, int keyCode) : Event(type, false, keyCode), mKeyCode(keyCode) {}
    int keyCode() const { return mKeyCode; }

private:
    int mKeyCode;
};
