#pragma once
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
}

/// A fish that wanders: every physics step without a wander under way it faces a random point (x in
/// -100..99, y 0, z in 0..358, world) and glides there over 30 s (ease in and out); when that glide ends,
/// ChangeDirection turns it toward another point and a fresh wander begins on the next step. Once it is
/// older than 15 s and more than 100 units from "PlayerPlane", it is removed in that same step.
class BlackFishMovement : public tw::Behaviour {
public:
    static constexpr float kWanderSeconds = 30.0f;
    static constexpr float kTurnSeconds = 15.0f;
    static constexpr float kMinAge = 15.0f;         // seconds
    static constexpr float kMaxDistance = 100.0f;   // units from the player

    void start() override;
    void fixedUpdate() override;
    /// The end of a 30 s wander: face a new point and glide toward it; the next step starts a new wander.
    void ChangeDirection();
    /// Removes the fish.
    void DestroyObject();

    const glm::vec3& destination() const { return target; }

    static void registerType(tw::TypeRegistry& registry);

private:
    float moveSpeed = 10.0f;
    float timing = 0.0f;
    glm::vec3 target{0.0f};
    bool DefinePosition = false;
    bool ObjectDestroyMsgSent = false;
    tw::ObjectRef PLayer;
};
