#pragma once
// Sounds are synthesised at start-up from JSON recipes in content/sounds/<name>.json; no audio file is committed.
// Output: 44,100 samples per second, mono, signed 16-bit.
//
// Recipe format. Times are seconds, frequencies Hz, gains linear factors. Unknown keys are errors.
//
//   {
//     "duration": 1.5,     optional; default: where the last layer ends
//     "gain": 0.8,         optional master gain, applied after normalisation (default 1)
//     "normalize": 0.9,    optional: scale the mix so its peak is this (0..1] first; true means 0.95
//     "loop": true,        optional metadata for players (default false)
//     "crossfade": 0.2,    loops only, needs "duration": that much more is rendered and its tail blended
//                          into the start (equal power), so the end runs seamlessly into the start
//     "layers": [ ... ]    mixed together
//   }
//
// A layer:
//   "source"    {"type": "noise", "color": "white" | "pink" | "brown", "seed": 7}           (seed default 1)
//               {"type": "tone", "wave": "sine" | "square" | "saw" | "triangle", "frequency": 440}
//               {"type": "sweep", "wave": ..., "from": 800, "to": 90, "curve": "linear" | "exponential"}
//               A sweep runs from -> to over the layer's duration (curve default "exponential"). Tones and
//               sweeps take an optional "vibrato": {"rate": Hz, "depth": semitones}.
//   "envelope"  {"attack": 0.01, "decay": 0.1, "sustain": 0.6, "release": 0.3} (linear segments; the release
//               ends at the layer's end, the sustain level holds until then), or
//               {"points": [[0, 0], [0.01, 1], [0.5, 0]]}: [time from the layer's start, level 0..1], times
//               increasing, straight lines between, the last level held. Default: full level with 5 ms
//               fades at both ends.
//   "filters"   optional list applied in order: {"type": "lowpass" | "highpass", "cutoff": Hz} or
//               {"type": "bandpass", "low": Hz, "high": Hz}; one-pole sections, "poles": 1..4 cascades that
//               many for a steeper slope; low/high-pass take "cutoffEnd" to glide the cutoff (exponentially)
//               over the layer.
//   "tremolo"   optional {"rate": Hz, "depth": 0..1}: the level dips by up to depth, rate times a second
//   "gain"      default 1
//   "start"     default 0
//   "duration"  default: the envelope's own length for points; for ADSR the rest of the recipe's "duration"
//               (plus a loop's crossfade) when the recipe gives one, else attack + decay + release
//   "repeat"    default 1: the layer sounds this many times, "every" seconds apart; noise takes seed + k on
//               the k-th time so repeats are not identical
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace tw {

constexpr int kSampleRate = 44100; // samples per second of every synthesised sound

struct SoundSource {
    enum class Kind { Noise, Tone, Sweep };
    enum class Noise { White, Pink, Brown };
    enum class Wave { Sine, Square, Saw, Triangle };
    enum class Curve { Linear, Exponential };
    Kind kind = Kind::Tone;
    Noise noise = Noise::White;
    uint32_t seed = 1;
    Wave wave = Wave::Sine;
    float frequency = 440.0f;         // Tone, Hz
    float from = 440.0f, to = 440.0f; // Sweep, Hz
    Curve curve = Curve::Exponential;
    float vibratoRate = 0.0f;  // Hz
    float vibratoDepth = 0.0f; // semitones
};

struct SoundEnvelope {
    enum class Kind { Adsr, Points };
    Kind kind = Kind::Adsr;
    float attack = 0.005f, decay = 0.0f, sustain = 1.0f, release = 0.005f; // seconds; sustain is a level
    struct Point {
        float time;  // seconds from the layer's start
        float level; // 0..1
    };
    std::vector<Point> points;
};

struct SoundFilter {
    enum class Kind { LowPass, HighPass, BandPass };
    Kind kind = Kind::LowPass;
    float cutoff = 1000.0f;        // Hz, low/high-pass
    float cutoffEnd = 0.0f;        // Hz at the layer's end; 0 keeps `cutoff`
    float low = 0.0f, high = 0.0f; // Hz, band-pass edges
    int poles = 1;
};

struct SoundLayer {
    SoundSource source;
    SoundEnvelope envelope;
    std::vector<SoundFilter> filters;
    float tremoloRate = 0.0f, tremoloDepth = 0.0f;
    float gain = 1.0f;
    float start = 0.0f;    // seconds
    float duration = 0.0f; // seconds of one sounding, resolved by the parser (always > 0)
    int repeat = 1;
    float every = 0.0f; // seconds between repeats
};

struct SoundRecipe {
    std::vector<SoundLayer> layers;
    float duration = 0.0f; // seconds of output, resolved by the parser (always > 0)
    float gain = 1.0f;
    float normalize = 0.0f; // target peak; 0 leaves the level as mixed
    bool loop = false;
    float crossfade = 0.0f; // seconds, loops only
};

/// Reads a recipe. Throws DataError whose where() is "file:/json/pointer" of the offending value (just
/// "file" when the document itself is not an object) and whose problem says what was expected.
SoundRecipe parseSoundRecipe(const nlohmann::json& json, const std::string& fileForErrors);

/// Renders a parsed recipe: round(duration * kSampleRate) samples. Deterministic: the same recipe gives the
/// same samples. Levels past full scale are clipped.
std::vector<int16_t> synthesize(const SoundRecipe& recipe);
/// How many samples synthesize(recipe) returns, without making them.
std::size_t synthesizedLength(const SoundRecipe& recipe);

} // namespace tw
