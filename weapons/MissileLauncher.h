#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "weapons/WeaponSupport.h"

class Timer;
namespace tw {
class Camera;
class TypeRegistry;
} // namespace tw

/// A plain missile launcher: every touch whose ray from the HUD camera strikes the collider tagged
/// "FireButton" asks for a missile, in every frame it lasts; the 2 s timer keeps the rate. A missile leaves
/// from `SpawnPosition` with the launcher's rotation and homes on an "EnemyFighter" struck by the ray
/// through the middle of `PlayerCamera`'s view; anything else, and it flies free. No launch sound.
class MissileLauncher : public tw::Behaviour {
public:
    tw::ObjectRef missile;            // missile template (MissileTrajectory and a collider)
    tw::Ref<tw::Camera> HUDCamera;    // the control layer's camera
    tw::ObjectRef prefab_timer;       // timer template
    tw::Ref<tw::Camera> PlayerCamera; // the view missiles are aimed through
    tw::ObjectRef SpawnPosition;      // launch point

    static constexpr float kMissileInterval = 2.0f; // seconds of game time between missiles

    /// Makes and starts SniperFireTimer (2 s).
    void start() override;
    void update() override;
    /// A missile when SniperFireTimer lets one through.
    void Fire();
    /// One missile, without the rate gate.
    void FireOneShot();

    tw::GameObject* lastLaunched() const { return thisMissile.get(); }

    static void registerType(tw::TypeRegistry& registry);

private:
    tw::Ref<Timer> SniperFireTimer;
    tw::ObjectRef thisMissile;
    WeaponSupport::WarnOnce warn_;
};
