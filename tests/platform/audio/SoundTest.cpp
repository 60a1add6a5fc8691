/*
 * Tests sound playback at two levels. Tests using Harness go through its recording backend and
 * manual clock, which log each play with its loops, volume changes and stop. There, completions
 * are fired by hand with finish and delivered only by the loop. The MixerSound tests switch to the
 * real SDL_mixer backend on the dummy driver, so sounds end in real time. waitFor polls
 * deliverCompletions until a condition holds. A post-mix hook captures what reaches the device, so
 * streamed Ogg output can be compared sample for sample against the fully decoded chunk. OggCheck
 * is tested on whole, truncated, corrupted and mended streams.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <memory>
#include <mutex>
#include <vector>

#include "harness/ManualClock.h"
#include "platform/audio/MixerClip.h"
#include "platform/audio/MixerSoundBackend.h"
#include "platform/audio/StreamedClip.h"
#include "platform/io/OggCheck.h"
#include "platform/time/RealClock.h"
#include "harness/RecordingSoundBackend.h"
#include "platform/audio/Sound.h"
#include "platform/audio/SoundBackend.h"
#include "platform/audio/SoundChannel.h"
#include "harness/Harness.h"
#include "harness/ScratchPath.h"

namespace {

// A mono 16-bit WAV file of a soft sine.
std::vector<std::uint8_t> wavFile(double seconds, int rate = 44100) {
    // Truncates to whole frames. For example, 0.5 s at 44100 Hz gives 22050 frames and 44100 data
    // bytes, since each mono 16-bit frame is 2 bytes.
    const std::uint32_t frames = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t dataBytes = frames * 2;
    std::vector<std::uint8_t> out;
    // Writes the value little-endian, low byte first, as RIFF requires.
    auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
    };
    tag("RIFF");
    // The RIFF size counts everything after this field: the 36 header bytes that follow plus the
    // data, so the file totals 44 + dataBytes.
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(static_cast<std::uint32_t>(rate), 4);
    // Byte rate is rate x 2, and the block align on the next line is 2, because each frame is one
    // 2-byte sample.
    put(static_cast<std::uint32_t>(rate * 2), 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(dataBytes, 4);
    for (std::uint32_t i = 0; i < frames; ++i)
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(3000 * std::sin(i * 0.06))), 2);
    return out;
}

}  // namespace

TEST(RecordedSound, PlaysAreRecordedWithLoopsVolumeChangesAndStops) {
    Harness harness;
    auto music = Sound::fromMemory(wavFile(0.5), "music");
    // Length is in milliseconds: 0.5 s of frames gives 500.
    EXPECT_NEAR(music->length(), 500, 0.1);

    auto channel = music->play(0, 1000, SoundTransform{0.0});
    channel->setSoundTransform(SoundTransform{0.5});
    // The recorded transform shows 1.0, so volumes above 1 are clamped before reaching the
    // backend.
    channel->setSoundTransform(SoundTransform{1.7});  // held to 1
    channel->stop();
    channel->setSoundTransform(SoundTransform{0.2});  // after the stop: no effect on the sound
    // After stop the channel still stores the new volume, but only three transforms are recorded,
    // so nothing is passed on to the stopped play.
    EXPECT_DOUBLE_EQ(channel->soundTransform().volume, 0.2);

    const auto& plays = harness.sounds().plays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].name, "music");
    EXPECT_EQ(plays[0].sound, music.get());
    EXPECT_EQ(plays[0].loops, 1000);
    ASSERT_EQ(plays[0].transforms.size(), 3u);
    EXPECT_DOUBLE_EQ(plays[0].transforms[0].volume, 0.0);
    EXPECT_DOUBLE_EQ(plays[0].transforms[1].volume, 0.5);
    EXPECT_DOUBLE_EQ(plays[0].transforms[2].volume, 1.0);
    EXPECT_TRUE(plays[0].stopped);
    EXPECT_EQ(harness.sounds().playingCount(), 0u);
}

TEST(RecordedSound, SoundCompleteComesFromTheLoopAndNeverAfterStop) {
    Harness harness;
    auto step = Sound::fromMemory(wavFile(0.1), "step");
    int completions = 0;
    auto first = step->play();
    auto second = step->play();
    first->addEventListener("soundComplete", Listener::unowned([&](Event& event) {
        EXPECT_EQ(event.target(), first.get());
        ++completions;
        step->play();  // the footstep chain: the next sound starts from the listener
    }));
    second->addEventListener("soundComplete", Listener::unowned([&](Event&) { ++completions; }));

    // finish only marks the play as ended. The event waits for the next turn of the loop, so
    // listeners never run inside backend code.
    harness.sounds().finish(0);
    EXPECT_EQ(completions, 0);  // not inside finish: the loop delivers it
    second->stop();
    harness.sounds().finish(1);  // ends after its stop: must stay silent
    harness.turn();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(first->playing());
    // Three plays: the two started here and the one started from the first listener. Only that
    // chained one is still playing.
    EXPECT_EQ(harness.sounds().plays().size(), 3u);
    EXPECT_EQ(harness.sounds().playingCount(), 1u);

    harness.sounds().finish(0);  // a second end of the same play is ignored
    harness.advanceFrames(2);
    EXPECT_EQ(completions, 1);
}

TEST(RecordedSound, PositionFollowsTheClockAcrossLoopsAndFreezesAtStop) {
    Harness harness;
    auto sound = Sound::fromMemory(wavFile(0.4), "loop");
    auto channel = sound->play(100, 2);
    harness.clock().advance(350);
    // play(100, 2) starts each run at 100 ms of a 400 ms sound, so a run lasts 300 ms. After 350
    // ms, the first run has ended and the second is 50 ms in, giving 100 + 50 = 150.
    EXPECT_NEAR(channel->position(), 150, 1e-6);  // 50 ms into the second run of 100..400
    channel->stop();
    harness.clock().advance(50);
    // Position stays at its value when stopped, although the clock moves on.
    EXPECT_NEAR(channel->position(), 150, 1e-6);
}

TEST(RecordedSound, UndecodableBytesAreAnErrorNamingTheSound) {
    Harness harness;
    try {
        Sound::fromMemory({'n', 'o', 'p', 'e'}, "bad.ogg");
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("bad.ogg"), std::string::npos);
    }
}

// The real mixer on SDL's dummy driver: no noise, but sounds end in real time.
class MixerSound : public ::testing::Test {
protected:
    void SetUp() override { SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE); }
    void TearDown() override {
        // The backend is cleared before the driver hint is reset, so no test keeps the mixer from
        // an earlier one. Restoring "dummy" undoes the bad driver set in the no-device test.
        SoundBackend::setCurrent(nullptr);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }

    // Delivers completions as the loop would until done() or limitMs have passed.
    static bool waitFor(const std::function<bool()>& done, double limitMs = 2000) {
        RealClock clock;
        // The limit is checked against a clock made on entry. Completions are delivered every 5
        // ms, as the game loop would.
        while (!done() && clock.nowMs() < limitMs) {
            SDL_Delay(5);
            SoundBackend::deliverCompletions();
        }
        return done();
    }
};

TEST_F(MixerSound, ShortSoundPlaysToItsEndAndLoopsLastLonger) {
    auto backend = std::make_shared<MixerSoundBackend>();
    SoundBackend::setCurrent(backend);
    auto beep = Sound::fromMemory(wavFile(0.08), "beep");
    EXPECT_NEAR(beep->length(), 80, 1);

    // From the play to the delivery of its completion, one play at a time: a late poll can
    // only lengthen the time, so the lower bounds hold on a busy machine.
    auto playedMs = [&](int loops) {
        RealClock clock;
        bool done = false;
        double at = 0;
        auto channel = beep->play(0, loops);
        channel->addEventListener("soundComplete", Listener::unowned([&](Event&) { done = true, at = clock.nowMs(); }));
        EXPECT_TRUE(waitFor([&] { return done; })) << loops << " loops";
        return at;
    };
    // One run of an 80 ms sound. 60 leaves room for timing slack, and late polling can only make
    // the time longer.
    EXPECT_GE(playedMs(0), 60);
    // Two loops mean three runs, 240 ms in all; 200 is the lower bound with slack.
    EXPECT_GE(playedMs(2), 200);  // three runs of 80 ms
}

TEST_F(MixerSound, StoppedSoundNeverCompletesAndChannelsGrowWhenAllAreBusy) {
    auto backend = std::make_shared<MixerSoundBackend>();
    SoundBackend::setCurrent(backend);
    auto beep = Sound::fromMemory(wavFile(0.15), "beep");

    std::vector<std::shared_ptr<SoundChannel>> channels;
    int completions = 0;
    for (int i = 0; i < 40; ++i) {
        channels.push_back(beep->play());
        channels.back()->addEventListener("soundComplete", Listener::unowned([&](Event&) { ++completions; }));
    }
    // 40 overlapping plays of a 150 ms sound must each get a channel, so the backend adds channels
    // instead of dropping plays.
    EXPECT_GE(backend->channelCount(), 40);
    for (int i = 0; i < 40; i += 2) channels[i]->stop();
    ASSERT_TRUE(waitFor([&] { return completions >= 20; }));
    // The extra wait and delivery catch any late completion from the 20 stopped plays, which must
    // stay at exactly 20.
    SDL_Delay(100);
    SoundBackend::deliverCompletions();
    EXPECT_EQ(completions, 20);
}

TEST_F(MixerSound, WithoutAnAudioDeviceItWarnsOnceAndRunsSilent) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-device", SDL_HINT_OVERRIDE);
    testing::internal::CaptureStderr();
    auto backend = std::make_shared<MixerSoundBackend>();
    const std::string warning = testing::internal::GetCapturedStderr();
    SoundBackend::setCurrent(backend);
    // Exactly one line of warning when the device cannot open, and none later for each play.
    EXPECT_EQ(std::count(warning.begin(), warning.end(), '\n'), 1) << warning;
    EXPECT_NE(warning.find("audio"), std::string::npos);

    bool done = false;
    Sound::fromMemory(wavFile(0.05), "beep")->play()->addEventListener("soundComplete", Listener::unowned([&](Event&) { done = true; }));
    // With no device, plays still complete on time, so game logic chained on soundComplete keeps
    // running.
    EXPECT_TRUE(waitFor([&] { return done; }));
}

TEST_F(MixerSound, OggFromTheBuiltAssetsDecodesToTheLengthTheRecorderReadsFromItsHeaders) {
    const std::string page = std::string(VERBOLUNE_TEST_ASSETS) + "/audio/page tourne-001.ogg";
    if (!std::filesystem::exists(page)) GTEST_SKIP() << "no built sounds";
    SoundBackend::setCurrent(std::make_shared<MixerSoundBackend>());
    const double decoded = Sound::fromFile(page)->length();
    SoundBackend::setCurrent(std::make_shared<RecordingSoundBackend>());
    const double fromHeaders = Sound::fromFile(page)->length();
    EXPECT_GT(decoded, 100);
    // The recorder takes the length from Ogg headers without decoding, and it must agree with the
    // real decode to within 1 ms.
    EXPECT_NEAR(fromHeaders, decoded, 1);
}

namespace {
// What the mixer sends to the device, taken on the audio thread.
struct MixedOutput {
    std::mutex mutex;
    std::vector<std::int16_t> samples;

    // Runs on the audio thread as the post-mix callback. The stream is read as 16-bit samples, so
    // bytes / 2 is the sample count. The mutex keeps the test thread's takeAll from racing with
    // this append.
    static void take(void* self, Uint8* stream, int bytes) {
        auto& output = *static_cast<MixedOutput*>(self);
        const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
        std::lock_guard<std::mutex> lock(output.mutex);
        output.samples.insert(output.samples.end(), samples, samples + bytes / 2);
    }
    std::vector<std::int16_t> takeAll() {
        std::lock_guard<std::mutex> lock(mutex);
        // Swaps in an empty vector, so each call returns only the samples mixed since the previous
        // one.
        return std::exchange(samples, {});
    }
};

double rootMeanSquare(const std::vector<std::int16_t>& samples) {
    double sum = 0;
    for (std::int16_t sample : samples) sum += double(sample) * sample;
    // Returns zero for an empty buffer rather than dividing by zero.
    return samples.empty() ? 0 : std::sqrt(sum / double(samples.size()));
}
}  // namespace

// A streamed sound is decoded on the audio thread as it plays: the device gets the decoded
// sound sample for sample, then again whole for its loop, and its completion comes after the
// loop; its volume follows the channel; a stopped one falls silent and never completes.
TEST_F(MixerSound, StreamedSoundReachesTheDeviceAsDecodedLoopsCompletesAndStops) {
    const std::string page = std::string(VERBOLUNE_TEST_ASSETS) + "/audio/page tourne-001.ogg";
    if (!std::filesystem::exists(page)) GTEST_SKIP() << "no built sounds";
    SoundBackend::setCurrent(std::make_shared<MixerSoundBackend>());
    auto decoded = Sound::fromFile(page);
    auto streamed = Sound::fromFile(page, true);
    ASSERT_NE(std::dynamic_pointer_cast<const StreamedClip>(streamed->clip()), nullptr);
    EXPECT_NEAR(streamed->length(), decoded->length(), 0.01);
    const Mix_Chunk* chunk = std::static_pointer_cast<const MixerClip>(decoded->clip())->chunk();
    const auto* pcm = reinterpret_cast<const std::int16_t*>(chunk->abuf);
    const std::vector<std::int16_t> once(pcm, pcm + chunk->alen / 2);

    MixedOutput output;
    Mix_SetPostMix(&MixedOutput::take, &output);
    bool completed = false;
    auto channel = streamed->play(0, 1);
    channel->addEventListener("soundComplete", Listener::unowned([&](Event&) { completed = true; }));
    ASSERT_TRUE(waitFor([&] { return completed; }, 4000));
    std::vector<std::int16_t> heard = output.takeAll();
    const auto sounding = [](const std::vector<std::int16_t>& samples) {
        return std::find_if(samples.begin(), samples.end(), [](std::int16_t s) { return s != 0; }) - samples.begin();
    };
    // Aligns the two streams by their first non-zero sample. For example, if the device first
    // sounds at sample 1000 and the decoded chunk at 200, the streamed copy began at 800.
    const auto from = sounding(heard) - sounding(once);
    ASSERT_GE(from, 0);
    // play(0, 1) means the sound plus one loop. Two whole decoded copies must follow the start,
    // back to back and byte-equal.
    ASSERT_GE(heard.size(), from + 2 * once.size());
    for (int run = 0; run < 2; ++run)
        EXPECT_TRUE(std::equal(once.begin(), once.end(), heard.begin() + from + run * once.size())) << "run " << run;

    completed = false;
    channel = streamed->play(0, 1000, SoundTransform{0.5});
    channel->addEventListener("soundComplete", Listener::unowned([&](Event&) { completed = true; }));
    SDL_Delay(300);
    heard = output.takeAll();
    // At volume 0.5, the RMS should be half that of the same length of the decoded sound, within
    // 10% of the measured value.
    EXPECT_NEAR(rootMeanSquare(heard), 0.5 * rootMeanSquare(std::vector<std::int16_t>(once.begin(), once.begin() + heard.size())),
                0.1 * rootMeanSquare(heard));
    channel->stop();
    SDL_Delay(100);
    // Discards what was mixed before the stop took effect. The next 100 ms must still reach the
    // device but be all zeros.
    output.takeAll();
    SDL_Delay(100);
    heard = output.takeAll();
    EXPECT_FALSE(heard.empty());
    EXPECT_EQ(rootMeanSquare(heard), 0);
    SoundBackend::deliverCompletions();
    // The stopped streamed play sends no completion, even after delivery.
    EXPECT_FALSE(completed);
    Mix_SetPostMix(nullptr, nullptr);
}

TEST(OggCheck, OnlyAWholeStreamPasses) {
    const std::string file = std::string(VERBOLUNE_TEST_ASSETS) + "/audio/page tourne-001.ogg";
    std::ifstream in(file, std::ios::binary);
    if (!in) GTEST_SKIP() << "no built sounds";
    const std::vector<std::uint8_t> whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(OggCheck::problem(whole), "");

    auto cut = [&](std::size_t size) { return std::vector<std::uint8_t>(whole.begin(), whole.begin() + size); };
    std::vector<std::uint8_t> damaged = whole;
    damaged[damaged.size() / 2] ^= 0x10;
    const std::pair<std::vector<std::uint8_t>, std::string> cases[] = {
        {{}, "the file is empty"},
        {cut(whole.size() / 2), "cut short"},
        {cut(whole.size() - 1), "cut short"},
        {cut(20), "cut short"},
        {damaged, "damaged at byte"},
        {std::vector<std::uint8_t>(300, 0x5A), "not an Ogg stream"},
    };
    for (const auto& [bytes, problem] : cases)
        EXPECT_EQ(OggCheck::problem(bytes).rfind(problem, 0), 0u) << OggCheck::problem(bytes);

    // Cut at a page boundary the pages are whole, but the end of the stream is missing.
    std::size_t lastPage = whole.size() - 1;
    while (std::memcmp(&whole[lastPage], "OggS", 4) != 0) --lastPage;
    EXPECT_EQ(OggCheck::problem(cut(lastPage)), "cut short: the stream has no end");

    // The damaged page with its checksum mended: whole again, as far as pages go.
    OggCheck::mendChecksums(damaged);
    EXPECT_EQ(OggCheck::problem(damaged), "");
    EXPECT_NE(damaged, whole);
}

TEST(RecordedSound, OggFileCutShortIsAnErrorNamingIt) {
    Harness harness;
    const std::string file = std::string(VERBOLUNE_TEST_ASSETS) + "/audio/ambiance loc-fee.ogg";
    std::ifstream in(file, std::ios::binary);
    if (!in) GTEST_SKIP() << "no built sounds";
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::filesystem::path half = scratchPath("verbolune-half-ambiance.ogg");
    std::ofstream(half, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    try {
        Sound::fromFile(half.string());
        ADD_FAILURE() << "half a sound decoded";
    } catch (const std::runtime_error& error) {
        // The path is quoted in the message and followed by the problem that OggCheck found.
        EXPECT_NE(std::string(error.what()).find(half.string() + "\": cut short"), std::string::npos) << error.what();
    }
    std::filesystem::remove(half);
}
