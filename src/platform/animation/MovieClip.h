#pragma once
#include <memory>
#include <vector>

#include "platform/animation/IAnimatable.h"
#include "platform/display/Image.h"

// An image that steps through its frames at a fixed rate while a juggler advances it. It loops
// by default; a run without loop stops on its last frame and dispatches "complete".
class MovieClip : public Image, public IAnimatable {
public:
    // Throws std::invalid_argument without frames or with a rate not above 0.
    MovieClip(const std::vector<std::shared_ptr<Texture>>& textures, double fps = 12);

    void play();   // from the start again when a run without loop had ended
    void pause();
    void stop();   // back to the first frame, paused
    bool isPlaying() const { return mPlaying; }
    bool loop() const { return mLoop; }
    void setLoop(bool loop) { mLoop = loop; }
    double fps() const { return mFps; }
    int numFrames() const { return static_cast<int>(mFrames.size()); }
    int currentFrame() const { return mCurrentFrame; }
    void setCurrentFrame(int frame);  // throws std::out_of_range
    double totalTime() const { return numFrames() / mFps; }
    double currentTime() const { return mCurrentTime; }

    void advanceTime(double time) override;
    // A clip never leaves a juggler by itself.
    bool isEndless() const override { return true; }
    const DisplayObject* animationTarget() const override { return this; }

private:
    void showFrame(int frame);
    std::vector<std::shared_ptr<Texture>> mFrames;
    double mFps;
    double mCurrentTime = 0;
    int mCurrentFrame = 0;
    bool mPlaying = true;
    bool mLoop = true;
};
