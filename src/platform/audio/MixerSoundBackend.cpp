#include "platform/audio/MixerSoundBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <stdexcept>

#include "platform/audio/MixerClip.h"
#include "platform/audio/Sound.h"
#include "platform/io/VorbisDecoder.h"

namespace {

// The one backend SDL2_mixer's plain-function callback reports to.
std::mutex gInstanceMutex;
MixerSoundBackend* gInstance = nullptr;

constexpr int kInitialChannels = 32;

// libasound reports a missing card with lines of its own on stderr; the one warning below says
// it all, so its error handler is silenced (the library is loaded only where ALSA exists).
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void silenceAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa) return;
    auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(&ignoreAlsaError);
}

bool openAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

}  // namespace

MixerSoundBackend::MixerSoundBackend() {
    silenceAlsa();
    if (!openAudio()) {
        // SDL does not fall back by itself: go silent on the dummy driver, whose sounds still end.
        std::fprintf(stderr, "Warning: no audio device (%s); the game runs without sound\n", SDL_GetError());
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!openAudio()) throw std::runtime_error(std::string("cannot open audio: ") + SDL_GetError());
    }
    Uint16 format = MIX_DEFAULT_FORMAT;
    Mix_QuerySpec(&mFrequency, &format, &mChannels);
    mFrameBytes = mChannels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    mVoiceOnChannel.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
    {
        std::lock_guard<std::mutex> lock(gInstanceMutex);
        gInstance = this;
    }
    Mix_ChannelFinished(&MixerSoundBackend::onChannelFinished);
    Mix_HookMusic(&MixerSoundBackend::mixStreams, nullptr);
}

MixerSoundBackend::~MixerSoundBackend() {
    Mix_HookMusic(nullptr, nullptr);
    Mix_ChannelFinished(nullptr);
    {
        std::lock_guard<std::mutex> lock(gInstanceMutex);
        if (gInstance == this) gInstance = nullptr;
    }
    Mix_HaltChannel(-1);
    for (auto& [voice, playing] : mVoices) Mix_FreeChunk(playing.offsetChunk);
    mVoices.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<const SoundClip> MixerSoundBackend::decode(const std::vector<std::uint8_t>& bytes,
                                                           const std::string& name) {
    // Ogg Vorbis is decoded here, on the caller's thread: the mixer's own loader would hold the
    // audio device's lock for the whole decode, so that decoding threads take turns.
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        try {
            return std::make_shared<MixerClip>(VorbisDecoder::decode(bytes, mFrequency, mChannels), mFrequency);
        } catch (const std::exception& error) {
            // Whatever went wrong (std::bad_alloc included), the player is told which file.
            throw std::runtime_error("cannot decode sound \"" + name + "\": " + error.what());
        }
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) throw std::runtime_error("cannot decode sound \"" + name + "\": " + Mix_GetError());
    return std::make_shared<MixerClip>(chunk, mFrequency, mFrameBytes);
}

std::shared_ptr<const SoundClip> MixerSoundBackend::stream(std::vector<std::uint8_t> bytes, const std::string& name) {
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0) return decode(bytes, name);
    int channels = 0;
    long rate = 0;
    std::size_t frames = 0;
    bool mixable = false;
    try {
        VorbisStream stream(bytes);
        channels = stream.channels();
        rate = stream.rate();
        frames = stream.frames();
        // Mixed in as it decodes only at the mixer's rate, mono or in the mixer's channels.
        mixable = rate == mFrequency && (channels == 1 || channels == mChannels);
        // Decoded once through, as a sound decoded whole is: a stream damaged past its headers is
        // refused now, naming the file, rather than found out while it plays.
        if (mixable) stream.readToEnd();
    } catch (const std::exception& error) {
        throw std::runtime_error("cannot decode sound \"" + name + "\": " + error.what());
    }
    if (!mixable) return decode(bytes, name);
    return std::make_shared<StreamedClip>(std::move(bytes), channels, rate, frames);
}

int MixerSoundBackend::channelCount() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return static_cast<int>(mVoiceOnChannel.size());
}

