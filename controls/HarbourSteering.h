#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class JoyStickcontrolll;
namespace tw {
class TypeRegistry;
} // namespace tw

/// The missile boat's drive in "Harbour strike", steered with the on-screen stick at the bottom left: the
/// stick pushed up or down is the throttle ahead or astern, pushed right or left the rudder (the rim of its
/// circle is full). The boat gathers way toward the throttle's speed at `acceleration`, turns at up to
/// `maxTurnRate` scaled by its share of full speed (a boat at rest does not turn), and keeps within
/// `leash` metres of where it started. While the stick is hidden (the front view hides it) the throttle
/// is 0 and the boat slows to a stop; while the game is halted or before the start button nothing moves.
class HarbourSteering : public tw::Behaviour {
public:
    tw::ObjectRef Boat;         // the boat moved
    tw::ObjectRef Stick;        // the stick's knob, carrying JoyStickcontrolll
    float maxSpeed = 14.0f;     // metres per second
    float acceleration = 4.0f;  // metres per second per second
    float maxTurnRate = 24.0f;  // degrees per second at full speed
    float leash = 220.0f;       // metres from the start

    void start() override;
    void update() override;

    float speed() const { return speed_; }
    /// This frame's input: x rudder (right +), y throttle (ahead +), each -1..1.
    glm::vec2 helm() const { return helm_; }

    static void registerType(tw::TypeRegistry& registry);

private:
    glm::vec2 readStick();

    tw::Ref<JoyStickcontrolll> stick_;
    glm::vec3 home_{0.0f};
    glm::vec2 helm_{0.0f};
    float speed_ = 0.0f;
    bool warnedBoat_ = false;
    bool warnedStick_ = false;
};
