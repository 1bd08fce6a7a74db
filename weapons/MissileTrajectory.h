#pragma once
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "weapons/WeaponSupport.h"

class HitCounter;
namespace tw {
class Camera;
class TypeRegistry;
} // namespace tw

/// A player missile. It leaves along the front view (the rotation of the camera on "FrontViewCamera")
/// and lives 20 s. While it has a `Target` (set once by the launcher) it turns toward it each frame and
/// drops it for good once the target lies more than acos(TargetLockDirection) off its heading (60 degrees
/// with 0.5). Each physics step its rigid body's velocity is forward x Speed x step time plus a fresh
/// random jitter of up to `Noise` per axis (so the speed value is scaled by the step: 80 gives 1.6 units
/// per second forward at 0.02 s steps).
///
/// On contact with a collider tagged "Yacht", "WoodenBoat", "RescueBoat", "NavyShip", "FishingBoat" or
/// "Heli" it explodes 5 units off the struck surface, reports "ObjectDestroyed" to "Broadcaster" and
/// "Play_Blast_Sound" to "SoundManager", removes the whole vessel (the object carrying Way_Points above the
/// struck collider; for "WoodenBoat" the struck object itself; without a Way_Points, the scene root of
/// the struck object) and itself.
///
/// A hit-counted target (JetF16, OilTank, Vehicle on the struck object or above it) takes one DoDamage
/// per missile: the missile bursts either way; the destroying hit also reports "ObjectDestroyed", sounds
/// the blast and removes the target. Other contacts do nothing.
class MissileTrajectory : public tw::Behaviour {
public:
    tw::ObjectRef explosion;               // explosion effect placed on a kill
    tw::ObjectRef Target;                  // homing target; cleared when lost
    float Damping = 3.0f;                  // turn rate toward the target, slerp fraction per second
    float Speed = 80.0f;                   // current speed value
    float SpeedMax = 80.0f;                // upper bound of Speed
    float SpeedMult = 1.0f;                // growth of Speed per second
    glm::vec3 Noise{20.0f, 20.0f, 20.0f};  // per-axis bound of the jitter added each physics step
    float TargetLockDirection = 0.5f;      // the target is dropped below this cosine of the off-heading angle
    int DistanceLock = 70;                 // not used by the behaviour
    int DurationLock = 40;                 // not used by the behaviour
    bool Seeker = false;                   // not used by the behaviour
    float LifeTime = 5.0f;                 // not used: the missile lives kLifetime seconds

    static constexpr float kLifetime = 20.0f;             // seconds of game time
    static constexpr float kExplosionOffset = 5.0f;       // units along the contact normal
    static constexpr float kSameSpotDistance = 1e-5f;     // closer than this the target gives no direction

    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onCollisionEnter(const tw::Collision& collision) override;

    static void registerType(tw::TypeRegistry& registry);

private:
    void hitCounted(HitCounter& target, const tw::Collision& collision);
    /// The explosion at the contact, "ObjectDestroyed" to "Broadcaster", "Play_Blast_Sound".
    void explode(const tw::Collision& collision);
    /// The first contact point moved kExplosionOffset along its normal (the missile's position without one).
    glm::vec3 contactPoint(const tw::Collision& collision) const;

    tw::ObjectRef FrontViewCam;   // the scene object "FrontViewCamera"
    tw::Ref<tw::Camera> FrontCam; // its camera
    WeaponSupport::WarnOnce warn_;
};
