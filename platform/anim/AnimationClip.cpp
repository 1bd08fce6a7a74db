/*
 * Turns a clip's JSON into a checked AnimationClip and works out values from it at a given time.
 * parseAnimationClip() walks the document with a ClipReader, which throws a DataError naming the
 * file and the place of the first problem, so no partly read clip is returned. The checks
 * establish what playback relies on: a curve has at least one key, key times rise strictly, and a
 * loop has a length above 0. In playback clipTime() maps play time into the clip, and evaluate()
 * reads a curve at the result.
 */
#include "platform/anim/AnimationClip.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "platform/core/DataError.h"

namespace tw {

namespace {

using nlohmann::json;

constexpr float kMaxClipSeconds = 600.0f; // longer is a typo, not an animation

std::string shown(const json& value) {
    std::string text = value.dump();
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

// The pointer passed along is the path inside the document, extended at each level, as in
// "/curves/0/keys/2/0" for the time of the first curve's third key.
class ClipReader {
public:
    explicit ClipReader(const std::string& file) : file_(file) {}

    [[noreturn]] void fail(const std::string& pointer, const std::string& problem) const {
        throw DataError(pointer.empty() ? file_ : file_ + ":" + pointer, problem);
    }
    [[noreturn]] void expected(const std::string& pointer, const std::string& what, const json& got) const {
        fail(pointer, "expected " + what + ", got " + shown(got));
    }
    // Refusing unknown keys turns a misspelt optional key into an error instead of a silent
    // default.
    void onlyKeys(const json& object, const std::string& pointer, std::initializer_list<const char*> keys) const {
        for (auto it = object.begin(); it != object.end(); ++it)
            if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; }))
                fail(pointer + "/" + it.key(), "unknown key \"" + it.key() + "\"");
    }
    float number(const json& value, const std::string& pointer, float min, float max) const {
        if (!value.is_number())
            expected(pointer, "a number", value);
        double v = value.get<double>();
        // The range is tested as a double, before narrowing to float. The message casts the bounds
        // to int, so they should be whole numbers.
        if (!std::isfinite(v) || v < min || v > max)
            expected(pointer, "a number from " + std::to_string(int(min)) + " to " + std::to_string(int(max)), value);
        return float(v);
    }
    glm::vec3 vec3(const json& value, const std::string& pointer) const {
        if (!value.is_array() || value.size() != 3)
            expected(pointer, "[x, y, z]", value);
        glm::vec3 v;
        for (int i = 0; i < 3; ++i) {
            const json& c = value[std::size_t(i)];
            if (!c.is_number() || !std::isfinite(c.get<double>()))
                expected(pointer + "/" + std::to_string(i), "a number", c);
            v[i] = c.get<float>();
        }
        return v;
    }

    AnimCurve curve(const json& value, const std::string& pointer) const {
        if (!value.is_object())
            expected(pointer, "an object with \"property\" and \"keys\"", value);
        onlyKeys(value, pointer, {"path", "property", "keys"});
        AnimCurve c;
        if (value.contains("path")) {
            if (!value["path"].is_string())
                expected(pointer + "/path", "a child path (string)", value["path"]);
            c.path = value["path"].get<std::string>();
            // Both "." and a missing path end up empty, which stands for the animated object
            // itself.
            if (c.path == ".")
                c.path.clear();
        }
        if (!value.contains("property"))
            fail(pointer, "missing \"property\"");
        const json& prop = value["property"];
        bool known = false;
        // Comparing with animPropertyName() keeps the spellings in one place. A property that is
        // not a string matches nothing and is refused below.
        for (AnimProperty p : {AnimProperty::LocalPosition, AnimProperty::LocalEulerAngles, AnimProperty::LocalScale})
            if (prop.is_string() && prop.get<std::string>() == animPropertyName(p)) {
                c.property = p;
                known = true;
            }
        if (!known)
            expected(pointer + "/property", "one of \"localPosition\" \"localEulerAngles\" \"localScale\"", prop);
        if (!value.contains("keys"))
            fail(pointer, "missing \"keys\"");
        const json& keys = value["keys"];
        const std::string kp = pointer + "/keys";
        if (!keys.is_array() || keys.empty())
            expected(kp, "a non-empty array of [time, [x, y, z]]", keys);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::string p = kp + "/" + std::to_string(i);
            const json& k = keys[i];
            if (!k.is_array() || k.size() != 2)
                expected(p, "[time, [x, y, z]]", k);
            AnimKey key{number(k[0], p + "/0", 0.0f, kMaxClipSeconds), vec3(k[1], p + "/1")};
            // Equal times are refused too, since evaluate() divides by the gap between
            // neighbouring keys.
            if (!c.keys.empty() && key.time <= c.keys.back().time)
                fail(p + "/0", "key times must rise: " + shown(k[0]) + " does not come after the key before it");
            c.keys.push_back(key);
        }
        return c;
    }

