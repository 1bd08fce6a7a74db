#pragma once
// What the autoplays of the two missile operations share: starting from the objective layer, switching to
// the front launcher view with the zoom control, turning that view by dragging (the drag rotation of the
// front camera reads fingers outside the left quarter of the screen), resting a finger on the fire
// control, foreseeing where a vessel or vehicle on its path will be, and the result line at the end.
#include <functional>
#include <glm/vec3.hpp>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "app/Autoplay.h"
#include "app/AutoplayInput.h"
#include "platform/fwd.h"

class GameController;
class SmoothRotationScript;
class Way_Points;

namespace tw {

class LauncherAutoplay : public Autoplay {
public:
    LauncherAutoplay(Engine& engine, std::string scene);
    bool beforeFrame() override;
    int exitCode() const override { return won_ ? 0 : 1; }

protected:
    /// Frames before the front view (from the start of play): true once done. Nothing by default.
    virtual bool prepare() { return true; }
    /// One frame of the fight, in the front view: choose, aim, fire.
    virtual void fight() = 0;
    /// What the result line counts ("objects 7/7").
    virtual std::string counters(const GameController& gc) const;

    Engine& engine() { return *engine_; }
    double now() const;
    bool tapObject(const std::string& name);
    bool shown(const std::string& path) const;
    /// Rests the fire finger on the fire control, or lifts it.
    void holdFire(bool on);
    /// Turns the front view toward `point` by this frame's drag; returns the angle in degrees between the
    /// view's centre as it stands now and `check` (where the target is now; `point` may lie ahead of it to
    /// make up for the view's damped follow).
    float aimAt(const glm::vec3& point, const glm::vec3& check);
    /// Where the follower's object will be `seconds` of game time from now, stepping its own steering rule.
    static glm::vec3 predict(const Way_Points& follower, float seconds);
    /// The middle of the target's first collider (on it or below it), where a hit is surest.
    static glm::vec3 targetCentre(const GameObject& target);
    /// The front view's camera position.
    glm::vec3 viewPosition() const;
    /// Of the named targets still standing, the nearest to the view that is not resting (a time in
    /// `restUntil` still to come) and that `accept` takes (none: every one); null when there is none.
    GameObject* nearestTarget(std::span<const char* const> names, const std::map<const GameObject*, double>& restUntil,
                              const std::function<bool(const GameObject&)>& accept = {});

    AutoplayInput input_;

private:
    enum class Stage { Starting, Zooming, Fighting, Done };
    void report();

    Engine* engine_;
    std::string scene_;
    Stage stage_ = Stage::Starting;
    long long frame_ = 0;
    long long stageFrame_ = 0;
    bool won_ = false;
    bool prepared_ = false;
    glm::vec2 finger_{0.0f}; // where the aim finger is, as far as this autoplay moved it
    bool fingerDown_ = false;
};

} // namespace tw
