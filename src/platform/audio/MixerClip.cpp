/*
 * Wraps samples in an SDL_mixer chunk and works out the clip's length in milliseconds.
 */
#include "platform/audio/MixerClip.h"

#include <SDL_mixer.h>

#include <stdexcept>
#include <string>

MixerClip::MixerClip(PcmBuffer pcm, int frequency)
    : mPcm(std::move(pcm)),
      mChunk(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(mPcm.samples.get()), static_cast<Uint32>(mPcm.bytes()))) {
    if (!mChunk) throw std::runtime_error(std::string("cannot make a mixer chunk: ") + Mix_GetError());
    lengthMs = 1000.0 * static_cast<double>(mPcm.frames) / frequency;
}

MixerClip::MixerClip(Mix_Chunk* chunk, int frequency, int frameBytes) : mChunk(chunk) {
    // For example, 176400 bytes at 4 bytes per frame and 44100 Hz give 1000 ms.
    lengthMs = 1000.0 * chunk->alen / (static_cast<double>(frameBytes) * frequency);
}

MixerClip::~MixerClip() { Mix_FreeChunk(mChunk); }
