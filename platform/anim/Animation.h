#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Ref.h"

namespace tw {

/// Plays keyframe clips by name on an object's children (found by each curve's path), blending them during
/// cross-fades. It advances on scaled game time and poses the children in lateUpdate, after the game's
/// updates have chosen what to play, so a time scale of 0 freezes it.
///
/// A clip is played by the name it has in the library ("soldier/walk") or by its last part ("walk"). Only
/// clips of `clips` (and the default `clip`) can play; another name logs one line and changes nothing.
///
/// Blending: every playing clip has a weight. play() gives one clip weight 1 and stops the others at once;
/// crossFade() moves the new clip's weight up to 1 and every other's down to 0, linearly over the fade time,
/// and stops a clip when its weight reaches 0. A property is the weighted mean of the clips that animate it,
/// the weight they leave (when they sum to less than 1) falling to the pose the object had before it was
/// first animated. Rotations blend as rotations, not as angles. Stopping leaves the pose where it is.
class Animation : public Behaviour {
public:
    AnimRef clip;               // the default clip, played at start when playAutomatically
    std::vector<AnimRef> clips; // every clip this object may play
    bool playAutomatically = true;

    void start() override;
    void lateUpdate() override;

    /// Plays the default clip. False when there is none.
    bool play();
    /// Plays the clip at full weight, stopping every other clip. A clip already playing goes on where it is
    /// (it is not rewound); one that is not starts from its beginning. False (and one log line per name)
    /// when the name is not one of this object's clips.
    bool play(const std::string& name);
    /// Fades the clip in and every other playing clip out over `fadeSeconds`. Asking again every frame
    /// neither restarts the clip nor the fade. A fade of 0 or less is play(name).
    bool crossFade(const std::string& name, float fadeSeconds = 0.3f);
    /// Stops every clip / the named clip; the children keep their current pose.
    void stop();
    void stop(const std::string& name);

    bool isPlaying() const;
    bool isPlaying(const std::string& name) const;
    /// The clip's blend weight, 0 when it is not playing.
    float weight(const std::string& name) const;
    /// Seconds the clip has played (wrapped into its length for loops), 0 when it is not playing.
    float time(const std::string& name) const;
    /// Moves a playing clip to `seconds`.
    void setTime(const std::string& name, float seconds);

    /// Poses the children from the playing clips now (lateUpdate does this every frame).
    void sample();

private:
    struct State {
        std::string name; // the library name
        std::shared_ptr<const AnimationClip> clip;
        std::vector<int> bindings; // per curve of the clip, index into bindings_
        bool enabled = false;
        float time = 0;   // seconds of play
        float weight = 0; // 0..1
        float target = 0; // where the weight is going
        float rate = 0;   // weight per second while fading
    };
    struct Binding {
        std::string path;
        AnimProperty property;
        ObjectRef target;
        bool found = false;
        glm::vec3 rest{0.0f}; // position or scale before animation
        glm::quat restRotation{1, 0, 0, 0};
        bool released = false; // a clip animating it faded out this frame: it goes back to rest in full
        // Scratch of one sample.
        bool covered = false;
        float weightSum = 0;
        glm::vec3 sum{0.0f};
        glm::quat rotationSum{0, 0, 0, 0};
        glm::quat single{1, 0, 0, 0}; // the rotation when one clip at full weight sets it
        int contributors = 0;
    };

    /// The state of a name this object may play, made on first use; null (logged once) otherwise.
    State* resolve(const std::string& name, bool logMissing);
    const State* find(const std::string& name) const;
    int bind(const std::string& path, AnimProperty property);
    void advance(float dt);

    std::vector<State> states_;
    std::vector<Binding> bindings_;
    std::set<std::string> warned_;
};

class TypeRegistry;
/// Registers the animation and particle components (Animation, ParticleSystem). When `registry` is the
/// current engine's, also sets up that engine's AnimationLibrary (reading <content>/anims, so set the content
/// folder first): Animation components never make the library themselves.
void registerRenderAnimation(TypeRegistry& registry);

} // namespace tw
