#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Ref.h"
#include "weapons/WeaponSupport.h"

class Timer;
namespace tw {
class Camera;
class TypeRegistry;
} // namespace tw

/// The naval launcher post: missiles and a light gun on one fire button.
///
/// Each frame the crosshair shows what lies under the middle of the machine-gun view: `CrossHairRed` over a
/// boat, ship or helicopter ("FishingBoat", "NavyShip", "RescueBoat", "WoodenBoat", "Yacht", "Heli"),
/// `CrossHairGreen` over nothing, unchanged over anything else. Then every touch whose ray from the HUD
/// camera strikes the collider tagged "FireButton" fires the gun (Constants::isMachineGunSelected) or a
/// missile, in every frame the touch lasts; the timers keep the rates (a missile per 2 s, a bullet per
/// 0.2 s of game time, the first of each one interval after the post starts).
///
/// A missile leaves from `SpawnPosition` with the post's rotation and homes on the target kind struck by
/// the ray through the middle of `PlayerCamera`'s view, if any. A gun shot shows both muzzle flashes and
/// sends a `Bullet` from the muzzle; a refused gun request hides the flashes again, so they blink.
class MissileLauncherScriptInZoom : public tw::Behaviour {
public:
    tw::ObjectRef missile;                  // missile template (MissileTrajectory and a collider)
    tw::Ref<tw::Camera> HUDCamera;          // the control layer's camera; fire-button touches are cast through it
    tw::ObjectRef prefab_timer;             // timer template
    tw::Ref<tw::Camera> PlayerCamera;       // the view missiles are aimed through
    tw::Ref<tw::Camera> MachineGunCamera;   // the view the crosshair is tested through
    tw::ObjectRef SpawnPosition;            // launch point of missiles
    tw::ObjectRef MachineGunSpawnPosition;  // muzzle of the gun
    tw::ObjectRef Bullet;                   // the gun's bullet template
    tw::ObjectRef CrossHairImage;           // the crosshair: a UIImage or SpriteRenderer
    tw::SpriteRef CrossHairRed;             // over a target
    tw::SpriteRef CrossHairGreen;           // over nothing
    tw::ObjectRef Muzzle1;                  // the gun's muzzle flashes
    tw::ObjectRef Muzzle2;

    static constexpr float kMissileInterval = 2.0f;    // seconds of game time between missiles
    static constexpr float kMachineGunInterval = 0.2f; // seconds of game time between bullets

    /// Fixes the crosshair's screen point (half the screen, whole pixels).
    void awake() override;
    /// Hides the flashes; makes and starts SniperFireTimer (2 s), then MachineGunFireTimer (0.2 s).
    void start() override;
    void update() override;

    /// One missile request: a missile when SniperFireTimer lets one through.
    void Fire();
    /// One gun request: a shot when MachineGunFireTimer lets one through, else the flashes go out.
    void MachineGunFire();
    /// One missile, without the rate gate.
    void FireOneShot();
    /// One gun shot, without the rate gate.
    void FireMachineGunShot();

    /// The object last launched (missile or bullet; gone once it is removed).
    tw::GameObject* lastLaunched() const { return thisMissile.get(); }

    static void registerType(tw::TypeRegistry& registry);

private:
    void updateCrosshair();
    void setCrosshair(const tw::SpriteRef& sprite);
    void setMuzzles(bool shown);

    tw::Ref<Timer> SniperFireTimer;
    tw::Ref<Timer> MachineGunFireTimer;
    tw::ObjectRef thisMissile;
    float xxx = 0.0f; // half the screen width, whole pixels
    float yyy = 0.0f; // half the screen height, whole pixels
    WeaponSupport::WarnOnce warn_;
};
