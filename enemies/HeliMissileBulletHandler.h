#pragma once
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
}

/// A helicopter's homing missile (its object also has a rigid body and a solid collider). It takes the
/// scene object named "PlayerPlane" as its target at start and faces it every frame; every physics step
/// its velocity is forward x `Speed` (units per second) plus a fresh random wobble of up to `Noise` on
/// each axis, and `Speed` grows by `SpeedMult` a second up to `SpeedMax`. Striking a collider tagged
/// "Submarine": an explosion 5 units off the hull (removed after 5 s), 5 points off the player's health,
/// "HeliBulletCollision" to "Broadcaster", "Play_Blast_Sound" to "SoundManager", and the missile is gone.
/// Anything else it strikes leaves it flying.
class HeliMissileBulletHandler : public tw::Behaviour {
public:
    tw::ObjectRef explosion;           // explosion template
    float Speed = 80.0f;               // units per second
    float SpeedMax = 80.0f;            // units per second
    float SpeedMult = 1.0f;            // speed gained per second, up to SpeedMax
    glm::vec3 Noise{20.0f, 20.0f, 20.0f}; // greatest wobble per axis, units per second
    // Tuning values the missile template carries; no behaviour reads them.
    float Damping = 3.0f;
    float TargetLockDirection = 0.5f;
    float DistanceLock = 70.0f;
    float DurationLock = 40.0f;
    bool Seeker = false;
    float LifeTime = 5.0f;

    static constexpr float kDamage = 5.0f;           // health points per hit
    static constexpr float kExplosionOffset = 5.0f;  // units along the contact normal
    static constexpr float kExplosionSeconds = 5.0f;

    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onCollisionEnter(const tw::Collision& collision) override;

    tw::GameObject* target() const { return Submarine.get(); }

    static void registerType(tw::TypeRegistry& registry);

private:
    tw::ObjectRef Submarine;
};