private:
    // Held by reference, so the file name must outlive the reader.
    const std::string& file_;
};

} // namespace

const char* animPropertyName(AnimProperty property) {
    switch (property) {
    case AnimProperty::LocalPosition:
        return "localPosition";
    case AnimProperty::LocalEulerAngles:
        return "localEulerAngles";
    case AnimProperty::LocalScale:
        return "localScale";
    }
    return "?";
}

glm::vec3 AnimCurve::evaluate(float time) const {
    if (keys.empty())
        return glm::vec3(0.0f);
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    // The time lies strictly between the first and last key here, so the key found exists and has
    // one before it. With keys at 0, 1 and 3 s, time 2 picks those at 3 and 1, and t = (2 - 1) /
    // (3 - 1) = 0.5.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimKey& k) { return t < k.time; });
    const AnimKey& b = *next;
    const AnimKey& a = *(next - 1);
    float t = (time - a.time) / (b.time - a.time);
    // Components are interpolated separately, so an angle going from 350 to 10 passes through 180,
    // not the short way over 0.
    return a.value + (b.value - a.value) * t;
}

float AnimationClip::clipTime(float playTime) const {
    if (length <= 0)
        return 0;
    if (wrap == AnimWrap::Loop) {
        // In a 2 s loop, 5 gives 1 and exactly 2 gives 0; -0.5 stays negative in fmod and is moved
        // up to 1.5.
        float t = std::fmod(playTime, length);
        return t < 0 ? t + length : t;
    }
    return std::clamp(playTime, 0.0f, length);
}

AnimationClip parseAnimationClip(const nlohmann::json& json, const std::string& name, const std::string& file) {
    ClipReader r(file);
    if (!json.is_object())
        r.expected("", "an object with \"curves\"", json);
    r.onlyKeys(json, "", {"length", "wrap", "curves"});

    AnimationClip clip;
    clip.name = name;
    if (json.contains("wrap")) {
        const auto& w = json["wrap"];
        std::string s = w.is_string() ? w.get<std::string>() : "";
        if (s == "loop")
            clip.wrap = AnimWrap::Loop;
        else if (s == "once")
            clip.wrap = AnimWrap::Once;
        else if (s == "clamp")
            clip.wrap = AnimWrap::Clamp;
        else
            r.expected("/wrap", "one of \"loop\" \"once\" \"clamp\"", w);
    }
    if (!json.contains("curves"))
        r.fail("", "missing \"curves\"");
    const auto& curves = json["curves"];
    if (!curves.is_array())
        r.expected("/curves", "an array of curves", curves);
    float lastKey = 0;
    for (std::size_t i = 0; i < curves.size(); ++i) {
        clip.curves.push_back(r.curve(curves[i], "/curves/" + std::to_string(i)));
        lastKey = std::max(lastKey, clip.curves.back().keys.back().time);
    }
    // Without a given length the clip ends at its last key. A longer one holds the final pose:
    // keys up to 1.5 s with length 2 hold it for 0.5 s.
    clip.length = lastKey;
    if (json.contains("length")) {
        clip.length = r.number(json["length"], "/length", 0.0f, kMaxClipSeconds);
        if (clip.length < lastKey)
            r.fail("/length", "the clip is shorter than its last key (" + shown(json["length"]) + " s)");
    }
    // A clip whose keys all sit at time 0 gets length 0 by default, which leaves a loop nothing to
    // wrap over. The error points at the length when one was given, otherwise at the curves it
    // came from.
    if (clip.wrap == AnimWrap::Loop && clip.length <= 0)
        r.fail(json.contains("length") ? "/length" : "/curves", "a looping clip needs a length above 0");
    return clip;
}

} // namespace tw