int MixerSoundBackend::startVoice(const Sound& sound, double startMs, int loops, const SoundTransform& transform) {
    if (auto streamed = std::dynamic_pointer_cast<const StreamedClip>(sound.clip()))
        return startStream(std::move(streamed), startMs, loops, transform);
    auto clip = std::static_pointer_cast<const MixerClip>(sound.clip());
    Mix_Chunk* chunk = clip->chunk();
    Mix_Chunk* offsetChunk = nullptr;
    Uint32 offset = static_cast<Uint32>(std::floor(startMs * mFrequency / 1000.0)) * static_cast<Uint32>(mFrameBytes);
    if (offset > 0) {
        if (offset >= chunk->alen) offset = chunk->alen - chunk->alen % static_cast<Uint32>(mFrameBytes);
        offsetChunk = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
        if (!offsetChunk) return -1;
        offsetChunk->volume = chunk->volume;
        chunk = offsetChunk;
    }

    const int voice = mNextVoice++;
    int channel = -1;
    // A channel is free once its end has been recorded; channels are only ever taken here.
    for (;;) {
        std::size_t count = 0;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            for (std::size_t i = 0; i < mVoiceOnChannel.size(); ++i) {
                if (mVoiceOnChannel[i] == 0) {
                    mVoiceOnChannel[i] = voice;
                    channel = static_cast<int>(i);
                    break;
                }
            }
            count = mVoiceOnChannel.size();
        }
        if (channel >= 0) break;
        // All busy: grow (outside the lock: the mixer holds its own lock while calling back).
        int grown = Mix_AllocateChannels(static_cast<int>(count * 2));
        std::lock_guard<std::mutex> lock(mMutex);
        if (static_cast<std::size_t>(grown) <= mVoiceOnChannel.size()) break;
        mVoiceOnChannel.resize(static_cast<std::size_t>(grown), 0);
    }
    if (channel < 0) {
        Mix_FreeChunk(offsetChunk);
        return -1;
    }

    applyTransform(channel, transform);
    if (Mix_PlayChannel(channel, chunk, loops) < 0) {
        std::lock_guard<std::mutex> lock(mMutex);
        mVoiceOnChannel[static_cast<std::size_t>(channel)] = 0;
        Mix_FreeChunk(offsetChunk);
        return -1;
    }
    mVoices[voice] = Voice{channel, std::move(clip), offsetChunk};
    return voice;
}

MixerSoundBackend::Stream::Stream(int voice, std::shared_ptr<const StreamedClip> clip, std::size_t startFrame, int loops)
    : voice(voice), clip(std::move(clip)), decoder(this->clip->bytes()), startFrame(startFrame), loopsLeft(loops) {
    decoder.seek(startFrame);
}

int MixerSoundBackend::startStream(std::shared_ptr<const StreamedClip> clip, double startMs, int loops,
                                   const SoundTransform& transform) {
    const auto startFrame = std::min(clip->frames(), static_cast<std::size_t>(std::floor(startMs * clip->rate() / 1000.0)));
    std::unique_ptr<Stream> stream;
    try {
        stream = std::make_unique<Stream>(mNextVoice, std::move(clip), startFrame, loops);
    } catch (const std::runtime_error&) {
        return -1;  // checked whole when it was read: nothing a player could be told here
    }
    setGains(*stream, transform);
    std::lock_guard<std::mutex> lock(mStreamMutex);
    mStreams.push_back(std::move(stream));
    return mNextVoice++;
}

void MixerSoundBackend::setGains(Stream& stream, const SoundTransform& transform) {
    stream.volume = static_cast<float>(transform.volume);
    // As the mixer's own panning: the far side fades, the near side stays whole.
    stream.left = static_cast<float>(transform.volume * std::min(1.0, 1.0 - transform.pan));
    stream.right = static_cast<float>(transform.volume * std::min(1.0, 1.0 + transform.pan));
}

void MixerSoundBackend::mixStreams(void*, std::uint8_t* out, int bytes) {
    std::lock_guard<std::mutex> instanceLock(gInstanceMutex);
    MixerSoundBackend* self = gInstance;
    if (!self) return;
    std::vector<int> ended;
    {
        std::lock_guard<std::mutex> lock(self->mStreamMutex);
        const auto frames = static_cast<std::size_t>(bytes / self->mFrameBytes);
        for (const auto& stream : self->mStreams) {
            if (stream->ended || self->mixInto(*stream, reinterpret_cast<std::int16_t*>(out), frames)) continue;
            stream->ended = true;
            ended.push_back(stream->voice);
        }
    }
    if (ended.empty()) return;
    std::lock_guard<std::mutex> lock(self->mMutex);
    self->mEnded.insert(self->mEnded.end(), ended.begin(), ended.end());
}

