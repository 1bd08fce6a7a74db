#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Ref.h"
#include "weapons/WeaponSupport.h"

class Timer;
namespace tw {
class Camera;
class TypeRegistry;
} // namespace tw

/// The weapon post of the boat missions. Each frame it colours the crosshair by what lies under it (red
/// over a target, green over nothing, unchanged over anything else) and reads the fire button: every touch
/// whose ray from the HUD camera strikes the collider tagged "FireButton" sends "Fire" to the sniper rifle
/// (stored "current_weapon" not 0, rifle raised) or fires the machine gun (weapon 0, gun raised), once per
/// touch and frame; the timers keep the rates.
///
/// A machine-gun shot (at most one per 0.1 s of game time) spawns the visible bullet and casts a ray
/// through the middle of the machine-gun camera's view: a soldier's head or body collider alerts every
/// island soldier (island only), shows blood and takes 1 health; a kill starts the slow-motion kill view.
/// A drum blows up. No hole decals, and no slow motion for a hit that does not kill.
class MachineGunFiring : public tw::Behaviour {
public:
    tw::Ref<tw::Camera> HUDCamera;        // the control layer's camera; fire-button touches are cast through it
    tw::ObjectRef prefab_timer;           // timer template
    tw::Ref<tw::Camera> PlayerCamera;     // the player's view (not used for aiming)
    tw::Ref<tw::Camera> MachineGunCamera; // the camera the machine gun aims through
    tw::ObjectRef MachineGunSpawnPosition; // the muzzle: position and rotation of each visible bullet
    tw::ObjectRef Bullet;                 // the visible bullet template
    tw::ObjectRef CrossHairImage;         // the crosshair: a UIImage or SpriteRenderer
    tw::SpriteRef CrossHairRed;           // over a target
    tw::SpriteRef CrossHairGreen;         // over nothing
    tw::ObjectRef SniperviewImage;        // the scope overlay, hidden at a hit while zoomed
    tw::ObjectRef BloodSplat;             // blood at a soldier hit
    tw::ObjectRef BlastEffect;            // explosion at a drum hit
    tw::ObjectRef SniperGun;              // the sniper rifle, receiver of "Fire"

    static constexpr float kMachineGunInterval = 0.1f; // seconds of game time between shots
    static constexpr float kSniperInterval = 2.0f;

    /// Fixes the crosshair's screen point (half the screen, whole pixels).
    void awake() override;
    /// Makes and starts SniperFireTimer (2 s), then MachineGunFireTimer (0.1 s).
    void start() override;
    void update() override;

    /// One fire request in machine-gun mode: a shot when MachineGunFireTimer lets one through.
    void MachineGunFire();
    /// One shot, without the rate gate.
    void FireMachineGunShot();
    /// Asks SniperFireTimer and does nothing else.
    void Fire();

    /// The last visible bullet spawned (gone once it is removed).
    tw::GameObject* lastBullet() const { return thisMissile.get(); }

    static void registerType(tw::TypeRegistry& registry);

private:
    void updateCrosshair();
    void readFireButton();
    void setCrosshair(const tw::SpriteRef& sprite);
    void islandSoldierHit(tw::GameObject& struck, const glm::vec3& point);
    void boatSoldierHit(tw::GameObject& struck, const glm::vec3& point);
    void startKillView();
    void showBlood(const glm::vec3& point);
    void hideScopeIfZoomed();

    tw::Ref<Timer> MachineGunFireTimer;
    tw::Ref<Timer> SniperFireTimer;
    tw::ObjectRef thisMissile;              // the last visible bullet spawned
    std::vector<tw::ObjectRef> enemiesList; // the "IslandEnemy" objects at the last soldier hit
    float xxx = 0.0f;                       // half the screen width, whole pixels
    float yyy = 0.0f;                       // half the screen height, whole pixels
    WeaponSupport::WarnOnce warn_;
};
