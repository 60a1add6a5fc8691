#pragma once
#include "platform/io/PcmBuffer.h"
#include "platform/audio/SoundClip.h"

struct Mix_Chunk;

// A sound as SDL2_mixer plays it: a chunk over samples already in the mixer's format. Freeing
// the chunk stops the channels that play it, before the samples go.
class MixerClip : public SoundClip {
public:
    // A chunk over pcm, which the clip keeps (the chunk does not own it). Any thread, once the
    // audio device is open.
    MixerClip(PcmBuffer pcm, int frequency);
    // A chunk the mixer made and owns with its samples.
    MixerClip(Mix_Chunk* chunk, int frequency, int frameBytes);
    ~MixerClip() override;
    MixerClip(const MixerClip&) = delete;
    MixerClip& operator=(const MixerClip&) = delete;

    Mix_Chunk* chunk() const { return mChunk; }

private:
    PcmBuffer mPcm;  // empty for a chunk the mixer made
    Mix_Chunk* mChunk;
};
