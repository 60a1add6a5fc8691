#pragma once
#include <cstdint>
#include <map>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Touch.h"

// The root of the display tree, in logical stage units. It keeps the live touches: a touch's
// target is fixed when it begins and stays until it ends.
class Stage : public DisplayObjectContainer {
public:
    Stage(double width, double height, std::uint32_t color = 0);

    double stageWidth() const { return mStageWidth; }
    void setStageWidth(double w) { mStageWidth = w; }
    double stageHeight() const { return mStageHeight; }
    void setStageHeight(double h) { mStageHeight = h; }
    std::uint32_t color() const { return mColor; }
    void setColor(std::uint32_t color) { mColor = color; }

    // The front-most visible, touchable object at a stage point, whatever its alpha; the stage
    // itself when the point is on the stage but over nothing else; null outside the stage.
    DisplayObject* hitTest(const Point& stagePoint) override;

    // "enterFrame" to every object of the tree that listens for it, the stage included.
    void broadcastEnterFrame(double passedTime);

    // One change of a touch, in stage units. "began" and "hover" take the object under the
    // point as the target; "moved", "stationary" and "ended" go to the target the touch began
    // on (and are ignored for an unknown id). A bubbling "touch" TouchEvent carrying every live
    // touch is dispatched on the target.
    void processTouch(int id, TouchPhase phase, double stageX, double stageY);

private:
    std::shared_ptr<DisplayObject> sharedOf(DisplayObject* object);
    double mStageWidth, mStageHeight;
    std::uint32_t mColor;
    std::map<int, Touch> mTouches;
};
