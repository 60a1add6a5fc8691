/*
 * Plays a list of textures as frames: advanceTime adds to the clip's time, floor(time × fps) picks
 * the frame, and showFrame swaps the texture only when the frame changes. A looping clip wraps its
 * time; a clip without loop stops on its last frame and dispatches "complete".
 */
#include "platform/animation/MovieClip.h"

#include <cmath>
#include <stdexcept>

namespace {
const std::shared_ptr<Texture>& firstFrame(const std::vector<std::shared_ptr<Texture>>& textures) {
    if (textures.empty()) throw std::invalid_argument("MovieClip: no frames");
    return textures.front();
}
}  // namespace

MovieClip::MovieClip(const std::vector<std::shared_ptr<Texture>>& textures, double fps)
    : Image(firstFrame(textures)), mFrames(textures), mFps(fps) {
    if (!(fps > 0)) throw std::invalid_argument("MovieClip: the frame rate must be above 0");
}

void MovieClip::play() {
    if (!mLoop && mCurrentTime >= totalTime()) {
        mCurrentTime = 0;
        showFrame(0);
    }
    mPlaying = true;
}

void MovieClip::pause() { mPlaying = false; }

void MovieClip::stop() {
    mPlaying = false;
    mCurrentTime = 0;
    showFrame(0);
}

void MovieClip::setCurrentFrame(int frame) {
    if (frame < 0 || frame >= numFrames()) throw std::out_of_range("MovieClip: frame out of range");
    // Frame 3 at 12 fps sets the time to 0.25 s, the start of that frame.
    mCurrentTime = frame / mFps;
    showFrame(frame);
}

void MovieClip::advanceTime(double time) {
    if (!mPlaying || !(time > 0)) return;
    double total = totalTime();
    mCurrentTime += time;
    if (mCurrentTime >= total) {
        if (!mLoop) {
            mCurrentTime = total;
            mPlaying = false;
            showFrame(numFrames() - 1);
            dispatchEventWith("complete");
            return;
        }
        // With 5 frames at 10 fps (0.5 s), a time of 0.62 wraps to 0.12, which is frame 1.
        mCurrentTime = std::fmod(mCurrentTime, total);
    }
    // The small margin keeps frame boundaries reached by summed steps on the new frame.
    int frame = static_cast<int>(std::floor(mCurrentTime * mFps + 1e-9));
    showFrame(frame < numFrames() ? frame : numFrames() - 1);
}

void MovieClip::showFrame(int frame) {
    // mCurrentFrame starts at 0, matching the first texture Image was built with.
    if (frame == mCurrentFrame) return;
    mCurrentFrame = frame;
    setTexture(mFrames[frame]);
}
