/*
 * Renders a sound recipe to 16-bit mono samples. synthesize() runs each repeat of each layer
 * through renderLayer(), which makes the source, filters it in place and shapes its level, then
 * adds the result to a float mix. A looping recipe is rendered a little past its end and that tail
 * is blended into the start. Scaling and clamping to 16 bits come last, so layers may sum beyond 1
 * on the way. Noise is seeded from the recipe, so the same recipe repeats the same noise.
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace tw {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kRate = float(kSampleRate);

std::size_t samplesFor(float seconds) {
    // Rounds to the nearest sample; a negative time counts as 0, which keeps the cast to an
    // unsigned type valid.
    return std::size_t(std::max(0.0, std::round(double(seconds) * kSampleRate)));
}

/// xorshift32 with a scrambled seed: tiny, fast and the same on every platform, unlike std distributions.
class NoiseGenerator {
public:
    explicit NoiseGenerator(uint32_t seed) {
        uint32_t s = seed * 0x9E3779B9u + 0x7F4A7C15u;
        s ^= s >> 16;
        // xorshift never leaves state 0, so a seed that scrambles to 0 is replaced by a fixed
        // non-zero value.
        state_ = s ? s : 0x6D2B79F5u;
    }
    float white() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The top 24 bits fit a float exactly. 0 maps to -1, 8388608 to 0, and the largest value
        // to just under 1.
        return float(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }

private:
    uint32_t state_;
};

/// Naive waveforms with their discontinuities smoothed (poly-BLEP), so high notes do not alias into hiss.
float polyBlep(double phase, double step) {
    // Within one step after the jump the correction rises from -1 to 0; within one step before it,
    // it rises from 0 to 1. Elsewhere it is 0 and the waveform is left alone.
    if (phase < step) {
        const double t = phase / step;
        return float(t + t - t * t - 1.0);
    }
    if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        return float(t * t + t + t + 1.0);
    }
    return 0.0f;
}

float oscillator(SoundSource::Wave wave, double phase, double step) {
    switch (wave) {
    case SoundSource::Wave::Sine:
        return float(std::sin(kTwoPi * phase));
    case SoundSource::Wave::Saw:
        return float(2.0 * phase - 1.0) - polyBlep(phase, step);
    case SoundSource::Wave::Square: {
        // The square also jumps at phase 0.5. Shifting the phase by half a cycle puts that edge at
        // 0, and its correction is subtracted because the edge falls.
        const double half = phase + 0.5 - std::floor(phase + 0.5);
        return (phase < 0.5 ? 1.0f : -1.0f) + polyBlep(phase, step) - polyBlep(half, step);
    }
    case SoundSource::Wave::Triangle:
        // Runs from -1 at phase 0 to 1 at phase 0.5 and back. It has no jumps, so it gets no
        // correction.
        return float(1.0 - 4.0 * std::abs(phase - 0.5));
    }
    return 0.0f;
}

void renderSource(const SoundSource& src, uint32_t seedOffset, std::vector<float>& out) {
    const std::size_t n = out.size();
    if (src.kind == SoundSource::Kind::Noise) {
        // The offset is the repeat number, so repeats of a noise layer do not sound identical.
        NoiseGenerator rng(src.seed + seedOffset);
        float b0 = 0, b1 = 0, b2 = 0, brown = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const float w = rng.white();
            switch (src.noise) {
            case SoundSource::Noise::White:
                out[i] = w;
                break;
            case SoundSource::Noise::Pink: // three leaky integrators approximating a -3 dB/octave slope
                b0 = 0.99765f * b0 + w * 0.0990460f;
                b1 = 0.96300f * b1 + w * 0.2965164f;
                b2 = 0.57000f * b2 + w * 1.0526913f;
                out[i] = (b0 + b1 + b2 + w * 0.1848f) * 0.22f;
                break;
            case SoundSource::Noise::Brown:
                brown = (brown + 0.02f * w) / 1.02f;
                out[i] = brown * 3.5f;
                break;
            }
        }
        return;
    }
    const double duration = double(n) / kSampleRate;
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / kSampleRate;
        double f = src.frequency;
        if (src.kind == SoundSource::Kind::Sweep) {
            const double u = duration > 0.0 ? t / duration : 0.0;
            // A sweep from 200 to 800 Hz passes 500 Hz halfway on the linear curve, but 400 Hz on
            // the other, which covers equal musical intervals in equal times.
            f = src.curve == SoundSource::Curve::Linear ? src.from + (src.to - src.from) * u
                                                        : src.from * std::pow(double(src.to) / src.from, u);
        }
        if (src.vibratoDepth != 0.0f)
            f *= std::pow(2.0, src.vibratoDepth / 12.0 * std::sin(kTwoPi * src.vibratoRate * t));
        // Half a cycle per sample is the highest frequency the sample rate can carry, so the step
        // is capped there.
        const double step = std::min(f / kSampleRate, 0.5);
        out[i] = oscillator(src.wave, phase, step);
        // Adding up steps keeps the wave continuous while the frequency changes; computing the
        // phase from f * t would make it jump.
        phase += step;
        phase -= std::floor(phase);
    }
}

/// One-pole low-pass coefficient for a cutoff in Hz.
float lowPassCoefficient(float cutoff) {
    return 1.0f - float(std::exp(-kTwoPi * double(cutoff) / kSampleRate));
}

void lowPass(std::vector<float>& x, float cutoff, float cutoffEnd, bool high) {
    const std::size_t n = x.size();
    // An end cutoff of 0 means the cutoff stays fixed. A glide moves by equal ratios, reaching
    // cutoffEnd at the last sample.
    const bool glide = cutoffEnd > 0.0f && cutoffEnd != cutoff;
    float a = lowPassCoefficient(cutoff);
    float y = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        if (glide && i % 32 == 0) // the cutoff moves slowly; recomputing every 32 samples is inaudible
            a = lowPassCoefficient(cutoff * std::pow(cutoffEnd / cutoff, n > 1 ? float(i) / float(n - 1) : 0.0f));
        y += a * (x[i] - y);
        // The high-pass is what remains once the low-passed signal is taken away.
        x[i] = high ? x[i] - y : y;
    }
}

void applyFilter(const SoundFilter& f, std::vector<float>& x) {
    // Each pass filters the previous pass's output and steepens the slope. For a band-pass, one
    // pass is a high-pass at the low edge followed by a low-pass at the high edge.
    for (int pole = 0; pole < f.poles; ++pole) {
        switch (f.kind) {
        case SoundFilter::Kind::LowPass:
            lowPass(x, f.cutoff, f.cutoffEnd, false);
            break;
        case SoundFilter::Kind::HighPass:
            lowPass(x, f.cutoff, f.cutoffEnd, true);
            break;
        case SoundFilter::Kind::BandPass:
            lowPass(x, f.low, 0.0f, true);
            lowPass(x, f.high, 0.0f, false);
            break;
        }
    }
}

float envelopeAt(const SoundEnvelope& e, float t, float duration) {
    if (e.kind == SoundEnvelope::Kind::Points) {
        // Holds the first level before the first point and the last level after the last. The list
        // must not be empty, since front() and back() are read unchecked.
        const auto& p = e.points;
        if (t <= p.front().time)
            return p.front().level;
        for (std::size_t i = 1; i < p.size(); ++i)
            if (t <= p[i].time) {
                const float span = p[i].time - p[i - 1].time;
                const float u = span > 0.0f ? (t - p[i - 1].time) / span : 1.0f;
                return p[i - 1].level + (p[i].level - p[i - 1].level) * u;
            }
        return p.back().level;
    }
    auto held = [&](float time) { // attack, decay, sustain, before any release
        // An attack or decay of 0 never enters its branch, so neither division meets a zero.
        if (time < e.attack)
            return time / e.attack;
        if (time < e.attack + e.decay)
            return 1.0f - (1.0f - e.sustain) * (time - e.attack) / e.decay;
        return e.sustain;
    };
    const float releaseStart = std::max(0.0f, duration - e.release);
    if (t < releaseStart || e.release <= 0.0f)
        return held(t);
    // Fades from the level held when the release begins. With duration 1 and release 0.2 it starts
    // at 0.8, and at 0.9 half of that level is left.
    return held(releaseStart) * std::max(0.0f, 1.0f - (t - releaseStart) / e.release);
}

void renderLayer(const SoundLayer& layer, uint32_t repetition, std::vector<float>& out) {
    renderSource(layer.source, repetition, out);
    for (const SoundFilter& f : layer.filters)
        applyFilter(f, out);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = float(i) / kRate;
        // Uses the layer's full duration, not the buffer's length, so a layer cut off by the end
        // of the mix keeps its envelope timing.
        float level = envelopeAt(layer.envelope, t, layer.duration) * layer.gain;
        if (layer.tremoloDepth > 0.0f)
            level *= 1.0f - layer.tremoloDepth * 0.5f * (1.0f - float(std::cos(kTwoPi * layer.tremoloRate * t)));
        out[i] *= level;
    }
}

} // namespace

std::size_t synthesizedLength(const SoundRecipe& recipe) {
    // Leaves out the crossfade tail of a loop, which synthesize() renders but does not return.
    return samplesFor(recipe.duration);
}

std::vector<int16_t> synthesize(const SoundRecipe& recipe) {
    const std::size_t length = synthesizedLength(recipe);
    // The tail may not be longer than the sound itself, as it is blended into the first samples of
    // the mix.
    const std::size_t fade = recipe.loop ? std::min(samplesFor(recipe.crossfade), length) : 0;
    std::vector<float> mix(length + fade, 0.0f);

    std::vector<float> buffer;
    for (const SoundLayer& layer : recipe.layers)
        for (int k = 0; k < layer.repeat; ++k) {
            const std::size_t offset = samplesFor(layer.start + float(k) * layer.every);
            if (offset >= mix.size())
                break;
            // Starts each repeat from zeroes and cuts it at the end of the mix, so the addition
            // below stays in bounds.
            buffer.assign(std::min(samplesFor(layer.duration), mix.size() - offset), 0.0f);
            renderLayer(layer, uint32_t(k), buffer);
            for (std::size_t i = 0; i < buffer.size(); ++i)
                mix[offset + i] += buffer[i];
        }

    // The rendered tail past the loop's end fades into the start, so the last sample leads into the first.
    // Equal-power gains keep noise level through the fade, but would swell tones that repeat whole cycles
    // (head and tail then match); dividing by the level the two would sum to, given how alike they are,
    // keeps both steady.
    if (fade > 0) {
        double headTail = 0.0, headSq = 0.0, tailSq = 0.0;
        for (std::size_t i = 0; i < fade; ++i) {
            headTail += double(mix[i]) * mix[length + i];
            headSq += double(mix[i]) * mix[i];
            tailSq += double(mix[length + i]) * mix[length + i];
        }
        // Opposed signals are treated as unrelated: dividing by their near-zero sum would blow them up.
        const double alike =
            headSq > 0.0 && tailSq > 0.0 ? std::clamp(headTail / std::sqrt(headSq * tailSq), 0.0, 1.0) : 0.0;
        for (std::size_t i = 0; i < fade; ++i) {
            const double w = (double(i) + 0.5) / double(fade) * (kTwoPi / 4.0);
            const double head = std::sin(w), tail = std::cos(w);
            // When head and tail are identical, alike is 1 and the midpoint sums to 1.414 times
            // the signal; norm is 1.414 too, so the level holds. When unrelated, alike is 0 and
            // norm is 1.
            const double norm = std::sqrt(head * head + tail * tail + 2.0 * alike * head * tail);
            mix[i] = float((mix[i] * head + mix[length + i] * tail) / norm);
        }
    }
    // Drops the tail before the peak is measured, so only samples that are returned affect the
    // scale.
    mix.resize(length);

    float scale = recipe.gain;
    if (recipe.normalize > 0.0f) {
        float peak = 0.0f;
        for (float v : mix)
            peak = std::max(peak, std::abs(v));
        // A silent mix has no peak to divide by. Otherwise gain applies on top: normalize 0.8,
        // peak 2 and gain 0.5 give a scale of 0.2 and a loudest sample of 0.4.
        if (peak > 0.0f)
            scale *= recipe.normalize / peak;
    }
    std::vector<int16_t> out(length);
    // Clamping comes before the conversion, so a loud mix flattens at +/-32767 and does not wrap
    // around.
    for (std::size_t i = 0; i < length; ++i)
        out[i] = int16_t(std::lround(std::clamp(mix[i] * scale, -1.0f, 1.0f) * 32767.0f));
    return out;
}

} // namespace tw
