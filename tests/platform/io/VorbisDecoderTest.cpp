#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/audio/MixerClip.h"
#include "platform/audio/MixerSoundBackend.h"
#include "platform/io/OggCheck.h"
#include "platform/io/RegularFile.h"
#include "platform/audio/Sound.h"
#include "platform/audio/SoundBackend.h"
#include "platform/io/VorbisDecoder.h"
#include "harness/OggEdits.h"

namespace fs = std::filesystem;

namespace {
const fs::path kAudio = fs::path(VERBOLUNE_TEST_ASSETS) / "audio";

std::vector<fs::path> builtSounds() {
    std::vector<fs::path> files;
    if (fs::exists(kAudio))
        for (const auto& entry : fs::directory_iterator(kAudio))
            if (entry.path().extension() == ".ogg") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

double rms(const std::int16_t* samples, std::size_t count) {
    double sum = 0;
    for (std::size_t i = 0; i < count; ++i) sum += double(samples[i]) * samples[i];
    return count ? std::sqrt(sum / double(count)) : 0;
}

// The mixer on SDL's dummy driver: it opens at 44.1 kHz stereo.
class VorbisDecode : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (builtSounds().empty()) GTEST_SKIP() << "no built sounds";
    }
    void TearDown() override { SoundBackend::setCurrent(nullptr); }
};
}  // namespace

// Every sound of the game, decoded our way and by the mixer's own loader (which decodes
// with libvorbisfile too, then converts): the same length, every sample within one step.
TEST_F(VorbisDecode, EverySoundIsWhatTheMixerItselfDecodesWithinOneStep) {
    auto backend = std::make_shared<MixerSoundBackend>();
    Mix_Init(MIX_INIT_OGG);
    for (const fs::path& file : builtSounds()) {
        SCOPED_TRACE(file.filename().string());
        const std::vector<std::uint8_t> bytes = RegularFile::read(file, Sound::kMostFileBytes);
        auto ours = std::static_pointer_cast<const MixerClip>(backend->decode(bytes, file.string()));
        Mix_Chunk* theirs = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
        ASSERT_NE(theirs, nullptr) << Mix_GetError();
        ASSERT_EQ(ours->chunk()->alen, theirs->alen);
        const auto* a = reinterpret_cast<const std::int16_t*>(ours->chunk()->abuf);
        const auto* b = reinterpret_cast<const std::int16_t*>(theirs->abuf);
        int worst = 0;
        for (std::size_t i = 0; i < theirs->alen / 2; ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
        EXPECT_LE(worst, 1);
        EXPECT_GT(rms(a, theirs->alen / 2), 10.0);  // not silence
        Mix_FreeChunk(theirs);
    }
}

// Mono doubled into stereo as it decodes; another rate or channel count through SDL's converter.
TEST_F(VorbisDecode, MonoAndStereoAtTheMixersRateDecodeStraightOthersAreConverted) {
    const std::vector<std::uint8_t> mono = RegularFile::read(kAudio / "page tourne-001.ogg", Sound::kMostFileBytes);
    const PcmBuffer one = VorbisDecoder::decode(mono, 44100, 1);
    const PcmBuffer two = VorbisDecoder::decode(mono, 44100, 2);
    ASSERT_EQ(one.channels, 1);
    ASSERT_EQ(two.channels, 2);
    ASSERT_EQ(two.frames, one.frames);
    for (std::size_t i = 0; i < one.frames; ++i) {
        ASSERT_EQ(two.samples[2 * i], one.samples[i]) << i;
        ASSERT_EQ(two.samples[2 * i + 1], one.samples[i]) << i;
    }
    EXPECT_EQ(two.bytes(), one.frames * 4);

    const PcmBuffer faster = VorbisDecoder::decode(mono, 48000, 2);
    EXPECT_NEAR(double(faster.frames), one.frames * 48000.0 / 44100.0, one.frames * 0.01);
    EXPECT_NEAR(rms(faster.samples.get(), faster.frames * 2), rms(one.samples.get(), one.frames), 0.05 * rms(one.samples.get(), one.frames));
}

TEST_F(VorbisDecode, WhatIsNoVorbisStreamSaysSo) {
    std::vector<std::uint8_t> bytes = RegularFile::read(kAudio / "ui click.ogg", Sound::kMostFileBytes);
    // The identification packet damaged: the pages are whole but hold no Vorbis stream.
    bytes[29] = 'X';
    try {
        VorbisDecoder::decode(bytes, 44100, 2);
        FAIL() << "decoded";
    } catch (const std::runtime_error& error) {
        EXPECT_STRNE(error.what(), "");
    }
}

// The length is what the last page claims: a claim nothing could hold is refused before any
// room is made for it, naming the file; a smaller false claim costs only what the stream holds.
TEST_F(VorbisDecode, ALengthClaimedByTheLastPageIsNotTakenOnTrust) {
    const std::vector<std::uint8_t> whole = RegularFile::read(kAudio / "page tourne-001.ogg", Sound::kMostFileBytes);
    const std::size_t frames = VorbisDecoder::decode(whole, 44100, 2).frames;
    auto claiming = [&](std::uint64_t claim) {
        std::vector<std::uint8_t> bytes = ogg_edits::claiming(whole, claim);
        EXPECT_EQ(OggCheck::problem(bytes), "");
        return bytes;
    };
    auto backend = std::make_shared<MixerSoundBackend>();
    for (const std::uint64_t claim : {std::uint64_t(1) << 40, std::uint64_t(1) << 31}) {
        try {
            backend->decode(claiming(claim), "claims.ogg");
            ADD_FAILURE() << claim << " frames decoded";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), "cannot decode sound \"claims.ogg\": its last page claims " +
                                                     std::to_string(claim) +
                                                     " samples a channel at 44100 Hz, more than a sound may hold (ten "
                                                     "minutes of stereo)");
        }
    }
    // Without its true end the last packet is no longer cut to it: a block more at most.
    for (const int channels : {2, 1}) {
        const PcmBuffer held = VorbisDecoder::decode(claiming(frames * 50), 44100, channels);
        EXPECT_GE(held.frames, frames);
        EXPECT_LE(held.frames, frames + 4096);
    }
}

