// Checks the synthesised sounds as the game will hear them: decoded from the built files.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// Holds a file's whole decoded audio, split by channel. frames() is channel 0's length and
// seconds() divides it by the rate: 4410 frames at 44100 Hz give 0.1 s.
struct Decoded {
    int channels = 0;
    long rate = 0;
    std::vector<std::vector<float>> samples;  // one vector per channel

    std::size_t frames() const { return samples.empty() ? 0 : samples[0].size(); }
    double seconds() const { return static_cast<double>(frames()) / static_cast<double>(rate); }
};

// Opens the file with libvorbisfile, reads the stream info (-1 asks for the current link), then
// pulls float blocks of up to 4096 frames until ov_read_float returns 0 at the end. A negative
// return stops the loop and makes the result false. Once the file is open, ov_clear runs on both
// paths; if ov_fopen fails, false returns at once.
static bool decode(const fs::path& path, Decoded& out) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return false;
    const vorbis_info* info = ov_info(&vf, -1);
    out.channels = info->channels;
    out.rate = info->rate;
    // assign drops anything an earlier decode left in the same object and gives each channel an
    // empty vector.
    out.samples.assign(static_cast<std::size_t>(out.channels), {});
    int section = 0;
    bool ok = true;
    for (;;) {
        float** pcm = nullptr;
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n == 0) break;
        if (n < 0) {
            ok = false;
            break;
        }
        // ov_read_float hands back one pointer per channel into the library's own buffers, which
        // the next read reuses, so the n frames are copied out here.
        for (int c = 0; c < out.channels; ++c)
            out.samples[static_cast<std::size_t>(c)].insert(out.samples[static_cast<std::size_t>(c)].end(), pcm[c], pcm[c] + n);
    }
    ov_clear(&vf);
    return ok;
}

// Converts an amplitude relative to full scale into decibels. The 1e-9 floor turns silence into
// -180 dB instead of log10(0). For example, 0.5 gives about -6.02 dB.
static double dB(double x) { return 20.0 * std::log10(std::max(x, 1e-9)); }

