// Reading sound recipes: every check in one place, each failure naming the file and the JSON pointer.
#include "platform/audio/SoundSynth.h"

#include "platform/core/JsonReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string_view>
#include <vector>

namespace tw {
namespace {

using nlohmann::json;

constexpr float kMaxSeconds = 60.0f; // longest sound a recipe may ask for
constexpr float kMaxHz = 20000.0f;   // below the 22,050 Hz Nyquist limit
// Above 0, so 0 stays free to mean "not given": readFilter leaves cutoffEnd at 0 when the key is
// absent.
constexpr float kMinHz = 1.0f;
// Synthesis runs at start-up and costs about the seconds rendered, repeats included.
constexpr std::size_t kMaxLayers = 64;
constexpr std::size_t kMaxFilters = 8;       // per layer
constexpr std::size_t kMaxEnvelopePoints = 256;
constexpr float kMaxRenderedSeconds = 600.0f; // every layer's duration x repeats, added up

// Without the key the rate and depth keep their default of 0. Once the object is there, both
// fields are required, so half a vibrato is an error.
void readVibrato(const JsonReader& r, const json& source, const std::string& pointer, SoundSource& s) {
    auto it = source.find("vibrato");
    if (it == source.end())
        return;
    const std::string p = childPointer(pointer, "vibrato");
    r.object(*it, p, {"rate", "depth"});
    s.vibratoRate = r.requiredNumber(*it, p, "rate", 0.0f, 1000.0f);
    s.vibratoDepth = r.requiredNumber(*it, p, "depth", 0.0f, 24.0f);
}

SoundSource readSource(const JsonReader& r, const json& value, const std::string& pointer) {
    // Checked by hand because "type" must be read before the allowed keys are known. On an array
    // or a number, required() would find no key and report a missing "type" instead.
    if (!value.is_object())
        r.expected(pointer, "an object", value);
    SoundSource s;
    // Same order as SoundSource::Wave, because the index that choice() returns is cast straight to
    // the enum. "saw" is index 2, which is Wave::Saw. The color, curve and filter type lists
    // depend on their enums in the same way.
    static const std::vector<std::string_view> kWaves = {"sine", "square", "saw", "triangle"};
    const std::size_t type =
        r.choice(r.required(value, pointer, "type"), childPointer(pointer, "type"), {"noise", "tone", "sweep"});
    if (type == 0) {
        // Each kind has its own key list, so a field of another kind, such as "frequency" on
        // noise, is refused rather than ignored.
        r.object(value, pointer, {"type", "color", "seed"});
        s.kind = SoundSource::Kind::Noise;
        // contains() has to come first: operator[] on a const json is undefined for a missing key.
        if (value.contains("color"))
            s.noise = SoundSource::Noise(
                r.choice(value["color"], childPointer(pointer, "color"), {"white", "pink", "brown"}));
        // The upper bound, 1073741824, leaves room for the seed + k of repeated noise: with at
        // most 1000 repeats the sum stays below 2^31.
        s.seed = uint32_t(r.integer(value, pointer, "seed", 1, 0, 1 << 30));
    } else if (type == 1) {
        r.object(value, pointer, {"type", "wave", "frequency", "vibrato"});
        s.kind = SoundSource::Kind::Tone;
        s.wave = SoundSource::Wave(r.choice(r.required(value, pointer, "wave"), childPointer(pointer, "wave"), kWaves));
        s.frequency = r.requiredNumber(value, pointer, "frequency", kMinHz, kMaxHz);
        readVibrato(r, value, pointer, s);
    } else {
        r.object(value, pointer, {"type", "wave", "from", "to", "curve", "vibrato"});
        s.kind = SoundSource::Kind::Sweep;
        s.wave = SoundSource::Wave(r.choice(r.required(value, pointer, "wave"), childPointer(pointer, "wave"), kWaves));
        s.from = r.requiredNumber(value, pointer, "from", kMinHz, kMaxHz);
        s.to = r.requiredNumber(value, pointer, "to", kMinHz, kMaxHz);
        if (value.contains("curve"))
            s.curve =
                SoundSource::Curve(r.choice(value["curve"], childPointer(pointer, "curve"), {"linear", "exponential"}));
        readVibrato(r, value, pointer, s);
    }
    return s;
}

// The presence of "points" picks the form, and each form then allows its own keys alone, so mixing
// "points" with "attack" is an error. A value that is no object falls through to the object() call
// of the ADSR form, which reports it.
SoundEnvelope readEnvelope(const JsonReader& r, const json& value, const std::string& pointer) {
    SoundEnvelope e;
    if (value.is_object() && value.contains("points")) {
        r.object(value, pointer, {"points"});
        e.kind = SoundEnvelope::Kind::Points;
        const json& points = value["points"];
        const std::string p = childPointer(pointer, "points");
        if (!points.is_array() || points.size() < 2)
            r.expected(p, "an array of at least two points [time, level]", points);
        r.atMost(points, p, kMaxEnvelopePoints, "points");
        for (std::size_t i = 0; i < points.size(); ++i) {
            const std::string pi = childPointer(p, i);
            if (!points[i].is_array() || points[i].size() != 2)
                r.expected(pi, "a point [time, level]", points[i]);
            const SoundEnvelope::Point point{
                r.number(points[i][0], childPointer(pi, std::size_t(0)), 0.0f, kMaxSeconds),
                r.number(points[i][1], childPointer(pi, std::size_t(1)), 0.0f, 1.0f)};
            // Strictly increasing, so [[0, 0], [0.5, 1], [0.5, 0]] fails at points/2/0. With at
            // least two points and no negative times, this also puts the last time above 0, which
            // readLayer takes as the layer's length.
            if (!e.points.empty() && point.time <= e.points.back().time)
                r.fail(childPointer(pi, std::size_t(0)), "point times must increase");
            e.points.push_back(point);
        }
        return e;
    }
    r.object(value, pointer, {"attack", "decay", "sustain", "release"});
    // Parts left out of a written envelope become 0, not the 5 ms fades of the struct's defaults.
    // Those fades apply only when the layer has no "envelope" at all.
    e.attack = r.number(value, pointer, "attack", 0.0f, 0.0f, kMaxSeconds);
    e.decay = r.number(value, pointer, "decay", 0.0f, 0.0f, kMaxSeconds);
    e.sustain = r.number(value, pointer, "sustain", 1.0f, 0.0f, 1.0f);
    e.release = r.number(value, pointer, "release", 0.0f, 0.0f, kMaxSeconds);
    return e;
}

SoundFilter readFilter(const JsonReader& r, const json& value, const std::string& pointer) {
    if (!value.is_object())
        r.expected(pointer, "an object", value);
    SoundFilter f;
    const std::size_t type = r.choice(r.required(value, pointer, "type"), childPointer(pointer, "type"),
                                      {"lowpass", "highpass", "bandpass"});
    f.kind = SoundFilter::Kind(type);
    if (f.kind == SoundFilter::Kind::BandPass) {
        r.object(value, pointer, {"type", "low", "high", "poles"});
        f.low = r.requiredNumber(value, pointer, "low", kMinHz, kMaxHz);
        f.high = r.requiredNumber(value, pointer, "high", kMinHz, kMaxHz);
        // Equal edges are refused too, as they leave no band between them. The error points at
        // "high", although either value may be the wrong one.
        if (f.high <= f.low)
            r.fail(childPointer(pointer, "high"), "expected a frequency above \"low\"");
    } else {
        r.object(value, pointer, {"type", "cutoff", "cutoffEnd", "poles"});
        f.cutoff = r.requiredNumber(value, pointer, "cutoff", kMinHz, kMaxHz);
        // The fallback is not range-checked, so 0 can stand for "no glide" although a written
        // cutoffEnd must be at least kMinHz.
        f.cutoffEnd = r.number(value, pointer, "cutoffEnd", 0.0f, kMinHz, kMaxHz);
    }
    f.poles = r.integer(value, pointer, "poles", 1, 1, 4);
    return f;
}

// recipeDuration is the length to render, crossfade included, or 0 when the recipe gives no
// duration. The envelope is read before the duration because the default length comes from it.
SoundLayer readLayer(const JsonReader& r, const json& value, const std::string& pointer, float recipeDuration) {
    r.object(value, pointer,
             {"source", "envelope", "filters", "tremolo", "gain", "start", "duration", "repeat", "every"});
    SoundLayer layer;
    layer.source = readSource(r, r.required(value, pointer, "source"), childPointer(pointer, "source"));
    if (value.contains("envelope"))
        layer.envelope = readEnvelope(r, value["envelope"], childPointer(pointer, "envelope"));
    if (value.contains("filters")) {
        const json& filters = value["filters"];
        if (!filters.is_array())
            r.expected(childPointer(pointer, "filters"), "an array of filters", filters);
        // The count is checked before the loop, so an oversized list is refused without reading
        // its entries.
        r.atMost(filters, childPointer(pointer, "filters"), kMaxFilters, "filters");
        for (std::size_t i = 0; i < filters.size(); ++i)
            layer.filters.push_back(readFilter(r, filters[i], childPointer(childPointer(pointer, "filters"), i)));
    }
    if (value.contains("tremolo")) {
        const std::string p = childPointer(pointer, "tremolo");
        r.object(value["tremolo"], p, {"rate", "depth"});
        layer.tremoloRate = r.requiredNumber(value["tremolo"], p, "rate", 0.0f, 1000.0f);
        layer.tremoloDepth = r.requiredNumber(value["tremolo"], p, "depth", 0.0f, 1.0f);
    }
    layer.gain = r.number(value, pointer, "gain", 1.0f, 0.0f, 16.0f);
    layer.start = r.number(value, pointer, "start", 0.0f, 0.0f, kMaxSeconds);
    layer.repeat = r.integer(value, pointer, "repeat", 1, 1, 1000);
    layer.every = r.number(value, pointer, "every", 0.0f, 0.0f, kMaxSeconds);
    // Needed because the fallback of 0 would start the repeats all at the same moment. A written 0
    // is accepted, and with repeat 1 the value has no effect on the layer's end.
    if (layer.repeat > 1 && !value.contains("every"))
        r.fail(childPointer(pointer, "every"), "missing required field \"every\" (seconds between repeats)");

    const SoundEnvelope& e = layer.envelope;
    // The sustain adds nothing here, since it is a level and has no time of its own.
    float natural = e.kind == SoundEnvelope::Kind::Points ? e.points.back().time : e.attack + e.decay + e.release;
    // An ADSR layer, the default envelope included, fills what is left after its start: duration
    // 1.5 with crossfade 0.2 and start 0.5 gives 1.7 - 0.5 = 1.2 s. A start at or past the end
    // gives 0 or less, which the check below refuses unless the layer has its own "duration".
    if (e.kind == SoundEnvelope::Kind::Adsr && recipeDuration > 0.0f)
        natural = recipeDuration - layer.start;
    else if (!value.contains("envelope"))
        natural = 0.0f; // the default envelope's two fades are no length to go by
    // The range holds for a written duration, not for the fallback: attack, decay and release of
    // 30 s each give 90 s here. Without a recipe duration, parseSoundRecipe then refuses the layer
    // by its end time.
    layer.duration = r.number(value, pointer, "duration", natural, 0.0f, kMaxSeconds);
    // The range above lets a written 0 through, so it is caught here together with a missing
    // length.
    if (layer.duration <= 0.0f)
        r.fail(childPointer(pointer, "duration"), value.contains("duration")
                                                      ? "expected a duration above 0"
                                                      : "the layer has no length: give \"duration\" or an envelope");
    return layer;
}

} // namespace

SoundRecipe parseSoundRecipe(const nlohmann::json& document, const std::string& fileForErrors) {
    const JsonReader r(fileForErrors);
    const std::string root;
    r.object(document, root, {"duration", "gain", "normalize", "loop", "crossfade", "layers"});

    SoundRecipe recipe;
    // 0 means the recipe gives no duration; a written value cannot be 0, as the minimum is above
    // it. The tests for duration > 0 below rely on this.
    const float duration = r.number(document, root, "duration", 0.0f, 0.001f, kMaxSeconds);
    recipe.gain = r.number(document, root, "gain", 1.0f, 0.0f, 16.0f);
    if (document.contains("normalize")) {
        const json& n = document["normalize"];
        // false gives 0, which leaves the level as mixed, the same as leaving the key out.
        recipe.normalize = n.is_boolean() ? (n.get<bool>() ? 0.95f : 0.0f) : r.number(n, "/normalize", 0.01f, 1.0f);
    }
    if (document.contains("loop")) {
        if (!document["loop"].is_boolean())
            r.expected("/loop", "true or false", document["loop"]);
        recipe.loop = document["loop"].get<bool>();
    }
    if (document.contains("crossfade")) {
        // Relies on "loop" and the duration having been read already, so this block must stay
        // after them.
        if (!recipe.loop)
            r.fail("/crossfade", "a crossfade is for loops: set \"loop\": true");
        if (duration <= 0.0f)
            r.fail("/crossfade", "a crossfade needs the recipe's \"duration\"");
        // Limited to the duration, so the blended tail cannot be longer than the loop it is
        // blended into.
        recipe.crossfade = r.number(document["crossfade"], "/crossfade", 0.0f, duration);
    }

    const json& layers = r.required(document, root, "layers");
    if (!layers.is_array() || layers.empty())
        r.expected("/layers", "an array of at least one layer", layers);
    r.atMost(layers, "/layers", kMaxLayers, "layers");
    const float renderLength = duration > 0.0f ? duration + recipe.crossfade : 0.0f;
    float end = 0.0f;
    float rendered = 0.0f;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        SoundLayer layer = readLayer(r, layers[i], childPointer("/layers", i), renderLength);
        // The last sounding starts (repeat - 1) intervals after the first: start 0.1, repeat 3,
        // every 0.5 and duration 0.2 end at 0.1 + 2 x 0.5 + 0.2 = 1.3 s.
        const float layerEnd = layer.start + float(layer.repeat - 1) * layer.every + layer.duration;
        // Only a recipe without a duration takes its length from the layers. Otherwise a layer may
        // run past the end, since the given duration fixes the output length.
        if (duration <= 0.0f && layerEnd > kMaxSeconds)
            r.fail(childPointer("/layers", i), "the layer ends after " + std::to_string(int(layerEnd)) +
                                                   " s; a sound lasts at most " + std::to_string(int(kMaxSeconds)) + " s");
        // Overlapping repeats count in full: 1000 soundings of 0.7 s make 700 s and are refused,
        // however close together they are. The error names the layer that crosses the limit, even
        // if earlier ones used up most of it.
        rendered += float(layer.repeat) * layer.duration;
        if (rendered > kMaxRenderedSeconds)
            r.fail(childPointer("/layers", i), "the layers add up to more than " +
                                                   std::to_string(int(kMaxRenderedSeconds)) +
                                                   " s of sound to render (duration x repeat)");
        end = std::max(end, layerEnd);
        recipe.layers.push_back(std::move(layer));
    }
    // The crossfade is left out, because the extra part is blended into the start and does not
    // lengthen the output. Without a given duration, end is above 0, as there is at least one
    // layer and each has a length.
    recipe.duration = duration > 0.0f ? duration : end;
    return recipe;
}

} // namespace tw
