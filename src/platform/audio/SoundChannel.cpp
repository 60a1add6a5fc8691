/*
 * Tracks one playing by the clock rather than by asking the mixer: position is worked out from the
 * scheduler time since construction, the span from start to the sound's end, and the loop count.
 * Stop and transform changes go to the backend through the weak pointer while the voice is live.
 * After detach the voice is -1 and position returns the value captured then.
 */
#include "platform/audio/SoundChannel.h"

#include <cmath>

#include "platform/time/Scheduler.h"
#include "platform/audio/SoundBackend.h"

SoundChannel::SoundChannel(std::weak_ptr<SoundBackend> backend, int voice, double startMs, double lengthMs, int loops,
                           const SoundTransform& transform)
    : mBackend(std::move(backend)),
      mVoice(voice),
      mStartMs(startMs),
      mLengthMs(lengthMs),
      mLoops(loops),
      mTransform(transform.clamped()),
      mStartedAt(Scheduler::instance().nowMs()),
      mEndPosition(startMs) {}

void SoundChannel::stop() {
    if (mVoice < 0) return;
    // The backend erases and detaches this channel itself; when the backend is gone, the channel
    // detaches here instead.
    if (auto backend = mBackend.lock()) backend->stop(mVoice);  // detaches this channel
    else detach();
}

void SoundChannel::setSoundTransform(const SoundTransform& transform) {
    mTransform = transform.clamped();
    if (mVoice < 0) return;
    if (auto backend = mBackend.lock()) backend->setTransform(mVoice, mTransform);
}

double SoundChannel::position() const {
    if (mVoice < 0) return mEndPosition;
    double span = mLengthMs - mStartMs;
    if (span <= 0) return mStartMs;
    double elapsed = Scheduler::instance().nowMs() - mStartedAt;
    // The end may not have been delivered yet: hold at the last sample.
    if (mLoops >= 0 && elapsed >= span * (mLoops + 1)) return mLengthMs;
    // For example, start 1000, length 4000 and loops 1 give a span of 3000; 4500 ms elapsed gives
    // 1000 + 1500 = 2500, and from 6000 ms on the result is 4000.
    return mStartMs + std::fmod(elapsed, span);
}

void SoundChannel::detach() {
    // The position is captured before the voice is cleared, because position reads the live clock
    // only while mVoice >= 0.
    mEndPosition = position();
    mVoice = -1;
}
