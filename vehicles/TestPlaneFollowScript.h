#pragma once
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
}

/// An enemy fighter's chase. Each frame, with d the distance to the player's aircraft `Plane`: strictly
/// between 100 and 200 units the fighter leaves its Way_Points route, turns toward the aircraft by at most
/// 5 radians per second (facing along the new forward, world up), closes in at 5 units per second on a
/// point jittered by a fresh random whole offset in -100..99 per axis, and raises its launcher's
/// StartFiring (EnmeyFiringScript on the same object). Anywhere else it flies its route and holds fire.
class TestPlaneFollowScript : public tw::Behaviour {
public:
    tw::ObjectRef Plane; // the player's aircraft

    static constexpr float kNear = 100.0f;     // units; the chase band is (kNear, kFar), both strict
    static constexpr float kFar = 200.0f;
    static constexpr float kTurnRate = 5.0f;   // radians per second
    static constexpr float kCloseSpeed = 5.0f; // units per second
    static constexpr int kJitter = 100;        // offsets are whole numbers in [-kJitter, kJitter)

    void update() override;

    const glm::vec3& direction() const { return targetDir; }

    static void registerType(tw::TypeRegistry& registry);

private:
    void setRoute(bool on);
    glm::vec3 targetDir{0.0f};
    bool warned_ = false;
};
