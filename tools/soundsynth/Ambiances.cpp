/*
 * Builds the four ambient pieces as Song values. Each function fixes one chord per bar, then fills
 * instrument tracks through four helpers that turn chords, scales and note lists into notes of
 * start beat, length, MIDI number and velocity. heldChords and line place notes without
 * randomness, while arpeggios and scatter draw velocities and pitches from the Rng seeded with
 * song.seed. Every random draw comes from that one generator in call order, so moving or adding a
 * helper call shifts the numbers every later track gets. Each piece ends by gathering its tracks
 * into song.tracks.
 */
#include "Ambiances.h"

#include <initializer_list>

#include "Instruments.h"

using Chord = std::vector<int>;
struct Step {
    int midi;  // Rest for silence
    double beats;
};
// Sentinel compared exactly in line: a step with this pitch adds no note but still moves the beat
// on.
static constexpr int Rest = -1;

// Writes a line of notes one after the other from `beat` on; `legato` is the part of each
// step the note is held for.
static void line(Song::Track& t, double beat, std::initializer_list<Step> steps, float velocity,
                 double legato) {
    // Each step starts where the previous one ended, rests included; with legato 0.7 a half-beat
    // step sounds for 0.35 beats, and the next note still starts 0.5 beats later.
    for (const Step& s : steps) {
        if (s.midi != Rest) t.notes.push_back({beat, s.beats * legato, s.midi, velocity});
        beat += s.beats;
    }
}

// One chord per bar, every note held for the whole bar.
static void heldChords(Song::Track& t, const std::vector<Chord>& bars, int beatsPerBar, float velocity) {
    // Bar b starts at b * beatsPerBar, so with four beats the fourth chord (b = 3) sounds from
    // beat 12 for 4 beats; every note of a chord gets the same velocity.
    for (std::size_t b = 0; b < bars.size(); ++b)
        for (int m : bars[b])
            t.notes.push_back({static_cast<double>(b * beatsPerBar), static_cast<double>(beatsPerBar), m, velocity});
}

// Broken chords: the chord's notes, shifted by `octaves`, in the order of `pattern`
// (indices into the chord), one every `step` beats.
static void arpeggios(Song::Track& t, const std::vector<Chord>& bars, int beatsPerBar,
                      const std::vector<int>& pattern, double step, int octaves, float velocity,
                      Rng& rng) {
    for (std::size_t b = 0; b < bars.size(); ++b) {
        // k restarts in every bar, so the pattern begins afresh on each downbeat.
        std::size_t k = 0;
        // The small tolerance stops rounding from adding a note on the bar line: six steps of 2/3
        // may sum to a hair below 4, which would otherwise let a seventh note start at beat 4 and
        // overlap the next bar.
        for (double beat = 0; beat < beatsPerBar - 1e-9; beat += step, ++k) {
            const Chord& c = bars[b];
            // Both the pattern and the chord index wrap; in fairy, pattern entry 1 on the D chord
            // {50, 57, 62, 66} picks 57, and one octave up gives 69.
            const int m = c[static_cast<std::size_t>(pattern[k % pattern.size()]) % c.size()] + 12 * octaves;
            // Even steps keep the full velocity and odd ones 0.8 of it, each also scaled by a
            // random factor from 0.8 to 1.0.
            const auto v = static_cast<float>(velocity * rng.range(0.8, 1.0) * (k % 2 == 0 ? 1.0 : 0.8));
            t.notes.push_back({static_cast<double>(b * beatsPerBar) + beat, step, m, v});
        }
    }
}

// Scattered single notes drawn from `scale`, about `perBar` in each bar, on half-beats.
static void scatter(Song::Track& t, int bars, int beatsPerBar, const std::vector<int>& scale,
                    double perBar, double beats, float velocity, Rng& rng) {
    // Two slots per beat, each firing with chance perBar / slots: with four beats and perBar 1.2
    // that is 1.2 / 8 = 0.15 per slot, about 1.2 notes per bar. A perBar at or above slots fills
    // every slot.
    const int slots = beatsPerBar * 2;
    for (int b = 0; b < bars; ++b)
        for (int s = 0; s < slots; ++s)
            if (rng.uniform() < perBar / slots)
                t.notes.push_back({b * beatsPerBar + s * 0.5, beats,
                                   scale[static_cast<std::size_t>(rng.below(static_cast<int>(scale.size())))],
                                   static_cast<float>(velocity * rng.range(0.5, 1.0))});
}

