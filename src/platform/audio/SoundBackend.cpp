/*
 * Starts voices through a subclass's hooks and keeps each playing channel in mPlaying under its
 * voice id, so the main loop can turn voice ends into "soundComplete" events. A channel stops
 * itself or changes its transform through the friend link, and both calls go through mPlaying
 * first. deliver matches the ended ids the subclass reports against mPlaying, so a voice that was
 * stopped earlier yields no event. The process-wide current backend is made lazily as a
 * MixerSoundBackend unless setCurrent replaced it.
 */
#include "platform/audio/SoundBackend.h"

#include <algorithm>

#include "platform/audio/MixerSoundBackend.h"
#include "platform/audio/Sound.h"
#include "platform/audio/SoundChannel.h"
#include "platform/audio/SoundClip.h"

// A function-local static, so the pointer starts empty and current and setCurrent share the one
// instance.
static std::shared_ptr<SoundBackend>& currentBackend() {
    static std::shared_ptr<SoundBackend> backend;
    return backend;
}

// Detaching each channel still in mPlaying freezes its position and makes it report not playing.
SoundBackend::~SoundBackend() {
    for (auto& [voice, channel] : mPlaying) channel->detach();
}

std::shared_ptr<SoundBackend> SoundBackend::current() {
    std::shared_ptr<SoundBackend>& backend = currentBackend();
    // Built only when nothing is held, so after setCurrent(nullptr) the next call makes a fresh
    // mixer.
    if (!backend) backend = std::make_shared<MixerSoundBackend>();
    return backend;
}

// By default the whole buffer is decoded at once; a subclass that can stream overrides this.
std::shared_ptr<const SoundClip> SoundBackend::stream(std::vector<std::uint8_t> bytes, const std::string& name) {
    return decode(bytes, name);
}

void SoundBackend::setCurrent(std::shared_ptr<SoundBackend> backend) { currentBackend() = std::move(backend); }

std::shared_ptr<SoundChannel> SoundBackend::play(const Sound& sound, double startMs, int loops,
                                                 const SoundTransform& transform) {
    // Sound::length waits for a clip still decoding. For example, -50 becomes 0, and 12000 on a
    // 9000 ms sound becomes 9000.
    startMs = std::clamp(startMs, 0.0, sound.length());
    const SoundTransform held = transform.clamped();
    int voice = startVoice(sound, startMs, loops, held);
    auto channel = std::make_shared<SoundChannel>(weak_from_this(), voice, startMs, sound.length(), loops, held);
    // A voice of -1 still yields a channel, but it is never stored, so it reports not playing and
    // never completes.
    if (voice >= 0) mPlaying[voice] = channel;
    return channel;
}

void SoundBackend::deliverCompletions() {
    if (std::shared_ptr<SoundBackend> backend = currentBackend()) backend->deliver();
}

void SoundBackend::deliver() {
    for (int voice : takeEndedVoices()) {
        auto found = mPlaying.find(voice);
        if (found == mPlaying.end()) continue;  // stopped: no completion
        // The channel is moved out, erased and detached before dispatch, so a listener that calls
        // stop finds nothing to stop under the old voice.
        std::shared_ptr<SoundChannel> channel = std::move(found->second);
        mPlaying.erase(found);
        channel->detach();
        channel->dispatchEventWith("soundComplete");
    }
}

// Erases and detaches before telling the subclass, so when this voice later comes back from
// takeEndedVoices, deliver skips it and sends no completion.
void SoundBackend::stop(int voice) {
    auto found = mPlaying.find(voice);
    if (found == mPlaying.end()) return;
    std::shared_ptr<SoundChannel> channel = std::move(found->second);
    mPlaying.erase(found);
    channel->detach();
    stopVoice(voice);
}

void SoundBackend::setTransform(int voice, const SoundTransform& transform) {
    // A voice no longer in mPlaying is ignored.
    if (mPlaying.count(voice)) setVoiceTransform(voice, transform);
}
