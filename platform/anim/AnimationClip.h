#pragma once
// Keyframe animation clips: curves of local position, Euler angles and scale per child path, linear between
// keys. Clips are JSON files in content/anims/<name>.json (the file name is the clip's name):
//
//   {
//     "length": 1.0,      optional, seconds; default: the time of the last key of any curve
//     "wrap": "loop",     "loop" (default): starts over at the end; "once": plays to the end, keeps that
//                         pose and stops; "clamp": plays to the end and holds that pose, still playing
//     "curves": [
//       {"path": "ArmL",                  child of the animated object by slash path ("Gun/Barrel");
//                                         "" or "." (the default) is the object itself
//        "property": "localEulerAngles",  "localPosition" | "localEulerAngles" (degrees) | "localScale"
//        "keys": [[0, [0, 0, 0]], [0.5, [30, 0, 0]], [1, [0, 0, 0]]]}   [seconds, [x, y, z]], times rising
//     ]
//   }
//
// Before its first key a curve holds the first value, after its last key the last value. Unknown keys are
// errors.
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace tw {

enum class AnimWrap { Loop, Once, Clamp };
enum class AnimProperty { LocalPosition, LocalEulerAngles, LocalScale };

/// The JSON name of a property ("localPosition" ...).
const char* animPropertyName(AnimProperty property);

struct AnimKey {
    float time = 0; // seconds from the clip's start
    glm::vec3 value{0.0f};
};

/// One property of one object over time.
struct AnimCurve {
    std::string path; // "" for the animated object itself
    AnimProperty property = AnimProperty::LocalPosition;
    std::vector<AnimKey> keys; // at least one, times strictly rising

    /// The value at `time` seconds: linear between the keys around it, the end values outside them.
    glm::vec3 evaluate(float time) const;
};

struct AnimationClip {
    std::string name;
    float length = 0; // seconds
    AnimWrap wrap = AnimWrap::Loop;
    std::vector<AnimCurve> curves;

    /// Where in the clip a play time falls: loops wrap into [0, length), the others clamp to [0, length].
    float clipTime(float playTime) const;
};

/// Reads a clip. Throws DataError whose where() is "file:/json/pointer" of the offending value.
AnimationClip parseAnimationClip(const nlohmann::json& json, const std::string& name, const std::string& file);

} // namespace tw