Song Ambiances::fairy() {
    Song song{90, 4, 16, 101, 0.035, 0.3, 0.45, {}};
    // Draws from this generator happen in order: harp velocities first, then the left sparkles,
    // then the right.
    Rng rng(song.seed);
    // D major, pentatonic tune.
    const Chord D{50, 57, 62, 66}, Bm{47, 54, 59, 62}, G{43, 55, 59, 62}, A{45, 52, 57, 61},
        Fsm{42, 54, 57, 61}, Em{40, 52, 55, 59};
    // Sixteen bars of four beats; the music-box tune below also spans 64 beats, so the parts stay
    // aligned when the piece loops.
    const std::vector<Chord> bars{D, Bm, G, A, D, Bm, G, A, G, A, Fsm, Bm, G, Em, G, A};

    Song::Track pad{Instruments::pad, 0.34f, 0.0f, {}};
    heldChords(pad, bars, 4, 1.0f);

    Song::Track harp{Instruments::harp, 0.20f, -0.4f, {}};
    // Eight half-beat steps fill each four-beat bar, so the eight-entry pattern plays exactly once
    // per bar, one octave above the chord.
    arpeggios(harp, bars, 4, {1, 2, 3, 2, 0, 2, 3, 2}, 0.5, 1, 1.0f, rng);

    Song::Track box{Instruments::musicBox, 0.36f, 0.2f, {}};
    // Legato 1.0 holds each note for its whole step; the steps add up to 64 beats, four per bar.
    line(box, 0, {{81, 1}, {78, 1}, {76, 1}, {74, 1},
                  {78, 1.5}, {76, .5}, {74, 1}, {71, 1},
                  {74, 1}, {76, 1}, {78, 1}, {81, 1},
                  {76, 3}, {Rest, 1},
                  {81, 1}, {83, .5}, {81, .5}, {78, 1}, {74, 1},
                  {78, 1}, {76, 1}, {74, 1}, {71, 1},
                  {74, 1.5}, {76, .5}, {78, 1}, {76, 1},
                  {76, 2}, {69, 1}, {Rest, 1},
                  {83, 1}, {81, 1}, {78, 1}, {74, 1},
                  {76, 1}, {78, 1}, {81, 2},
                  {81, 1}, {78, 1}, {76, 1}, {78, 1},
                  {74, 3}, {Rest, 1},
                  {71, 1}, {74, 1}, {76, 1}, {78, 1},
                  {76, 1}, {71, 1}, {76, 1}, {78, 1},
                  {74, 1}, {71, 1}, {74, 1}, {76, 1},
                  {76, 2}, {Rest, 2}},
         1.0f, 1.0);

    // Sparkles high above, on either side.
    Song::Track sparkL{Instruments::sparkle, 0.12f, -0.7f, {}}, sparkR{Instruments::sparkle, 0.12f, 0.7f, {}};
    const std::vector<int> high{86, 88, 90, 93, 95, 98};
    // Both sides call scatter on the same generator one after the other, so the left and right
    // sparkles get different draws for slots and pitches.
    scatter(sparkL, song.bars, 4, high, 1.2, 0.5, 1.0f, rng);
    scatter(sparkR, song.bars, 4, high, 1.2, 0.5, 1.0f, rng);

    song.tracks = {pad, harp, box, sparkL, sparkR};
    return song;
}

