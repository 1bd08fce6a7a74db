#pragma once
// The autoplay of the operation "Deep patrol": it starts the operation, then steers the submarine along a
// route of way-points through the windows of the three mine nets to the harbour gate, only with the
// on-screen stick (the primary pointer held on the knob and moved) and the depth buttons (one finger held
// on UP or DIVE). It reads where the submarine is and writes nothing. At the end it prints
//     operation DeepPatrol: won in 52 s (goals 1/1, health 500)
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>

#include "app/Autoplay.h"
#include "platform/fwd.h"

namespace tw {

class DeepPatrolAutoplay : public Autoplay {
public:
    explicit DeepPatrolAutoplay(Engine& engine) : engine_(&engine) {}

    bool beforeFrame() override;
    int exitCode() const override { return won_ ? 0 : 1; }

    /// The stick deflection (x turn, y ahead) that steers from `position` with heading `yawDegrees` toward
    /// `target`: turn in proportion to the heading error, hold still while far off the wanted depth near
    /// the point (so a net window is met at its depth), ahead otherwise.
    static glm::vec2 steer(const glm::vec3& position, float yawDegrees, const glm::vec3& target);

private:
    enum class Stage { Starting, Driving, Done };
    std::optional<glm::vec2> screenPoint(const std::string& target) const;
    void pointer(bool down, glm::vec2 p);
    void depthFinger(int wanted); // +1 up, -1 down, 0 lifted
    void report();

    Engine* engine_;
    Stage stage_ = Stage::Starting;
    int frame_ = 0;
    int tapFrame_ = -1;
    size_t waypoint_ = 0;
    bool stickHeld_ = false;
    glm::vec2 stickRest_{0.0f};
    int depthHeld_ = 0;
    float countdownAtStart_ = 0.0f;
    double startedAt_ = 0.0;
    bool won_ = false;
};

/// Registers the autoplay for the scene "DeepPatrol".
void registerDeepPatrolAutoplay();

} // namespace tw
