#pragma once
#include <memory>

#include "platform/audio/SoundTransform.h"
#include "platform/events/EventDispatcher.h"

class SoundBackend;

// One playing of a Sound. Dispatches "soundComplete" from the event loop when it ends by
// itself, never after stop(). The sound goes on playing if the channel is let go.
class SoundChannel : public EventDispatcher {
public:
    // Made by Sound::play.
    SoundChannel(std::weak_ptr<SoundBackend> backend, int voice, double startMs, double lengthMs, int loops,
                 const SoundTransform& transform);

    void stop();
    const SoundTransform& soundTransform() const { return mTransform; }
    // Takes effect at once; volume is held within 0 to 1, pan within -1 to 1.
    void setSoundTransform(const SoundTransform& transform);
    // Milliseconds into the sound; frozen once the channel has ended.
    double position() const;
    bool playing() const { return mVoice >= 0; }

private:
    friend class SoundBackend;
    // The voice has ended (by itself or stopped): the channel lets go of it.
    void detach();

    std::weak_ptr<SoundBackend> mBackend;
    int mVoice;
    double mStartMs;
    double mLengthMs;
    int mLoops;
    SoundTransform mTransform;
    double mStartedAt;
    double mEndPosition = 0;
};