bool MixerSoundBackend::mixInto(Stream& stream, std::int16_t* out, std::size_t frames) {
    std::int16_t samples[4096];
    const auto in = static_cast<std::size_t>(stream.clip->channels());
    const auto outChannels = static_cast<std::size_t>(mChannels);
    const std::size_t most = std::size(samples) / in;
    bool fromTheStart = false;  // an empty stretch looped ends rather than spins
    for (std::size_t done = 0; done < frames;) {
        std::size_t got = 0;
        try {
            got = stream.decoder.read(samples, std::min(frames - done, most) * in * sizeof(std::int16_t));
            if (got == 0) {
                if (stream.loopsLeft == 0 || fromTheStart) return false;
                if (stream.loopsLeft > 0) --stream.loopsLeft;
                stream.decoder.seek(stream.startFrame);
                fromTheStart = true;
                continue;
            }
        } catch (const std::runtime_error&) {
            return false;  // damaged past its checks: it ends there
        }
        fromTheStart = false;
        std::int16_t* to = out + done * outChannels;
        for (std::size_t frame = 0; frame < got; ++frame) {
            for (std::size_t c = 0; c < outChannels; ++c) {
                const float gain = outChannels != 2 ? stream.volume : c == 0 ? stream.left : stream.right;
                const float sample = samples[frame * in + (in == 1 ? 0 : c)] * gain;
                const float mixed = std::clamp(to[frame * outChannels + c] + sample, -32768.0f, 32767.0f);
                to[frame * outChannels + c] = static_cast<std::int16_t>(mixed);
            }
        }
        done += got;
    }
    return true;
}

int MixerSoundBackend::channelOf(int voice) {
    auto found = mVoices.find(voice);
    if (found == mVoices.end()) return -1;
    std::lock_guard<std::mutex> lock(mMutex);
    int channel = found->second.channel;
    return mVoiceOnChannel[static_cast<std::size_t>(channel)] == voice ? channel : -1;
}

void MixerSoundBackend::stopVoice(int voice) {
    // Halting runs the finished callback on this thread, which records the end.
    if (int channel = channelOf(voice); channel >= 0) {
        Mix_HaltChannel(channel);
        return;
    }
    std::unique_ptr<Stream> stopped;  // let go of outside the lock
    std::lock_guard<std::mutex> lock(mStreamMutex);
    auto found = std::find_if(mStreams.begin(), mStreams.end(), [voice](const auto& s) { return s->voice == voice; });
    if (found == mStreams.end()) return;
    stopped = std::move(*found);
    mStreams.erase(found);
}

void MixerSoundBackend::setVoiceTransform(int voice, const SoundTransform& transform) {
    if (int channel = channelOf(voice); channel >= 0) {
        applyTransform(channel, transform);
        return;
    }
    std::lock_guard<std::mutex> lock(mStreamMutex);
    for (const auto& stream : mStreams)
        if (stream->voice == voice) setGains(*stream, transform);
}

void MixerSoundBackend::applyTransform(int channel, const SoundTransform& transform) {
    Mix_Volume(channel, static_cast<int>(std::lround(transform.volume * MIX_MAX_VOLUME)));
    // Centred is 255/255, which also removes the panning effect from a reused channel.
    auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0, 1.0 - transform.pan)));
    auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0, 1.0 + transform.pan)));
    Mix_SetPanning(channel, left, right);
}

std::vector<int> MixerSoundBackend::takeEndedVoices() {
    {
        // Ended streams go here, on the main thread, not on the audio thread.
        std::vector<std::unique_ptr<Stream>> over;
        std::lock_guard<std::mutex> lock(mStreamMutex);
        for (auto& stream : mStreams)
            if (stream->ended) over.push_back(std::move(stream));
        std::erase(mStreams, nullptr);
    }
    std::vector<int> ended;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        ended.swap(mEnded);
    }
    for (int voice : ended) {
        auto found = mVoices.find(voice);
        if (found == mVoices.end()) continue;
        Mix_FreeChunk(found->second.offsetChunk);
        mVoices.erase(found);
    }
    return ended;
}

void MixerSoundBackend::onChannelFinished(int channel) {
    std::lock_guard<std::mutex> instanceLock(gInstanceMutex);
    MixerSoundBackend* self = gInstance;
    if (!self) return;
    std::lock_guard<std::mutex> lock(self->mMutex);
    if (channel < 0 || static_cast<std::size_t>(channel) >= self->mVoiceOnChannel.size()) return;
    int& voice = self->mVoiceOnChannel[static_cast<std::size_t>(channel)];
    if (voice != 0) self->mEnded.push_back(voice);
    voice = 0;
}