// Decoders on many threads at once share nothing: each result is what one thread alone makes.
TEST_F(VorbisDecode, ManyThreadsDecodeAtOnceWithTheSameResults) {
    const std::vector<fs::path> files = builtSounds();
    std::vector<std::vector<std::uint8_t>> inputs;
    for (std::size_t i = 0; i < files.size() && inputs.size() < 8; i += 9) inputs.push_back(RegularFile::read(files[i], Sound::kMostFileBytes));
    std::vector<PcmBuffer> alone;
    for (const auto& bytes : inputs) alone.push_back(VorbisDecoder::decode(bytes, 44100, 2));
    std::vector<PcmBuffer> together(inputs.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < inputs.size(); ++i)
        threads.emplace_back([&, i] { together[i] = VorbisDecoder::decode(inputs[i], 44100, 2); });
    for (std::thread& thread : threads) thread.join();
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        ASSERT_EQ(together[i].frames, alone[i].frames);
        EXPECT_TRUE(std::equal(alone[i].samples.get(), alone[i].samples.get() + alone[i].frames * 2, together[i].samples.get()));
    }
}

// A stream damaged past its headers is refused the same way whether it is decoded whole or kept
// to be decoded as it plays: links that change the rate or the channels, and a last page that
// claims fewer samples than the stream holds.
TEST_F(VorbisDecode, AStreamedSoundIsCheckedAsADecodedOneIs) {
    using namespace ogg_edits;
    const Bytes stereo = RegularFile::read(kAudio / "ambiance loc-fee.ogg", Sound::kMostFileBytes);
    const Bytes mono = RegularFile::read(kAudio / "page tourne-001.ogg", Sound::kMostFileBytes);
    const std::pair<Bytes, std::string> cases[] = {
        {chained(stereo, mono), "its link 2 has 1 channel at 44100 Hz, the first 2 at 44100 Hz"},
        {chained(mono, withRate(mono, 22050)), "its link 2 has 1 channel at 22050 Hz, the first 1 at 44100 Hz"},
        {chained(mono, stereo), "its link 2 has 2 channels at 44100 Hz, the first 1 at 44100 Hz"},
        {claiming(stereo, claimedFrames(stereo) / 2), "it holds more samples than its headers say"},
        {claiming(mono, claimedFrames(mono) - 2000), "it holds more samples than its headers say"},
    };
    auto backend = std::make_shared<MixerSoundBackend>();
    for (const auto& [bytes, problem] : cases) {
        SCOPED_TRACE(problem);
        ASSERT_EQ(OggCheck::problem(bytes), "");
        const std::string expected = "cannot decode sound \"damaged.ogg\": " + problem;
        for (const bool streamed : {false, true}) {
            try {
                streamed ? backend->stream(bytes, "damaged.ogg") : backend->decode(bytes, "damaged.ogg");
                ADD_FAILURE() << (streamed ? "streamed" : "decoded");
            } catch (const std::runtime_error& error) {
                EXPECT_EQ(error.what(), expected);
            }
        }
    }
    // Links that agree make one sound, as long as both.
    const Bytes twice = chained(mono, mono);
    EXPECT_EQ(VorbisDecoder::decode(twice, 44100, 1).frames, 2 * VorbisDecoder::decode(mono, 44100, 1).frames);
    EXPECT_NO_THROW(backend->stream(twice, "twice.ogg"));
}

// The decoded sounds alive at once hold a bounded amount: past it a sound is refused, naming
// it, before its samples are decoded; the room comes back as sounds go.
TEST_F(VorbisDecode, DecodedSoundsTogetherHoldABoundedAmount) {
    auto backend = std::make_shared<MixerSoundBackend>();
    const ogg_edits::Bytes click = RegularFile::read(kAudio / "ui click.ogg", Sound::kMostFileBytes);
    const std::size_t before = PcmBuffer::heldBytes();
    {
        auto clip = std::static_pointer_cast<const MixerClip>(backend->decode(click, "click.ogg"));
        EXPECT_EQ(PcmBuffer::heldBytes(), before + clip->chunk()->alen);
    }
    EXPECT_EQ(PcmBuffer::heldBytes(), before);

    // All but a second of stereo taken by sounds already held (mapped, never touched).
    std::vector<PcmBuffer> held;
    while (PcmBuffer::heldBytes() + (std::size_t(64) << 20) < PcmBuffer::kMostBytes)
        held.emplace_back(std::size_t(16) << 20, 2);
    held.emplace_back((PcmBuffer::kMostBytes - PcmBuffer::heldBytes()) / 4 - 44100, 2);
    EXPECT_NO_THROW(backend->decode(click, "click.ogg"));  // well under a second
    const ogg_edits::Bytes longer = RegularFile::read(kAudio / "ambiance loc-fee.ogg", Sound::kMostFileBytes);
    try {
        backend->decode(longer, "ambiance.ogg");
        ADD_FAILURE() << "decoded";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("cannot decode sound \"ambiance.ogg\": its "), std::string::npos)
            << error.what();
        EXPECT_NE(std::string(error.what()).find("more than the 256 MB they may hold together"), std::string::npos)
            << error.what();
    }
    held.pop_back();
    EXPECT_NO_THROW(backend->decode(longer, "ambiance.ogg"));
}