Song Ambiances::ogre() {
    Song song{80, 4, 12, 202, 0.025, 0.5, 0.25, {}};
    Rng rng(song.seed);
    // F major with a flattened seventh here and there: a clumsy march.
    const Chord F{41, 36, 57, 60, 65}, Bb{34, 41, 58, 62, 65}, C{36, 43, 55, 60, 64},
        C7{36, 43, 58, 60, 64};
    // Each chord lists two bass notes first, the root and then the note for beat three, and its
    // upper notes from index 2 on; the tuba, pah and pad below rely on that layout.
    const std::vector<Chord> bars{F, F, Bb, F, C, Bb, F, C7, F, Bb, C, C7};

    // Oom on beats one and three (root, then fifth), pah on two and four.
    Song::Track tuba{Instruments::tuba, 0.55f, 0.0f, {}};
    Song::Track pah{Instruments::harp, 0.30f, 0.3f, {}};
    // Each bar gives the tuba two 0.6-beat notes on beats 0 and 2, and the pah every upper note,
    // 0.4 beats long, on beats 1 and 3; the third bar (b = 2) starts at beat 8.
    for (std::size_t b = 0; b < bars.size(); ++b) {
        const double at = static_cast<double>(b * 4);
        tuba.notes.push_back({at, 0.6, bars[b][0], 1.0f});
        tuba.notes.push_back({at + 2, 0.6, bars[b][1], 0.85f});
        for (std::size_t k = 2; k < bars[b].size(); ++k) {
            pah.notes.push_back({at + 1, 0.4, bars[b][k], 0.8f});
            pah.notes.push_back({at + 3, 0.4, bars[b][k], 0.7f});
        }
    }

    Song::Track pad{Instruments::pad, 0.25f, -0.2f, {}};
    std::vector<Chord> upper;
    // Drops the two bass notes so the pad holds only the upper voices, leaving the low register to
    // the tuba.
    for (const Chord& c : bars) upper.push_back(Chord(c.begin() + 2, c.end()));
    heldChords(pad, upper, 4, 1.0f);

    Song::Track bassoon{Instruments::bassoon, 0.40f, -0.25f, {}};
    // Legato 0.7 detaches the notes, so a half-beat step sounds for 0.35 beats; the steps add up
    // to 48 beats, matching the twelve bars.
    line(bassoon, 0, {{60, .5}, {57, .5}, {53, 1}, {60, .5}, {57, .5}, {53, 1},
                      {57, .5}, {58, .5}, {60, .5}, {62, .5}, {60, 1}, {Rest, 1},
                      {62, .5}, {58, .5}, {53, 1}, {62, .5}, {58, .5}, {53, 1},
                      {60, .5}, {62, .5}, {63, .5}, {62, .5}, {60, 1}, {57, 1},
                      {55, .5}, {57, .5}, {58, .5}, {60, .5}, {64, 1}, {60, 1},
                      {62, 1}, {58, .5}, {55, .5}, {53, 1}, {50, 1},
                      {53, .5}, {57, .5}, {60, .5}, {65, .5}, {64, .5}, {65, .5}, {60, 1},
                      {58, 1}, {55, 1}, {52, 1}, {48, 1},
                      {53, .5}, {53, .5}, {57, .5}, {57, .5}, {60, 1}, {57, 1},
                      {58, .5}, {58, .5}, {62, .5}, {62, .5}, {65, 1}, {62, 1},
                      {64, .5}, {65, .5}, {67, .5}, {64, .5}, {60, 1}, {55, 1},
                      {58, .5}, {57, .5}, {55, .5}, {52, .5}, {48, 1}, {Rest, 1}},
         1.0f, 0.7);

    song.tracks = {tuba, pah, pad, bassoon};
    return song;
}

Song Ambiances::dragon() {
    Song song{76, 4, 12, 303, 0.04, 0.45, 0.35, {}};
    Rng rng(song.seed);
    // E flat major, a stately horn tune over warm brass chords.
    const Chord Eb{39, 55, 58, 63}, Ab{44, 56, 60, 63}, Bb{46, 53, 58, 62}, Cm{36, 55, 60, 63},
        Fm{41, 56, 60, 65};
    const std::vector<Chord> bars{Eb, Ab, Bb, Eb, Cm, Ab, Bb, Bb, Eb, Ab, Fm, Bb};

    // Brass chords swell on each half bar; the low brass holds the roots.
    Song::Track section{Instruments::brass, 0.16f, 0.25f, {}};
    Song::Track bass{Instruments::tuba, 0.40f, 0.0f, {}};
    for (std::size_t b = 0; b < bars.size(); ++b) {
        const double at = static_cast<double>(b * 4);
        // Index 0 is the bass note, so the section plays indices 1 on, at beats 0 and 2 for 1.8
        // beats each, leaving 0.2 beats between the two swells.
        for (std::size_t k = 1; k < bars[b].size(); ++k) {
            section.notes.push_back({at, 1.8, bars[b][k], 0.9f});
            section.notes.push_back({at + 2, 1.8, bars[b][k], 0.75f});
        }
        bass.notes.push_back({at, 1.6, bars[b][0], 1.0f});
        // The second bass note is seven semitones above the root: the E flat bar's 39 becomes 46.
        bass.notes.push_back({at + 2, 1.6, bars[b][0] + 7, 0.8f});
    }

    Song::Track pad{Instruments::pad, 0.28f, -0.1f, {}};
    heldChords(pad, bars, 4, 1.0f);

    Song::Track harp{Instruments::harp, 0.20f, -0.45f, {}};
    // Steps of 2/3 beat give six notes per four-beat bar, matching the six-entry pattern, so each
    // bar plays it once, an octave up.
    arpeggios(harp, bars, 4, {0, 1, 2, 3, 2, 1}, 2.0 / 3.0, 1, 1.0f, rng);

    Song::Track horn{Instruments::brass, 0.40f, -0.15f, {}};
    // Legato 0.92 leaves a short gap between horn notes; the tune totals 48 beats over the twelve
    // bars.
    line(horn, 0, {{58, 1}, {63, 1}, {67, 2},
                   {65, 1}, {63, 1}, {60, 2},
                   {58, 1}, {60, 1}, {65, 2},
                   {67, 1.5}, {65, .5}, {63, 2},
                   {67, 1}, {72, 1}, {70, 1}, {67, 1},
                   {72, 1.5}, {70, .5}, {67, 1}, {63, 1},
                   {65, 2}, {67, 1}, {65, 1},
                   {65, 3}, {Rest, 1},
                   {75, 1}, {70, 1}, {67, 1}, {70, 1},
                   {72, 2}, {70, 1}, {67, 1},
                   {65, 1}, {67, 1}, {70, 1}, {72, 1},
                   {70, 3}, {Rest, 1}},
         1.0f, 0.92);

    song.tracks = {section, bass, pad, harp, horn};
    return song;
}

