// synth: makes the game's sound effects and music loops from simple generators (tones with pitch
// glides, filtered noise, envelopes), as mono 44.1 kHz Ogg Vorbis files, with the folder's
// manifest.json. The output is the same on every run (the noise is seeded). Music loops fold what
// rings past their end onto their start, so they loop without a click.
//
//   synth [OUTPUT_FOLDER]      (default: assets/sounds of the source tree)
//   synth --list               the names it makes
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "apps/tools/synth/ogg_writer.h"

namespace {

// Samples per second; every conversion between seconds and sample positions goes through this.
constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
// An effect of 102400 bytes or more is rejected by main; music is exempt.
constexpr size_t kEffectLimitBytes = 100 * 1024;

// --- building blocks --------------------------------------------------------------------------

struct Buffer {
    // Starts silent, with the length cut down to whole samples: 0.5 s gives 22050.
    explicit Buffer(double seconds) : s(static_cast<size_t>(seconds * kRate), 0.0f) {}
    // Mono samples. Sounds are mixed by adding, so values may pass 1 until main normalises them.
    std::vector<float> s;
    void Add(double at, float v) {
        const auto i = static_cast<size_t>(at * kRate);
        if (i < s.size()) s[i] += v;
    }
    // Negative times count as 0, which keeps the cast to an unsigned type valid.
    size_t Index(double seconds) const { return static_cast<size_t>(std::max(0.0, seconds) * kRate); }
};

// State of the xorshift generator below. It must not be zero, since shifts and xors would then
// give zero for ever. main sets it anew before each sound.
uint32_t g_noise = 0x9E3779B9u;
float Noise() {
    g_noise ^= g_noise << 13;
    g_noise ^= g_noise >> 17;
    g_noise ^= g_noise << 5;
    // Dividing by 2^31 maps the 32-bit state to 0..2, and subtracting 1 centres it: 0x80000000
    // gives 0.
    return static_cast<float>(g_noise) / 2147483648.0f - 1.0f;
}

enum class Wave { Sine, Triangle, Square, Saw, Bell };

// One sample of a wave at a phase in cycles. The square and saw are built from a few harmonics, so
// they stay soft and free of aliasing at the pitches used here.
float Osc(Wave w, double phase) {
    const double x = 2 * kPi * phase;
    switch (w) {
        case Wave::Sine:
            return static_cast<float>(std::sin(x));
        case Wave::Triangle: {
            // Only the fraction of the phase counts: 0 gives -1, 0.25 gives 0, 0.5 gives 1 and
            // 0.75 gives 0 again. Unlike the sines it starts at -1, a step that the attack ramp in
            // Play hides.
            double p = phase - std::floor(phase);
            return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
        }
        case Wave::Square: {
            double v = 0;
            // Odd harmonics 1 to 9, each at 1/k. At a quarter cycle they sum to about 0.835, or
            // 0.92 after scaling. For A6, the highest square note used here, the ninth harmonic
            // lies at 15840 Hz, under half the sample rate.
            for (int k = 1; k <= 9; k += 2) v += std::sin(k * x) / k;
            return static_cast<float>(v * 1.1);
        }
        case Wave::Saw: {
            double v = 0;
            // Even harmonics are included too, which is what sets this apart from the square; the
            // 0.6 brings the larger sum back to roughly 1.
            for (int k = 1; k <= 8; ++k) v += std::sin(k * x) / k;
            return static_cast<float>(v * 0.6);
        }
        case Wave::Bell:  // slightly inharmonic partials: a glassy chime
            // 2.76 and 5.4 are not whole numbers, so the shape does not repeat each cycle. The
            // caller must therefore pass a phase that keeps growing; wrapping it to 0..1 would add
            // jumps. The sum can reach up to 1.5.
            return static_cast<float>(std::sin(x) + 0.35 * std::sin(2.76 * x) + 0.15 * std::sin(5.4 * x));
    }
    return 0;
}

struct Tone {
    Wave wave = Wave::Sine;
    // f0 must be above zero, because the glide divides by it.
    double f0 = 440, f1 = -1;  // start and end frequency (f1 < 0: steady)
    double glide = -1;         // seconds to reach f1 (default: the whole length)
    double length = 0.2;
    double amp = 0.5;
    double attack = 0.005;
    double decay = 0.1;  // exponential time constant of the fall after the attack
    double vibrato = 0;  // depth in semitones, at 6 Hz
};

// Adds a tone at a time (seconds); ends with a short fade so nothing clicks.
void Play(Buffer& b, double at, const Tone& t) {
    // The -1 defaults are resolved here: no glide time means the whole length, and no end
    // frequency means a steady pitch.
    const double glide = t.glide > 0 ? t.glide : t.length;
    const double f1 = t.f1 > 0 ? t.f1 : t.f0;
    double phase = 0;
    const size_t start = b.Index(at);
    const size_t n = static_cast<size_t>(t.length * kRate);
    // A tone that runs past the end of the buffer is cut there, so the buffer has to be long
    // enough for its fade.
    for (size_t i = 0; i < n && start + i < b.s.size(); ++i) {
        const double time = static_cast<double>(i) / kRate;
        // Stops at 1, so once the glide is over the pitch stays at f1.
        const double g = std::min(1.0, time / glide);
        // Halfway from 260 to 720 Hz this gives about 433 Hz, the geometric mean, not 490.
        double f = t.f0 * std::pow(f1 / t.f0, g);  // exponential glide: even in pitch
        // A depth of 0.3 semitones swings the frequency by about 1.7% either way.
        if (t.vibrato > 0) f *= std::pow(2.0, t.vibrato * std::sin(2 * kPi * 6 * time) / 12.0);
        // The phase is summed step by step instead of computed as frequency times time, which
        // would make it jump while the pitch moves.
        phase += f / kRate;
        // A straight rise to 1, then an exponential fall: one decay time after the attack the
        // level is at about 37%.
        double env = time < t.attack ? time / t.attack : std::exp(-(time - t.attack) / t.decay);
        const double left = t.length - time;
        // The last 5 ms, about 220 samples, go down to zero in a straight line on top of the
        // decay.
        if (left < 0.005) env *= left / 0.005;
        b.s[start + i] += static_cast<float>(t.amp * env * Osc(t.wave, phase));
    }
}

// Filled by position too. Hiss{0.08, 0.35, 0.001, 0.02, 1800, 400} lasts 80 ms at amplitude 0.35,
// with a 1 ms attack, a 20 ms decay and a low-pass sweeping from 1800 down to 400 Hz. To set high
// while keeping the low-pass steady, low1 is written as -1.
struct Hiss {
    double length = 0.1;
    double amp = 0.3;
    double attack = 0.002;
    double decay = 0.05;
    double low0 = 8000, low1 = -1;  // low-pass cut-off, start and end (Hz)
    double high = 0;                // high-pass cut-off (Hz), 0 for none
    double crush = 0;               // > 0: sample-and-hold to this rate (crunch)
};

// Filtered noise with an envelope; the low-pass cut-off may sweep (whooshes).
void Play(Buffer& b, double at, const Hiss& h) {
    const size_t start = b.Index(at);
    const size_t n = static_cast<size_t>(h.length * kRate);
    const double low1 = h.low1 > 0 ? h.low1 : h.low0;
    // Filter and hold state carried from sample to sample. holdPhase starts at 1 so the first
    // noise value is taken at once instead of holding silence.
    double lp = 0, lp2 = 0, hpIn = 0, hpOut = 0, held = 0, holdPhase = 1;
    for (size_t i = 0; i < n && start + i < b.s.size(); ++i) {
        const double time = static_cast<double>(i) / kRate;
        // The sweep is exponential over the whole length: from 1800 to 400 Hz it passes about 849
        // Hz halfway.
        const double cut = h.low0 * std::pow(low1 / h.low0, time / h.length);
        // Share of the distance to the input covered per sample: about 0.13 for a 1000 Hz cut-off,
        // and smaller for lower ones.
        const double a = 1 - std::exp(-2 * kPi * cut / kRate);
        // Drawn for each sample even while an older value is held, so crush does not change how
        // far the generator advances.
        double x = Noise();
        if (h.crush > 0) {
            holdPhase += h.crush / kRate;
            if (holdPhase >= 1) {
                // Subtracting 1 instead of resetting to 0 keeps the average rate right: a crush of
                // 5000 takes a new value every 8.82 samples on average.
                holdPhase -= 1;
                held = x;
            }
            x = held;
        }
        lp += a * (x - lp);
        // A second identical filter fed by the first doubles the steepness of the roll-off.
        lp2 += a * (lp - lp2);
        double y = lp2;
        if (h.high > 0) {
            const double rc = 1 / (2 * kPi * h.high);
            const double k = rc / (rc + 1.0 / kRate);
            // Needs the previous input, so hpIn may only be updated after this line. For a 400 Hz
            // cut-off k is about 0.946.
            hpOut = k * (hpOut + y - hpIn);
            hpIn = y;
            y = hpOut;
        }
        double env = time < h.attack ? time / h.attack : std::exp(-(time - h.attack) / h.decay);
        const double left = h.length - time;
        if (left < 0.005) env *= left / 0.005;
        // The factor 2.5 makes up for level that the filters take away.
        b.s[start + i] += static_cast<float>(h.amp * env * y * 2.5);
    }
}

// Expects a capital A to G, an optional sign and a one-digit octave, and checks none of it. Null,
// the mark for a rest in the melodies, must be kept out by the caller.
double Note(const char* name) {
    // "C4", "F#5", "Bb3": equal temperament, A4 = 440 Hz.
    static const int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    // Semitones above C, as octave numbers change at C, not at A.
    int semi = kSemis[name[0] - 'A'];
    int i = 1;
    if (name[i] == '#')
        ++semi, ++i;
    else if (name[i] == 'b')
        --semi, ++i;
    const int octave = name[i] - '0';
    // A4 gives 5 * 12 + 9 = 69, the reference in the next line. C4 gives 60, about 261.6 Hz, and
    // Bb3 gives 58, about 233.1 Hz.
    const int midi = (octave + 1) * 12 + semi;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

void Normalise(Buffer& b, float peak) {
    float top = 0;
    for (float v : b.s) top = std::max(top, std::fabs(v));
    // A silent buffer is left as it is; scaling it would divide by zero.
    if (top <= 0) return;
    // Scales up as well as down, so amplitudes in the sounds matter only relative to one another
    // within a sound.
    for (float& v : b.s) v *= peak / top;
}

// Gentle saturation for the thuds and hits: louder without hard clipping.
void Saturate(Buffer& b, float drive) {
    // Dividing by tanh(drive) keeps 1 at 1 while quieter samples are lifted: with a drive of 2.5,
    // 0.5 becomes about 0.86. A drive of 0 would divide zero by zero.
    for (float& v : b.s) v = std::tanh(drive * v) / std::tanh(drive);
}

// A loop: whatever rings past the end is folded onto the start, so the seam is seamless.
Buffer Fold(const Buffer& b, double loopSeconds) {
    Buffer out(loopSeconds);
    // Wraps by sample position: in a 10 s buffer with an 8 s loop, what sounds at 8.5 s is added
    // at 0.5 s. The loop must be at least one sample long, or the modulo has a zero divisor.
    for (size_t i = 0; i < b.s.size(); ++i) out.s[i % out.s.size()] += b.s[i];
    return out;
}

// --- the sounds -------------------------------------------------------------------------------

Buffer Jump() {  // a soft plop going up
    Buffer b(0.22);
    Play(b, 0, Tone{Wave::Sine, 260, 720, 0.09, 0.22, 0.8, 0.004, 0.07});
    // Exactly an octave above the sine at both ends and with the same glide time, so the two rise
    // in step.
    Play(b, 0, Tone{Wave::Triangle, 520, 1440, 0.09, 0.12, 0.12, 0.004, 0.04});
    return b;
}

Buffer AirJump() {  // a lighter, higher double plop
    Buffer b(0.3);
    Play(b, 0, Tone{Wave::Sine, 420, 900, 0.07, 0.14, 0.6, 0.003, 0.05});
    // Starts at 0.08 s while the first plop still sounds until 0.14 s, so the pair runs together
    // without a gap.
    Play(b, 0.08, Tone{Wave::Sine, 600, 1300, 0.07, 0.2, 0.6, 0.003, 0.06});
    Play(b, 0.08, Tone{Wave::Bell, 1800, -1, -1, 0.2, 0.08, 0.002, 0.06});
    return b;
}

Buffer Land() {  // a soft thump
    Buffer b(0.2);
    Play(b, 0, Tone{Wave::Sine, 170, 70, 0.08, 0.2, 0.9, 0.002, 0.06});
    Play(b, 0, Hiss{0.08, 0.35, 0.001, 0.02, 1800, 400});
    return b;
}

Buffer Coin() {  // the classic two-note chime
    Buffer b(0.45);
    Play(b, 0, Tone{Wave::Square, Note("B5"), -1, -1, 0.08, 0.35, 0.002, 0.2});
    // Enters 10 ms before the first note ends, which joins the two.
    Play(b, 0.07, Tone{Wave::Square, Note("E6"), -1, -1, 0.38, 0.4, 0.002, 0.12});
    Play(b, 0.07, Tone{Wave::Bell, Note("E7"), -1, -1, 0.3, 0.06, 0.002, 0.08});
    return b;
}

Buffer Gem() {  // a sparkling rising arpeggio
    Buffer b(0.75);
    const char* notes[] = {"C6", "E6", "G6", "C7"};
    // Each start is 0.06 s later and each length 0.06 s shorter, so the four notes all fade out at
    // 0.75 s, the end of the buffer.
    for (int i = 0; i < 4; ++i)
        Play(b, i * 0.06, Tone{Wave::Bell, Note(notes[i]), -1, -1, 0.75 - i * 0.06, 0.35, 0.002, 0.18});
    Play(b, 0.18, Hiss{0.4, 0.05, 0.01, 0.12, 12000, 12000, 6000});
    return b;
}

Buffer Fruit() {  // a juicy bloop
    Buffer b(0.2);
    Play(b, 0, Tone{Wave::Sine, 380, 950, 0.06, 0.2, 0.8, 0.003, 0.06});
    // The -1 holds the low-pass at 6000 Hz, and 1500 is the high-pass.
    Play(b, 0, Hiss{0.02, 0.25, 0.0005, 0.005, 6000, -1, 1500});
    return b;
}

Buffer MatchPop() {  // a bright bubble pop
    Buffer b(0.16);
    Play(b, 0, Tone{Wave::Sine, 700, 1700, 0.035, 0.16, 0.8, 0.001, 0.04});
    Play(b, 0, Hiss{0.03, 0.3, 0.0005, 0.006, 9000, -1, 2500});
    Play(b, 0.02, Tone{Wave::Bell, 2400, -1, -1, 0.12, 0.12, 0.002, 0.04});
    return b;
}

Buffer PowerUp() {  // a rising whoosh with a shimmer
    Buffer b(0.75);
    // The slow 0.3 s attack makes the noise swell while its cut-off climbs from 300 to 5000 Hz.
    Play(b, 0, Hiss{0.75, 0.5, 0.3, 0.15, 300, 5000, 150});
    Play(b, 0.05, Tone{Wave::Triangle, 330, 1320, 0.55, 0.7, 0.35, 0.2, 0.2, 0.3});
    Play(b, 0.45, Tone{Wave::Bell, Note("G6"), -1, -1, 0.3, 0.15, 0.005, 0.1});
    return b;
}

Buffer Hit() {  // a crunchy smack
    Buffer b(0.3);
    // The last value turns on the sample-and-hold at 5000 Hz, the source of the crunch.
    Play(b, 0, Hiss{0.28, 0.8, 0.001, 0.07, 5000, 900, 80, 5000});
    Play(b, 0, Tone{Wave::Square, 140, 55, 0.2, 0.28, 0.5, 0.001, 0.08});
    // Applied after mixing, so noise and tone are bent together instead of each on its own.
    Saturate(b, 2.5f);
    return b;
}

Buffer LoseMember() {  // a low thud
    Buffer b(0.5);
    Play(b, 0, Tone{Wave::Sine, 120, 42, 0.3, 0.5, 1.0, 0.003, 0.16});
    Play(b, 0, Tone{Wave::Triangle, 90, 40, 0.3, 0.35, 0.3, 0.003, 0.1});
    Play(b, 0, Hiss{0.12, 0.3, 0.001, 0.03, 900, 200});
    Saturate(b, 1.8f);
    return b;
}

Buffer Button() {  // a short soft click
    Buffer b(0.08);
    Play(b, 0, Tone{Wave::Sine, 1250, 900, 0.03, 0.08, 0.7, 0.001, 0.018});
    Play(b, 0, Tone{Wave::Sine, 2500, -1, -1, 0.04, 0.15, 0.001, 0.008});
    return b;
}

Buffer Window() {  // a swoosh that ends in a soft pop
    Buffer b(0.3);
    Play(b, 0, Hiss{0.22, 0.25, 0.08, 0.06, 600, 4000, 300});
    // Comes in at 0.1 s, just after the noise has peaked at 0.08 s.
    Play(b, 0.1, Tone{Wave::Sine, 500, 820, 0.05, 0.2, 0.6, 0.002, 0.06});
    return b;
}

Buffer Countdown() {  // a clean beep
    Buffer b(0.25);
    Play(b, 0, Tone{Wave::Square, Note("A5"), -1, -1, 0.22, 0.4, 0.004, 0.12});
    Play(b, 0, Tone{Wave::Sine, Note("A5"), -1, -1, 0.25, 0.4, 0.004, 0.15});
    return b;
}

Buffer Go() {  // a higher, longer, brighter beep
    Buffer b(0.6);
    // An octave above the countdown's A5; the sine below adds the E a fourth under it.
    Play(b, 0, Tone{Wave::Square, Note("A6"), -1, -1, 0.55, 0.35, 0.004, 0.25});
    Play(b, 0, Tone{Wave::Sine, Note("E6"), -1, -1, 0.6, 0.3, 0.004, 0.3});
    Play(b, 0, Tone{Wave::Bell, Note("A7"), -1, -1, 0.4, 0.05, 0.002, 0.1});
    return b;
}

Buffer Win() {  // a little fanfare
    Buffer b(1.1);
    const char* notes[] = {"C5", "E5", "G5"};
    for (int i = 0; i < 3; ++i) {
        Play(b, i * 0.11, Tone{Wave::Square, Note(notes[i]), -1, -1, 0.16, 0.3, 0.003, 0.09});
        // Doubles each note an octave higher at a third of the level.
        Play(b, i * 0.11, Tone{Wave::Triangle, Note(notes[i]) * 2, -1, -1, 0.16, 0.1, 0.003, 0.08});
    }
    // The chord starts at 0.33 s, where a fourth note would fall, and its 0.77 s reach exactly to
    // the end of the buffer.
    for (const char* n : {"C6", "E5", "G5"})
        Play(b, 0.33, Tone{Wave::Square, Note(n), -1, -1, 0.77, 0.22, 0.005, 0.35, 0.15});
    Play(b, 0.33, Tone{Wave::Bell, Note("C7"), -1, -1, 0.6, 0.1, 0.002, 0.2});
    return b;
}

Buffer GameOver() {  // falling, a little wobbly
    Buffer b(1.1);
    const char* notes[] = {"G4", "E4", "C4"};
    for (int i = 0; i < 3; ++i) {
        // The last note starts at 0.5 s and its 0.6 s fill the rest of the 1.1 s buffer.
        const double len = i == 2 ? 0.6 : 0.24;
        Play(b, i * 0.25,
             Tone{Wave::Saw, Note(notes[i]), Note(notes[i]) * (i == 2 ? 0.94 : 1.0), -1, len, 0.35, 0.01,
                  i == 2 ? 0.35 : 0.2, i == 2 ? 0.3 : 0.0});
        Play(b, i * 0.25, Tone{Wave::Sine, Note(notes[i]) / 2, -1, -1, len, 0.35, 0.01, 0.3});
    }
    return b;
}

// 120 beats a minute, four bars of four: an eight-second loop.
constexpr double kBeat = 0.5;
// Must stay equal to 4 bars * 4 beats * kBeat; changing the tempo alone would leave a gap or
// overlap at the seam.
constexpr double kLoop = 8.0;

Buffer MusicRun() {  // bouncy: kick, snare, hats, octave bass, off-beat chords and a hook
    // Two spare seconds to hold anything that rings past the loop. As written the last bass note
    // ends at 7.99 s, so the room matters once longer notes are used.
    Buffer b(kLoop + 2);
    const char* roots[] = {"C3", "G2", "A2", "F2"};
    const std::vector<std::vector<const char*>> chords = {
        {"C4", "E4", "G4"}, {"B3", "D4", "G4"}, {"C4", "E4", "A4"}, {"C4", "F4", "A4"}};
    // One row per bar with one slot per eighth note; nullptr is a rest. Rows need all eight slots,
    // because the loop reads them without a size check.
    const std::vector<std::vector<const char*>> melody = {
        {"E5", "G5", "A5", "G5", "E5", nullptr, "C5", "D5"},
        {"D5", nullptr, "B4", "D5", "G5", nullptr, "D5", nullptr},
        {"C5", "E5", "A5", nullptr, "G5", "E5", "C5", nullptr},
        {"A4", "C5", "F5", nullptr, "E5", nullptr, "D5", nullptr}};
    for (int bar = 0; bar < 4; ++bar) {
        const double t0 = bar * 4 * kBeat;
        for (int e = 0; e < 8; ++e) {
            // An eighth lasts 0.25 s: bar 1, eighth 3 falls at 2.75 s.
            const double t = t0 + e * kBeat / 2;
            const double root = Note(roots[bar]) * (e % 2 ? 2 : 1);  // octave bounce
            Play(b, t, Tone{Wave::Triangle, root, -1, -1, 0.24, 0.45, 0.004, 0.12});
            Play(b, t, Hiss{0.04, e % 2 ? 0.1 : 0.06, 0.001, 0.012, 14000, -1, 7000});
            if (melody[bar][e])
                Play(b, t, Tone{Wave::Square, Note(melody[bar][e]), -1, -1, 0.24, 0.2, 0.005, 0.12});
            // The chords sound on the odd eighths, between the beats.
            if (e % 2)
                for (const char* n : chords[bar])
                    Play(b, t, Tone{Wave::Triangle, Note(n), -1, -1, 0.12, 0.07, 0.003, 0.05});
        }
        for (int beat = 0; beat < 4; ++beat) {
            const double t = t0 + beat * kBeat;
            // Kick on beats 0 and 2, a sine dropping quickly from 150 to 48 Hz; snare on 1 and 3,
            // noise over a short tone.
            if (beat % 2 == 0) {
                Play(b, t, Tone{Wave::Sine, 150, 48, 0.09, 0.2, 0.9, 0.001, 0.08});
            } else {
                Play(b, t, Hiss{0.16, 0.35, 0.001, 0.05, 7000, 3000, 900});
                Play(b, t, Tone{Wave::Sine, 220, 160, 0.05, 0.08, 0.25, 0.001, 0.03});
            }
        }
    }
    return Fold(b, kLoop);
}

Buffer MusicMenu() {  // calm: soft pad, a slow plucked arpeggio, a round bass and a light shaker
    // The last bar's pad starts at 6 s and lasts 2.6 s, so 0.6 s of it passes the 8 s loop and is
    // folded onto the start.
    Buffer b(kLoop + 3);
    const char* roots[] = {"C3", "A2", "F2", "G2"};
    const std::vector<std::vector<const char*>> chords = {{"C4", "E4", "G4", "C5"},
                                                          {"A3", "C4", "E4", "A4"},
                                                          {"F3", "A3", "C4", "F4"},
                                                          {"G3", "B3", "D4", "G4"}};
    for (int bar = 0; bar < 4; ++bar) {
        const double t0 = bar * 4 * kBeat;
        // The pad takes only the first three notes of each chord; the fourth is there for the
        // arpeggio below.
        for (int i = 0; i < 3; ++i) {
            Play(b, t0, Tone{Wave::Sine, Note(chords[bar][i]), -1, -1, 2.6, 0.12, 0.35, 1.6, 0.08});
            // Detuned by 0.3%, so it beats slowly against the sine: at C4 a little under once a
            // second.
            Play(b, t0, Tone{Wave::Triangle, Note(chords[bar][i]) * 1.003, -1, -1, 2.6, 0.05, 0.4, 1.4});
        }
        Play(b, t0, Tone{Wave::Sine, Note(roots[bar]), -1, -1, 2.2, 0.45, 0.02, 0.9});
        // One chord note per beat, an octave up. Each rings for 0.9 s while beats are 0.5 s apart,
        // so neighbours overlap.
        for (int q = 0; q < 4; ++q)
            Play(b, t0 + q * kBeat,
                 Tone{Wave::Bell, Note(chords[bar][q]) * 2, -1, -1, 0.9, 0.16, 0.003, 0.3});
        for (int e = 1; e < 8; e += 2)
            Play(b, t0 + e * kBeat / 2, Hiss{0.05, 0.04, 0.01, 0.015, 12000, -1, 6000});
    }
    return Fold(b, kLoop);
}

// --- variants and the rest of the game's sounds ------------------------------------------------

// The buffer played `factor` times as fast (higher and shorter): pitch variants of one sound.
Buffer Resample(const Buffer& b, double factor) {
    // The factor must be above zero. At 1.25 a sound of 0.22 s shrinks to 0.176 s.
    Buffer out(static_cast<double>(b.s.size()) / kRate / factor);
    for (size_t i = 0; i < out.s.size(); ++i) {
        const double at = static_cast<double>(i) * factor;
        const size_t k = static_cast<size_t>(at);
        // Interpolation needs a right-hand neighbour; output positions without one stay silent.
        if (k + 1 >= b.s.size()) break;
        const double f = at - static_cast<double>(k);
        // For i = 3 at factor 1.25 the position is 3.75, which mixes a quarter of sample 3 with
        // three quarters of sample 4.
        out.s[i] = static_cast<float>(b.s[k] * (1 - f) + b.s[k + 1] * f);
    }
    return out;
}

std::function<Buffer()> Pitched(Buffer (*make)(), double factor) {
    // Nothing is rendered until the returned function is called. The base sound is then made
    // afresh with the noise seed of the variant's own entry, so its hiss differs from the base's.
    return [make, factor] { return Resample(make(), factor); };
}

Buffer AnimalMoo() {  // a low, wobbly moo
    Buffer b(0.6);
    Play(b, 0, Tone{Wave::Saw, 180, 120, 0.5, 0.6, 0.5, 0.05, 0.3, 0.4});
    // An octave under the saw with the same glide, but without vibrato, so the wobble sits on a
    // steady base.
    Play(b, 0, Tone{Wave::Sine, 90, 60, 0.5, 0.6, 0.4, 0.05, 0.3});
    return b;
}

Buffer AnimalOink() {  // two short grunts
    Buffer b(0.4);
    // Each grunt lasts at most 0.14 s, which leaves a 40 ms pause before the second.
    for (double t : {0.0, 0.18}) {
        Play(b, t, Tone{Wave::Square, 260, 200, 0.12, 0.14, 0.35, 0.005, 0.06, 0.8});
        // Holding the noise at 900 Hz renews it every 49 samples, which makes it coarse and
        // grunting.
        Play(b, t, Hiss{0.12, 0.2, 0.002, 0.05, 1500, 800, 200, 900});
    }
    return b;
}

Buffer AnimalQuack() {  // a nasal quack
    Buffer b(0.3);
    Play(b, 0, Tone{Wave::Square, 620, 420, 0.2, 0.25, 0.4, 0.004, 0.1, 0.5});
    // Begins an octave above the square but ends at 800 Hz instead of 840, so the two drift
    // slightly out of tune.
    Play(b, 0, Tone{Wave::Saw, 1240, 800, 0.2, 0.2, 0.15, 0.004, 0.08});
    return b;
}

Buffer AnimalRoar() {  // a playful growl
    Buffer b(0.55);
    Play(b, 0, Tone{Wave::Saw, 140, 90, 0.4, 0.55, 0.5, 0.03, 0.25, 0.9});
    Play(b, 0, Hiss{0.5, 0.35, 0.03, 0.2, 1200, 500, 100, 1500});
    Saturate(b, 2.0f);
    return b;
}

Buffer Grow() {  // rising arpeggio
    Buffer b(0.5);
    const char* notes[] = {"C5", "E5", "G5", "C6"};
    for (int i = 0; i < 4; ++i)
        Play(b, i * 0.07, Tone{Wave::Triangle, Note(notes[i]), -1, -1, 0.2, 0.4, 0.003, 0.08});
    return b;
}

Buffer Shrink() {  // a falling slide
    Buffer b(0.35);
    Play(b, 0, Tone{Wave::Triangle, 900, 250, 0.3, 0.35, 0.5, 0.004, 0.15});
    return b;
}

Buffer Spawn() {  // a bright two-note pop
    Buffer b(0.3);
    Play(b, 0, Tone{Wave::Bell, Note("G5"), -1, -1, 0.25, 0.35, 0.002, 0.08});
    // A fifth above the first note, entering while that one still rings.
    Play(b, 0.07, Tone{Wave::Bell, Note("D6"), -1, -1, 0.22, 0.35, 0.002, 0.08});
    Play(b, 0, Tone{Wave::Sine, 400, 900, 0.05, 0.1, 0.4, 0.002, 0.03});
    return b;
}

Buffer Die() {  // a sad falling honk over a thud
    Buffer b(0.55);
    Play(b, 0, Tone{Wave::Saw, 400, 150, 0.45, 0.5, 0.35, 0.01, 0.25, 0.3});
    Play(b, 0, Tone{Wave::Sine, 110, 45, 0.2, 0.3, 0.6, 0.002, 0.1});
    return b;
}

Buffer Fly() {  // an upward whoosh
    Buffer b(0.5);
    Play(b, 0, Hiss{0.5, 0.5, 0.15, 0.2, 400, 6000, 200});
    Play(b, 0.05, Tone{Wave::Sine, 300, 1200, 0.4, 0.45, 0.3, 0.05, 0.2});
    return b;
}

Buffer Explosion() {  // a boom with crackle
    Buffer b(0.9);
    // The noise darkens from 3000 to 200 Hz as it dies away, and holding it at 3000 Hz adds the
    // crackle.
    Play(b, 0, Hiss{0.9, 0.9, 0.002, 0.25, 3000, 200, 30, 3000});
    Play(b, 0, Tone{Wave::Sine, 90, 30, 0.5, 0.8, 0.9, 0.002, 0.25});
    Saturate(b, 2.5f);
    return b;
}

Buffer Fall() {  // a falling whistle
    Buffer b(0.7);
    Play(b, 0, Tone{Wave::Sine, 1400, 300, 0.6, 0.7, 0.45, 0.01, 0.5, 0.2});
    return b;
}

Buffer UiSpawn() {  // a small plink
    Buffer b(0.18);
    // Also the base of the two slower interface variants in the table; at factor 0.8 this becomes
    // 0.225 s long and lower.
    Play(b, 0, Tone{Wave::Bell, Note("A6"), -1, -1, 0.18, 0.4, 0.001, 0.05});
    return b;
}

Buffer Reshape() {  // a wobbly morph
    Buffer b(0.6);
    // A vibrato of 1.5 semitones moves the pitch by about 9%, wide enough to hear as a wobble over
    // the rise.
    Play(b, 0, Tone{Wave::Triangle, 300, 900, 0.5, 0.6, 0.45, 0.02, 0.3, 1.5});
    Play(b, 0.1, Hiss{0.4, 0.12, 0.1, 0.15, 2000, 6000, 800});
    return b;
}

Buffer StartJingle() {  // the run's go jingle
    Buffer b(0.9);
    const char* notes[] = {"C5", "E5", "G5", "C6"};
    for (int i = 0; i < 4; ++i) {
        // The first three notes last exactly as long as their spacing, so they follow one another
        // directly; the last is held for 0.45 s.
        const double len = i == 3 ? 0.45 : 0.12;
        Play(b, i * 0.12, Tone{Wave::Square, Note(notes[i]), -1, -1, len, 0.3, 0.003, i == 3 ? 0.25 : 0.07});
        Play(b, i * 0.12, Tone{Wave::Triangle, Note(notes[i]) / 2, -1, -1, len, 0.2, 0.003, 0.1});
    }
    return b;
}

Buffer HighScoreShot() {  // a bright chord stab
    Buffer b(0.8);
    for (const char* n : {"C5", "E5", "G5", "C6"})
        Play(b, 0, Tone{Wave::Square, Note(n), -1, -1, 0.7, 0.2, 0.003, 0.3});
    Play(b, 0, Hiss{0.4, 0.1, 0.005, 0.15, 12000, -1, 5000});
    return b;
}

Buffer TakeShield() {  // a shimmering rise
    Buffer b(0.8);
    Play(b, 0, Tone{Wave::Bell, 500, 1500, 0.6, 0.8, 0.35, 0.05, 0.3, 0.4});
    // Peaks 0.3 s in because of its long attack, while the bell below it is already fading.
    Play(b, 0, Hiss{0.7, 0.2, 0.3, 0.2, 2000, 9000, 1500});
    return b;
}

Buffer TakeCake() {  // a happy bloop pair
    Buffer b(0.5);
    Play(b, 0, Tone{Wave::Sine, 400, 800, 0.08, 0.2, 0.6, 0.003, 0.08});
    // Both bloops rise an octave, and this one starts a fifth above the first.
    Play(b, 0.15, Tone{Wave::Sine, 600, 1200, 0.08, 0.3, 0.6, 0.003, 0.1});
    Play(b, 0.15, Tone{Wave::Bell, Note("E6"), -1, -1, 0.3, 0.15, 0.002, 0.1});
    return b;
}

Buffer Spikes() {  // a metallic schwing
    Buffer b(0.4);
    Play(b, 0, Hiss{0.35, 0.5, 0.005, 0.12, 9000, 4000, 3000});
    // The glide is given as -1, so the slight fall from 2600 to 2400 Hz is spread over the full
    // 0.4 s.
    Play(b, 0, Tone{Wave::Bell, 2600, 2400, -1, 0.4, 0.2, 0.002, 0.12});
    return b;
}

Buffer CrystalBreak() {  // glass tinkles
    Buffer b(0.6);
    for (int i = 0; i < 6; ++i)
        Play(b, i * 0.04, Tone{Wave::Bell, 2000.0 + 450 * ((i * 7) % 5), -1, -1, 0.3, 0.2, 0.001, 0.07});
    Play(b, 0, Hiss{0.15, 0.3, 0.001, 0.04, 12000, -1, 4000});
    return b;
}

Buffer Fountain() {  // a water spurt
    Buffer b(0.7);
    Play(b, 0, Hiss{0.7, 0.6, 0.02, 0.25, 1500, 5000, 400});
    for (int i = 0; i < 5; ++i)
        Play(b, 0.05 + i * 0.1,
             Tone{Wave::Sine, 700.0 + 120 * i, 1300.0 + 100 * i, 0.04, 0.06, 0.2, 0.002, 0.02});
    return b;
}

Buffer Destruction() {  // a crunchy break
    Buffer b(0.5);
    Play(b, 0, Hiss{0.5, 0.8, 0.001, 0.12, 6000, 800, 100, 3500});
    Play(b, 0, Tone{Wave::Square, 180, 60, 0.2, 0.3, 0.4, 0.001, 0.08});
    // Four short bursts from 0.08 to 0.29 s, laid over the main crash like falling pieces.
    for (int i = 0; i < 4; ++i) Play(b, 0.08 + i * 0.07, Hiss{0.04, 0.3, 0.001, 0.015, 4000, -1, 600});
    Saturate(b, 2.0f);
    return b;
}

Buffer CoinsCount() {  // a short tick for counting
    Buffer b(0.12);
    Play(b, 0, Tone{Wave::Square, Note("E6"), -1, -1, 0.1, 0.3, 0.001, 0.04});
    return b;
}

Buffer Smash() {  // a boom and a pop
    Buffer b(0.6);
    Play(b, 0, Hiss{0.5, 0.7, 0.001, 0.15, 4000, 300, 50});
    Play(b, 0, Tone{Wave::Sine, 140, 50, 0.3, 0.5, 0.8, 0.001, 0.15});
    Play(b, 0.02, Tone{Wave::Sine, 900, 2000, 0.04, 0.1, 0.3, 0.001, 0.03});
    Saturate(b, 2.0f);
    return b;
}

Buffer LootboxOpen() {  // a creak and a sparkle
    Buffer b(0.9);
    // The creak ends at 0.3 s, exactly where the first sparkle note starts.
    Play(b, 0, Tone{Wave::Saw, 200, 320, 0.3, 0.3, 0.25, 0.02, 0.15, 0.6});
    const char* notes[] = {"G5", "C6", "E6", "G6", "C7"};
    for (int i = 0; i < 5; ++i)
        Play(b, 0.3 + i * 0.06, Tone{Wave::Bell, Note(notes[i]), -1, -1, 0.4, 0.25, 0.002, 0.12});
    return b;
}

Buffer CrateShake() {  // wooden knocks
    Buffer b(0.5);
    for (int i = 0; i < 4; ++i) {
        // The knocks alternate between 220 and 250 Hz starts, and each falls to 150 Hz.
        Play(b, i * 0.11, Tone{Wave::Sine, 220.0 + 30 * (i % 2), 150, 0.05, 0.08, 0.7, 0.001, 0.025});
        Play(b, i * 0.11, Hiss{0.04, 0.3, 0.001, 0.01, 2500, -1, 400});
    }
    return b;
}

Buffer ConfettiPop() {  // a party popper
    Buffer b(0.4);
    Play(b, 0, Hiss{0.08, 0.9, 0.0005, 0.02, 8000, 2000, 300});
    Play(b, 0, Tone{Wave::Sine, 600, 150, 0.05, 0.1, 0.6, 0.0005, 0.03});
    Play(b, 0.05, Hiss{0.3, 0.15, 0.01, 0.1, 12000, -1, 6000});
    return b;
}

Buffer Confetti() {  // a sparkly rustle
    Buffer b(0.9);
    Play(b, 0, Hiss{0.9, 0.25, 0.05, 0.4, 12000, 8000, 5000});
    for (int i = 0; i < 8; ++i)
        Play(b, i * 0.09, Tone{Wave::Bell, 1800.0 + 250 * ((i * 3) % 7), -1, -1, 0.2, 0.12, 0.001, 0.06});
    return b;
}

Buffer Punch() {  // a boxing-glove thwack
    Buffer b(0.3);
    Play(b, 0, Tone{Wave::Sine, 160, 70, 0.1, 0.25, 0.9, 0.001, 0.07});
    Play(b, 0, Hiss{0.08, 0.6, 0.0005, 0.02, 5000, 1500, 200});
    Saturate(b, 2.0f);
    return b;
}

Buffer CarCrash() {  // crunch and clatter
    Buffer b(0.9);
    Play(b, 0, Hiss{0.8, 0.9, 0.001, 0.2, 7000, 500, 80, 4000});
    for (int i = 0; i < 5; ++i)
        Play(b, 0.1 + i * 0.11,
             Tone{Wave::Bell, 900.0 + 210 * ((i * 3) % 4), -1, -1, 0.2, 0.25, 0.001, 0.06});
    Saturate(b, 2.2f);
    return b;
}

Buffer Boost() {  // a rocket whoosh
    Buffer b(0.8);
    Play(b, 0, Hiss{0.8, 0.7, 0.05, 0.35, 500, 8000, 150});
    Play(b, 0, Tone{Wave::Saw, 150, 600, 0.6, 0.7, 0.25, 0.05, 0.3});
    return b;
}

Buffer Gravity() {  // a wobbling sweep down and up
    Buffer b(0.8);
    Play(b, 0, Tone{Wave::Sine, 800, 200, 0.4, 0.4, 0.5, 0.01, 0.3, 1.0});
    // Picks up at 200 Hz where the first sweep stopped. Its phase starts afresh, but the first
    // tone's fade and this one's attack cover the join.
    Play(b, 0.4, Tone{Wave::Sine, 200, 800, 0.4, 0.4, 0.5, 0.01, 0.3, 1.0});
    return b;
}

Buffer ColorBall() {  // a chorded bloop
    Buffer b(0.45);
    for (const char* n : {"C5", "E5", "A5"})
        Play(b, 0, Tone{Wave::Sine, Note(n), Note(n) * 1.5, 0.08, 0.4, 0.3, 0.003, 0.15});
    return b;
}

Buffer Acid() {  // bubbling and a hiss
    Buffer b(0.7);
    Play(b, 0, Hiss{0.6, 0.35, 0.02, 0.3, 3000, 1500, 600});
    for (int i = 0; i < 7; ++i)
        Play(b, i * 0.08,
             Tone{Wave::Sine, 300.0 + 90 * ((i * 5) % 6), 700.0 + 90 * ((i * 5) % 6), 0.03, 0.05, 0.35, 0.002,
                  0.02});
    return b;
}

Buffer CheckPoint(int notes) {  // a chime: 2, 3 or 4 notes as the herd grows
    // Grows with the count: two notes get 0.46 s, and the second ends at 0.38 s. The count may not
    // exceed four, the size of the scale below.
    Buffer b(0.3 + 0.08 * notes);
    const char* scale[] = {"C6", "E6", "G6", "C7"};
    for (int i = 0; i < notes; ++i)
        Play(b, i * 0.08, Tone{Wave::Bell, Note(scale[i]), -1, -1, 0.3, 0.35, 0.002, 0.1});
    return b;
}

// A bouncy loop: bass, drums, off-beat chords and a hook, `bars` bars of four at `bpm`.
Buffer Groove(double bpm, int bars, const std::vector<const char*>& roots,
              const std::vector<std::vector<const char*>>& chords,
              const std::vector<std::vector<const char*>>& melody, Wave lead) {
    const double beat = 60.0 / bpm;
    // At 132 beats a minute a beat is about 0.455 s, so four bars make a loop of about 7.27 s.
    const double loop = bars * 4 * beat;
    Buffer b(loop + 2);
    for (int bar = 0; bar < bars; ++bar) {
        const double t0 = bar * 4 * beat;
        // Bars beyond the list start it again. chords and melody are read with the same index, so
        // they need at least as many rows as roots.
        const size_t k = static_cast<size_t>(bar) % roots.size();
        for (int e = 0; e < 8; ++e) {
            const double t = t0 + e * beat / 2;
            const double root = Note(roots[k]) * (e % 2 ? 2 : 1);
            // Lengths follow the tempo: 0.48 of a beat is just under an eighth, which leaves a
            // small gap. At 120 beats a minute these are the same figures as in MusicRun. The
            // drums keep fixed times.
            Play(b, t, Tone{Wave::Triangle, root, -1, -1, beat * 0.48, 0.45, 0.004, beat * 0.24});
            Play(b, t, Hiss{0.04, e % 2 ? 0.1 : 0.06, 0.001, 0.012, 14000, -1, 7000});
            // As in MusicRun, a null slot is a rest, and each row needs eight slots.
            if (const char* n = melody[k][static_cast<size_t>(e)])
                Play(b, t, Tone{lead, Note(n), -1, -1, beat * 0.48, 0.2, 0.005, beat * 0.24});
            if (e % 2)
                for (const char* n : chords[k])
                    Play(b, t, Tone{Wave::Triangle, Note(n), -1, -1, beat * 0.24, 0.07, 0.003, beat * 0.1});
        }
        for (int q = 0; q < 4; ++q) {
            const double t = t0 + q * beat;
            if (q % 2 == 0) {
                Play(b, t, Tone{Wave::Sine, 150, 48, 0.09, 0.2, 0.9, 0.001, 0.08});
            } else {
                Play(b, t, Hiss{0.16, 0.35, 0.001, 0.05, 7000, 3000, 900});
                Play(b, t, Tone{Wave::Sine, 220, 160, 0.05, 0.08, 0.25, 0.001, 0.03});
            }
        }
    }
    return Fold(b, loop);
}

Buffer MusicHighScore() {  // the run theme's brighter sister, a little faster, in G
    return Groove(132, 4, {"G2", "D3", "E3", "C3"},
                  {{"G3", "B3", "D4"}, {"F#3", "A3", "D4"}, {"G3", "B3", "E4"}, {"G3", "C4", "E4"}},
                  {{"D5", "G5", "B5", "A5", "G5", nullptr, "D5", "E5"},
                   {"F#5", nullptr, "D5", "F#5", "A5", nullptr, "F#5", nullptr},
                   {"E5", "G5", "B5", nullptr, "A5", "G5", "E5", nullptr},
                   {"C5", "E5", "G5", nullptr, "F#5", nullptr, "D5", nullptr}},
                  Wave::Square);
}

Buffer MusicPowerUp() {  // a driving two-bar loop for power-ups (and the run's intro)
    // A beat is 0.4 s here, so the two bars loop after 3.2 s.
    return Groove(
        150, 2, {"A2", "F2"}, {{"A3", "C4", "E4"}, {"F3", "A3", "C4"}},
        {{"A5", "E5", "A5", "C6", "B5", "A5", "E5", "G5"}, {"F5", "A5", "C6", "A5", "G5", "E5", "C5", "E5"}},
        Wave::Bell);
}

Buffer MusicEnd() {  // the level-complete loop: a happy shuffle
    // At this tempo the two bars last about 4.36 s.
    return Groove(110, 2, {"C3", "G2"}, {{"C4", "E4", "G4"}, {"B3", "D4", "G4"}},
                  {{"C5", "E5", "G5", "E5", "C6", nullptr, "G5", nullptr},
                   {"B4", "D5", "G5", "D5", "B5", nullptr, "G5", nullptr}},
                  Wave::Triangle);
}

// The name becomes the file name and the manifest entry, so it has to be unique or a later sound
// overwrites an earlier one. The music flag sets the peak level and an encoder setting in main and
// lifts the size limit.
struct Sound {
    const char* name;
    std::function<Buffer()> make;
    bool music;
};

const std::vector<Sound>& Sounds() {
    // Built once, on the first call. The order matters: main derives the noise seed from an
    // entry's position, so inserting one in the middle changes the noise in the sounds after it,
    // while adding at the end leaves the others alone.
    static const std::vector<Sound> sounds = {
        // Herd: jumps (three plain, the animal calls), landings, spawns, losses.
        {"jump", Jump, false},
        {"jump_b", Pitched(Jump, 1.12), false},
        {"jump_c", Pitched(Jump, 0.9), false},
        {"jump_d", Pitched(Jump, 1.25), false},
        {"animal_moo", AnimalMoo, false},
        {"animal_oink", AnimalOink, false},
        {"animal_quack", AnimalQuack, false},
        {"animal_roar", AnimalRoar, false},
        {"air_jump", AirJump, false},
        {"land", Land, false},
        {"land_b", Pitched(Land, 1.15), false},
        {"grow", Grow, false},
        {"shrink", Shrink, false},
        {"shrink_b", Pitched(Shrink, 1.2), false},
        {"spawn", Spawn, false},
        {"spawn_b", Pitched(Spawn, 1.12), false},
        {"spawn_default", UiSpawn, false},
        {"ui_spawn", Pitched(UiSpawn, 0.8), false},
        {"ui_spawn_b", Pitched(UiSpawn, 0.9), false},
        {"die", Die, false},
        {"die_b", Pitched(Die, 1.1), false},
        {"lose_member", LoseMember, false},
        {"fall", Fall, false},
        {"fall_b", Pitched(Fall, 0.9), false},
        {"fly", Fly, false},
        {"fly_b", Pitched(Fly, 1.1), false},
        {"hit", Hit, false},
        {"hit_b", Pitched(Hit, 0.88), false},
        {"explosion", Explosion, false},
        {"explosion_b", Pitched(Explosion, 0.85), false},
        // Pickups.
        {"coin", Coin, false},
        {"coin_b", Pitched(Coin, 1.06), false},
        {"coins_count", CoinsCount, false},
        {"gem", Gem, false},
        {"gem_a", Pitched(Gem, 0.9), false},
        {"gem_b", Pitched(Gem, 1.12), false},
        {"crystal_break", CrystalBreak, false},
        {"fruit", Fruit, false},
        {"match_pop", MatchPop, false},
        {"powerup", PowerUp, false},
        {"reshape", Reshape, false},
        {"take_jump", Pitched(PowerUp, 1.1), false},
        {"take_shield", TakeShield, false},
        {"take_cake", TakeCake, false},
        {"color_ball", ColorBall, false},
        {"checkpoint_a", [] { return CheckPoint(2); }, false},
        {"checkpoint_b", [] { return CheckPoint(3); }, false},
        {"checkpoint_c", [] { return CheckPoint(4); }, false},
        // Hazards.
        {"spikes", Spikes, false},
        {"fountain", Fountain, false},
        {"destruction", Destruction, false},
        {"smash", Smash, false},
        {"punch", Punch, false},
        {"car_crash", CarCrash, false},
        {"boost", Boost, false},
        {"gravity", Gravity, false},
        {"acid", Acid, false},
        // Interface.
        {"button", Button, false},
        {"button_pause", Pitched(Button, 0.85), false},
        {"button_play", Pitched(Button, 1.15), false},
        {"button_cancel", Pitched(Button, 0.7), false},
        {"window", Window, false},
        {"countdown", Countdown, false},
        {"go", Go, false},
        {"start_jingle", StartJingle, false},
        {"win", Win, false},
        {"game_over", GameOver, false},
        {"highscore", HighScoreShot, false},
        {"lootbox_open", LootboxOpen, false},
        {"crate_shake", CrateShake, false},
        {"confetti_pop", ConfettiPop, false},
        {"confetti", Confetti, false},
        // Music loops.
        {"music_run", MusicRun, true},
        {"music_highscore", MusicHighScore, true},
        {"music_powerup", MusicPowerUp, true},
        {"music_menu", MusicMenu, true},
        {"music_end", MusicEnd, true},
    };
    return sounds;
}

bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    // Binary mode keeps the bytes from being altered by newline translation.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream in a failed state, so this one test covers both opening
    // and writing.
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path folder = std::filesystem::path(TB_SOURCE_DIR) / "assets" / "sounds";
    // Answered before any folder is created or any sound rendered.
    if (argc > 1 && std::string(argv[1]) == "--list") {
        for (const Sound& s : Sounds()) std::printf("%s\n", s.name);
        return 0;
    }
    if (argc > 1 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::printf("usage: synth [OUTPUT_FOLDER] | --list\n");
        return 0;
    }
    // Any other first argument is taken as the folder; further arguments are ignored.
    if (argc > 1) folder = argv[1];
    std::error_code ec;
    // The result is not checked here: if the folder cannot be made, the writes below fail and are
    // reported one by one.
    std::filesystem::create_directories(folder, ec);
    std::string manifest = "[\n";
    int failures = 0;
    for (size_t i = 0; i < Sounds().size(); ++i) {
        const Sound& s = Sounds()[i];
        // Seeding by position makes a sound's noise independent of how much the sounds before it
        // used up.
        g_noise = 0x9E3779B9u + static_cast<uint32_t>(i) * 7919u;
        Buffer b = s.make();
        Normalise(b, s.music ? 0.8f : 0.89f);
        // Rounding in the scaling could leave a peak a hair over its target; this bounds what the
        // encoder gets.
        for (float& v : b.s) v = std::clamp(v, -1.0f, 1.0f);
        std::string ogg, error;
        if (!synth::EncodeOggVorbis(b.s, kRate, s.music ? 0.2f : 0.3f, ogg, error)) {
            std::fprintf(stderr, "synth: %s: %s\n", s.name, error.c_str());
            ++failures;
            // One failure does not stop the run: the sound is left out of the manifest and the
            // rest are still made.
            continue;
        }
        // Checked before writing, so an oversized effect does not replace a file left by an
        // earlier run.
        if (!s.music && ogg.size() >= kEffectLimitBytes) {
            std::fprintf(stderr, "synth: %s is %zu bytes, over the %zu-byte limit for effects\n", s.name,
                         ogg.size(), kEffectLimitBytes);
            ++failures;
            continue;
        }
        const auto path = folder / (std::string(s.name) + ".ogg");
        if (!WriteFile(path, ogg)) {
            std::fprintf(stderr, "synth: cannot write %s\n", path.string().c_str());
            ++failures;
            continue;
        }
        std::printf("%-16s %6.2f s %7zu bytes\n", s.name, static_cast<double>(b.s.size()) / kRate,
                    ogg.size());
        // Reached only after the file has been written, so the manifest names just the sounds this
        // run produced.
        manifest += std::string("  \"") + s.name + "\"" + (i + 1 < Sounds().size() ? ",\n" : "\n");
    }
    manifest += "]\n";
    if (!WriteFile(folder / "manifest.json", manifest)) {
        std::fprintf(stderr, "synth: cannot write the manifest\n");
        ++failures;
    }
    // A single failure makes the exit code 1, even though the other files have been written.
    return failures ? 1 : 0;
}