// The largest absolute sample in the half-open range [from, to); an empty range gives 0.
static float peakOf(const std::vector<float>& s, std::size_t from, std::size_t to) {
    float p = 0;
    for (std::size_t i = from; i < to; ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

// The root mean square over [from, to). The sample count is the divisor, so callers keep to
// greater than from.
static double rmsOf(const std::vector<float>& s, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

// A group of files checked alike; each file's decoded length must lie within [minSeconds,
// maxSeconds].
struct Family {
    std::string name;
    std::vector<std::string> files;
    double minSeconds, maxSeconds;
    bool music;  // stereo loop instead of a mono effect
};

// Builds "prefix-001.ogg" up to the count with three-digit zero padding: ("page tourne", 2) gives
// "page tourne-001.ogg" and "page tourne-002.ogg". A count below 1 gives no file.
static std::vector<std::string> numbered(const std::string& prefix, int count) {
    std::vector<std::string> files;
    for (int i = 1; i <= count; ++i) {
        char number[12];
        std::snprintf(number, sizeof number, "%03d", i);
        files.push_back(prefix + "-" + number + ".ogg");
    }
    return files;
}

// Built once on first call. The instantiation below reads its size and names, and each
// parameterised test indexes it by GetParam. The counts sum to 20+6+8+18+10+2+8+5+6+6+1+4 = 94.
static const std::vector<Family>& families() {
    static const std::vector<Family> table{
        {"stepsPaper", numbered("joueur footsteps papier", 20), 0.08, 0.25, false},
        {"stepsDragon", numbered("joueur footsteps loc-dragon", 6), 0.08, 0.25, false},
        {"stepsFairy", numbered("joueur footsteps loc-fee", 8), 0.08, 0.25, false},
        {"stepsOgre", numbered("joueur footsteps loc-ogre", 18), 0.08, 0.25, false},
        {"stepsWitch", numbered("joueur footsteps loc-sorciere", 10), 0.08, 0.25, false},
        {"pageTurns", numbered("page tourne", 2), 0.5, 0.8, false},
        {"voicesFairy", numbered("spawner loc-fee", 8), 0.2, 0.8, false},
        {"voicesDragon", numbered("spawner loc-dragon", 5), 0.2, 0.8, false},
        {"voicesOgre", numbered("spawner loc-ogre", 6), 0.2, 0.8, false},
        {"voicesWitch", numbered("spawner loc-sorciere", 6), 0.2, 0.8, false},
        {"click", {"ui click.ogg"}, 0.03, 0.06, false},
        {"ambiances",
         {"ambiance loc-dragon.ogg", "ambiance loc-fee.ogg", "ambiance loc-ogre.ogg",
          "ambiance loc-sorciere.ogg"},
         30.0, 60.0, true},
    };
    return table;
}

static fs::path audioFolder() { return fs::path(VERBOLUNE_TEST_ASSETS) / "audio"; }

// The folder's file names must equal the union of every family's files exactly, so one stray or
// missing file fails. The test is skipped when no sounds were built.
TEST(SoundCheck, TheFolderHoldsExactlyTheNinetyFourSounds) {
    if (!fs::is_directory(audioFolder())) GTEST_SKIP() << "no built sounds in " << audioFolder();
    std::set<std::string> expected;
    for (const Family& f : families()) expected.insert(f.files.begin(), f.files.end());
    EXPECT_EQ(expected.size(), 94u);
    std::set<std::string> present;
    for (const auto& entry : fs::directory_iterator(audioFolder()))
        present.insert(entry.path().filename().string());
    EXPECT_EQ(present, expected);
}

class SoundFamilyCheck : public ::testing::TestWithParam<std::size_t> {};

// Every file of the family decodes as 44.1 kHz audio (mono effects, stereo music), lasts what
// its use wants and peaks at or below -1 dBFS once decoded.
TEST_P(SoundFamilyCheck, DecodesToTheRightLengthAndLevel) {
    if (!fs::is_directory(audioFolder())) GTEST_SKIP() << "no built sounds in " << audioFolder();
    const Family& family = families()[GetParam()];
    for (const std::string& file : family.files) {
        SCOPED_TRACE(file);
        Decoded d;
        ASSERT_TRUE(decode(audioFolder() / file, d));
        EXPECT_EQ(d.rate, 44100);
        EXPECT_EQ(d.channels, family.music ? 2 : 1);
        EXPECT_GE(d.seconds(), family.minSeconds);
        EXPECT_LE(d.seconds(), family.maxSeconds);
        // Per channel, the peak is at most -1 dBFS. Music RMS must lie between -14.5 and -9.5 dB,
        // and an effect must peak no lower than -7 dBFS.
        for (const auto& ch : d.samples) {
            const double peak = dB(peakOf(ch, 0, ch.size()));
            EXPECT_LE(peak, -1.0);
            if (family.music)
                EXPECT_NEAR(dB(rmsOf(ch, 0, ch.size())), -12.0, 2.5) << "background music level";
            else
                EXPECT_GE(peak, -7.0) << "an effect should be levelled near -3 dBFS";
        }
    }
}

// Effects start and end in silence, so they never click; music instead loops without a seam:
// the step from its last sample back to its first is no larger than the steps inside it, and
// the sound goes on across the joint rather than fading out and in.
TEST_P(SoundFamilyCheck, StartsAndEndsCleanly) {
    if (!fs::is_directory(audioFolder())) GTEST_SKIP() << "no built sounds in " << audioFolder();
    const Family& family = families()[GetParam()];
    for (const std::string& file : family.files) {
        SCOPED_TRACE(file);
        Decoded d;
        ASSERT_TRUE(decode(audioFolder() / file, d));
        const std::size_t n = d.frames();
        // At 44.1 kHz the edge is 220 frames, and the music window is ten of them, 2200 frames.
        const auto edge = static_cast<std::size_t>(d.rate / 200);  // 5 ms
        const std::size_t window = 10 * edge;
        // Requiring more than two edges (two windows for music) keeps the start and end ranges
        // apart and keeps n - edge from wrapping below zero.
        ASSERT_GT(n, 2 * (family.music ? window : edge));
        for (const auto& ch : d.samples) {
            if (!family.music) {
                // 0.01 of full scale is -40 dBFS.
                EXPECT_LT(peakOf(ch, 0, edge), 0.01f) << "start";
                EXPECT_LT(peakOf(ch, n - edge, n), 0.01f) << "end";
                continue;
            }
            // Music: the 99th percentile of absolute sample-to-sample steps serves as the typical
            // step. nth_element only places that one position correctly: with 1,000,001 frames
            // there are 1,000,000 steps, and index 990,000 is read.
            std::vector<float> steps(n - 1);
            for (std::size_t i = 0; i + 1 < n; ++i) steps[i] = std::fabs(ch[i + 1] - ch[i]);
            std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100), steps.end());
            const float typical = steps[steps.size() * 99 / 100];
            EXPECT_LE(std::fabs(ch[0] - ch[n - 1]), typical) << "seam at the loop point";
            EXPECT_GT(dB(rmsOf(ch, 0, window)), -40.0) << "the loop fades in";
            EXPECT_GT(dB(rmsOf(ch, n - window, n)), -40.0) << "the loop fades out";
        }
    }
}

// One instance per family, named by its name field, so every name must stay a valid test
// identifier.
INSTANTIATE_TEST_SUITE_P(Families, SoundFamilyCheck,
                         ::testing::Range<std::size_t>(0, families().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return families()[info.param].name;
                         });