Song Ambiances::witch() {
    Song song{72, 4, 12, 404, 0.05, 0.25, 0.5, {}};
    Rng rng(song.seed);
    // A minor, with a major E chord for a touch of spell.
    const Chord Am{45, 57, 60, 64}, F{41, 57, 60, 65}, Dm{38, 57, 62, 65}, E{40, 56, 59, 64},
        G{43, 55, 59, 62};
    const std::vector<Chord> bars{Am, Am, F, F, Dm, E, Am, F, Dm, G, E, E};

    Song::Track pad{Instruments::pad, 0.30f, 0.0f, {}};
    heldChords(pad, bars, 4, 1.0f);

    Song::Track harp{Instruments::harp, 0.22f, 0.35f, {}};
    // Same six-step pattern and step as the dragon's harp, but with octaves 0 the notes stay at
    // chord pitch.
    arpeggios(harp, bars, 4, {0, 1, 2, 3, 2, 1}, 2.0 / 3.0, 0, 1.0f, rng);

    Song::Track celesta{Instruments::bell, 0.26f, -0.2f, {}};
    // Full legato; the tune totals 48 beats, one pass over the twelve bars.
    line(celesta, 0, {{76, 1.5}, {74, .5}, {72, 1}, {69, 1},
                      {72, 1}, {74, 1}, {76, 2},
                      {81, 1.5}, {79, .5}, {76, 1}, {72, 1},
                      {74, 3}, {Rest, 1},
                      {74, 1}, {76, 1}, {81, 1}, {79, 1},
                      {76, 2}, {71, 1}, {68, 1},
                      {69, 1}, {72, 1}, {76, 1}, {81, 1},
                      {79, 1.5}, {76, .5}, {72, 2},
                      {74, 1}, {72, 1}, {69, 1}, {74, 1},
                      {74, 1.5}, {76, .5}, {79, 2},
                      {76, 1}, {74, 1}, {71, 1}, {68, 1},
                      {76, 3}, {Rest, 1}},
         1.0f, 1.0);

    // Bubbles rising from the cauldron, here and there.
    Song::Track bubblesL{Instruments::bubble, 0.22f, -0.6f, {}}, bubblesR{Instruments::bubble, 0.22f, 0.6f, {}};
    const std::vector<int> pops{69, 72, 74, 76, 79, 81, 84};
    // perBar 1.8 gives each half-beat slot a 1.8 / 8 = 0.225 chance; the two sides also differ in
    // note length, 0.11 against 0.09 beats.
    scatter(bubblesL, song.bars, 4, pops, 1.8, 0.11, 1.0f, rng);
    scatter(bubblesR, song.bars, 4, pops, 1.8, 0.09, 1.0f, rng);

    song.tracks = {pad, harp, celesta, bubblesL, bubblesR};
    return song;
}
