// Reading sound recipes: every check in one place, each failure naming the file and the JSON pointer.
#include "platform/audio/SoundSynth.h"

#include "platform/core/DataError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace tw {
namespace {

using nlohmann::json;

constexpr float kMaxSeconds = 60.0f; // longest sound a recipe may ask for
constexpr float kMaxHz = 20000.0f;   // below the 22,050 Hz Nyquist limit
constexpr float kMinHz = 1.0f;

std::string escapeKey(std::string_view key) {
    std::string out;
    for (char c : key)
        out += c == '~' ? std::string("~0") : c == '/' ? std::string("~1") : std::string(1, c);
    return out;
}
std::string child(const std::string& pointer, std::string_view key) {
    return pointer + "/" + escapeKey(key);
}
std::string child(const std::string& pointer, std::size_t index) {
    return pointer + "/" + std::to_string(index);
}

std::string shown(const json& value) {
    std::string text = value.dump();
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

std::string numberText(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}

class Reader {
public:
    explicit Reader(const std::string& file) : file_(file) {}

    [[noreturn]] void fail(const std::string& pointer, const std::string& problem) const {
        throw DataError(pointer.empty() ? file_ : file_ + ":" + pointer, problem);
    }
    [[noreturn]] void expected(const std::string& pointer, const std::string& what, const json& got) const {
        fail(pointer, "expected " + what + ", got " + shown(got));
    }

    void object(const json& value, const std::string& pointer, const std::vector<std::string_view>& keys) const {
        if (!value.is_object())
            expected(pointer, "an object", value);
        for (auto it = value.begin(); it != value.end(); ++it)
            if (std::find(keys.begin(), keys.end(), it.key()) == keys.end()) {
                std::string list;
                for (std::string_view k : keys)
                    list += (list.empty() ? "" : ", ") + std::string(k);
                fail(child(pointer, it.key()), "unknown field \"" + it.key() + "\" (known: " + list + ")");
            }
    }

    const json& required(const json& object, const std::string& pointer, const char* key) const {
        auto it = object.find(key);
        if (it == object.end())
            fail(child(pointer, key), std::string("missing required field \"") + key + "\"");
        return *it;
    }

    float number(const json& value, const std::string& pointer, float min, float max) const {
        if (!value.is_number())
            expected(pointer, "a number", value);
        const double v = value.get<double>();
        if (!std::isfinite(v) || v < min || v > max)
            expected(pointer, "a number in " + numberText(min) + ".." + numberText(max), value);
        return float(v);
    }
    float number(const json& object, const std::string& pointer, const char* key, float fallback, float min,
                 float max) const {
        auto it = object.find(key);
        return it == object.end() ? fallback : number(*it, child(pointer, key), min, max);
    }
    float requiredNumber(const json& object, const std::string& pointer, const char* key, float min, float max) const {
        return number(required(object, pointer, key), child(pointer, key), min, max);
    }

    int integer(const json& object, const std::string& pointer, const char* key, int fallback, int min, int max) const {
        auto it = object.find(key);
        if (it == object.end())
            return fallback;
        if (!it->is_number_integer() || it->get<long long>() < min || it->get<long long>() > max)
            expected(child(pointer, key), "a whole number in " + std::to_string(min) + ".." + std::to_string(max), *it);
        return int(it->get<long long>());
    }

    std::size_t choice(const json& value, const std::string& pointer,
                       const std::vector<std::string_view>& names) const {
        if (value.is_string()) {
            auto it = std::find(names.begin(), names.end(), value.get_ref<const std::string&>());
            if (it != names.end())
                return std::size_t(it - names.begin());
        }
        std::string list;
        for (std::string_view n : names)
            list += (list.empty() ? "\"" : ", \"") + std::string(n) + "\"";
        expected(pointer, "one of " + list, value);
    }

private:
    const std::string& file_;
};

void readVibrato(const Reader& r, const json& source, const std::string& pointer, SoundSource& s) {
    auto it = source.find("vibrato");
    if (it == source.end())
        return;
    const std::string p = child(pointer, "vibrato");
    r.object(*it, p, {"rate", "depth"});
    s.vibratoRate = r.requiredNumber(*it, p, "rate", 0.0f, 1000.0f);
    s.vibratoDepth = r.requiredNumber(*it, p, "depth", 0.0f, 24.0f);
}

SoundSource readSource(const Reader& r, const json& value, const std::string& pointer) {
    if (!value.is_object())
        r.expected(pointer, "an object", value);
    SoundSource s;
    static const std::vector<std::string_view> kWaves = {"sine", "square", "saw", "triangle"};
    const std::size_t type =
        r.choice(r.required(value, pointer, "type"), child(pointer, "type"), {"noise", "tone", "sweep"});
    if (type == 0) {
        r.object(value, pointer, {"type", "color", "seed"});
        s.kind = SoundSource::Kind::Noise;
        if (value.contains("color"))
            s.noise = SoundSource::Noise(r.choice(value["color"], child(pointer, "color"), {"white", "pink", "brown"}));
        s.seed = uint32_t(r.integer(value, pointer, "seed", 1, 0, 1 << 30));
    } else if (type == 1) {
        r.object(value, pointer, {"type", "wave", "frequency", "vibrato"});
        s.kind = SoundSource::Kind::Tone;
        s.wave = SoundSource::Wave(r.choice(r.required(value, pointer, "wave"), child(pointer, "wave"), kWaves));
        s.frequency = r.requiredNumber(value, pointer, "frequency", kMinHz, kMaxHz);
        readVibrato(r, value, pointer, s);
    } else {
        r.object(value, pointer, {"type", "wave", "from", "to", "curve", "vibrato"});
        s.kind = SoundSource::Kind::Sweep;
        s.wave = SoundSource::Wave(r.choice(r.required(value, pointer, "wave"), child(pointer, "wave"), kWaves));
        s.from = r.requiredNumber(value, pointer, "from", kMinHz, kMaxHz);
        s.to = r.requiredNumber(value, pointer, "to", kMinHz, kMaxHz);
        if (value.contains("curve"))
            s.curve = SoundSource::Curve(r.choice(value["curve"], child(pointer, "curve"), {"linear", "exponential"}));
        readVibrato(r, value, pointer, s);
    }
    return s;
}

SoundEnvelope readEnvelope(const Reader& r, const json& value, const std::string& pointer) {
    SoundEnvelope e;
    if (value.is_object() && value.contains("points")) {
        r.object(value, pointer, {"points"});
        e.kind = SoundEnvelope::Kind::Points;
        const json& points = value["points"];
        const std::string p = child(pointer, "points");
        if (!points.is_array() || points.size() < 2)
            r.expected(p, "an array of at least two points [time, level]", points);
        for (std::size_t i = 0; i < points.size(); ++i) {
            const std::string pi = child(p, i);
            if (!points[i].is_array() || points[i].size() != 2)
                r.expected(pi, "a point [time, level]", points[i]);
            const SoundEnvelope::Point point{r.number(points[i][0], child(pi, std::size_t(0)), 0.0f, kMaxSeconds),
                                             r.number(points[i][1], child(pi, std::size_t(1)), 0.0f, 1.0f)};
            if (!e.points.empty() && point.time <= e.points.back().time)
                r.fail(child(pi, std::size_t(0)), "point times must increase");
            e.points.push_back(point);
        }
        return e;
    }
    r.object(value, pointer, {"attack", "decay", "sustain", "release"});
    e.attack = r.number(value, pointer, "attack", 0.0f, 0.0f, kMaxSeconds);
    e.decay = r.number(value, pointer, "decay", 0.0f, 0.0f, kMaxSeconds);
    e.sustain = r.number(value, pointer, "sustain", 1.0f, 0.0f, 1.0f);
    e.release = r.number(value, pointer, "release", 0.0f, 0.0f, kMaxSeconds);
    return e;
}

SoundFilter readFilter(const Reader& r, const json& value, const std::string& pointer) {
    if (!value.is_object())
        r.expected(pointer, "an object", value);
    SoundFilter f;
    const std::size_t type =
        r.choice(r.required(value, pointer, "type"), child(pointer, "type"), {"lowpass", "highpass", "bandpass"});
    f.kind = SoundFilter::Kind(type);
    if (f.kind == SoundFilter::Kind::BandPass) {
        r.object(value, pointer, {"type", "low", "high", "poles"});
        f.low = r.requiredNumber(value, pointer, "low", kMinHz, kMaxHz);
        f.high = r.requiredNumber(value, pointer, "high", kMinHz, kMaxHz);
        if (f.high <= f.low)
            r.fail(child(pointer, "high"), "expected a frequency above \"low\"");
    } else {
        r.object(value, pointer, {"type", "cutoff", "cutoffEnd", "poles"});
        f.cutoff = r.requiredNumber(value, pointer, "cutoff", kMinHz, kMaxHz);
        f.cutoffEnd = r.number(value, pointer, "cutoffEnd", 0.0f, kMinHz, kMaxHz);
    }
    f.poles = r.integer(value, pointer, "poles", 1, 1, 4);
    return f;
}

SoundLayer readLayer(const Reader& r, const json& value, const std::string& pointer, float recipeDuration) {
    r.object(value, pointer,
             {"source", "envelope", "filters", "tremolo", "gain", "start", "duration", "repeat", "every"});
    SoundLayer layer;
    layer.source = readSource(r, r.required(value, pointer, "source"), child(pointer, "source"));
    if (value.contains("envelope"))
        layer.envelope = readEnvelope(r, value["envelope"], child(pointer, "envelope"));
    if (value.contains("filters")) {
        const json& filters = value["filters"];
        if (!filters.is_array())
            r.expected(child(pointer, "filters"), "an array of filters", filters);
        for (std::size_t i = 0; i < filters.size(); ++i)
            layer.filters.push_back(readFilter(r, filters[i], child(child(pointer, "filters"), i)));
    }
    if (value.contains("tremolo")) {
        const std::string p = child(pointer, "tremolo");
        r.object(value["tremolo"], p, {"rate", "depth"});
        layer.tremoloRate = r.requiredNumber(value["tremolo"], p, "rate", 0.0f, 1000.0f);
        layer.tremoloDepth = r.requiredNumber(value["tremolo"], p, "depth", 0.0f, 1.0f);
    }
    layer.gain = r.number(value, pointer, "gain", 1.0f, 0.0f, 16.0f);
    layer.start = r.number(value, pointer, "start", 0.0f, 0.0f, kMaxSeconds);
    layer.repeat = r.integer(value, pointer, "repeat", 1, 1, 1000);
    layer.every = r.number(value, pointer, "every", 0.0f, 0.0f, kMaxSeconds);
    if (layer.repeat > 1 && !value.contains("every"))
        r.fail(child(pointer, "every"), "missing required field \"every\" (seconds between repeats)");

    const SoundEnvelope& e = layer.envelope;
    float natural = e.kind == SoundEnvelope::Kind::Points ? e.points.back().time : e.attack + e.decay + e.release;
    if (e.kind == SoundEnvelope::Kind::Adsr && recipeDuration > 0.0f)
        natural = recipeDuration - layer.start;
    else if (!value.contains("envelope"))
        natural = 0.0f; // the default envelope's two fades are no length to go by
    layer.duration = r.number(value, pointer, "duration", natural, 0.0f, kMaxSeconds);
    if (layer.duration <= 0.0f)
        r.fail(child(pointer, "duration"), value.contains("duration")
                                               ? "expected a duration above 0"
                                               : "the layer has no length: give \"duration\" or an envelope");
    return layer;
}

} // namespace

SoundRecipe parseSoundRecipe(const nlohmann::json& document, const std::string& fileForErrors) {
    const Reader r(fileForErrors);
    const std::string root;
    r.object(document, root, {"duration", "gain", "normalize", "loop", "crossfade", "layers"});

    SoundRecipe recipe;
    const float duration = r.number(document, root, "duration", 0.0f, 0.001f, kMaxSeconds);
    recipe.gain = r.number(document, root, "gain", 1.0f, 0.0f, 16.0f);
    if (document.contains("normalize")) {
        const json& n = document["normalize"];
        recipe.normalize = n.is_boolean() ? (n.get<bool>() ? 0.95f : 0.0f) : r.number(n, "/normalize", 0.01f, 1.0f);
    }
    if (document.contains("loop")) {
        if (!document["loop"].is_boolean())
            r.expected("/loop", "true or false", document["loop"]);
        recipe.loop = document["loop"].get<bool>();
    }
    if (document.contains("crossfade")) {
        if (!recipe.loop)
            r.fail("/crossfade", "a crossfade is for loops: set \"loop\": true");
        if (duration <= 0.0f)
            r.fail("/crossfade", "a crossfade needs the recipe's \"duration\"");
        recipe.crossfade = r.number(document["crossfade"], "/crossfade", 0.0f, duration);
    }

    const json& layers = r.required(document, root, "layers");
    if (!layers.is_array() || layers.empty())
        r.expected("/layers", "an array of at least one layer", layers);
    const float renderLength = duration > 0.0f ? duration + recipe.crossfade : 0.0f;
    float end = 0.0f;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        SoundLayer layer = readLayer(r, layers[i], child("/layers", i), renderLength);
        end = std::max(end, layer.start + float(layer.repeat - 1) * layer.every + layer.duration);
        recipe.layers.push_back(std::move(layer));
    }
    recipe.duration = duration > 0.0f ? duration : end;
    return recipe;
}

} // namespace tw
