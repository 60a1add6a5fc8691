#pragma once

class DisplayObject;

// Something a Juggler advances in time.
class IAnimatable {
public:
    virtual ~IAnimatable() = default;
    virtual void advanceTime(double time) = 0;

    // A juggler drops an animation once it reports itself complete.
    virtual bool isComplete() const { return false; }
    // True for an animation that never leaves a juggler by itself (a clip, an endlessly
    // repeating tween). The juggler drops such an animation once its target is disposed or can
    // be reached only through the juggler's own animations.
    virtual bool isEndless() const { return false; }
    // The display object the animation changes, if any.
    virtual const DisplayObject* animationTarget() const { return nullptr; }
};
