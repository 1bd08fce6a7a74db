#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Ref.h"

namespace tw {
class Camera;
class TypeRegistry;
} // namespace tw

/// The view and weapon switch of a mission in which the player steers. Two independent toggles, each
/// taken by a touch in its first frame whose ray from the HUD camera strikes the control's collider:
///
/// - "ZoomButton" (Constants::isGameZoom): the steering view (back camera, steering control shown, the
///   boat bobbing on the waves) or the front missile view (front camera at field of view 10 with its
///   overlay, the fire button and weapon switch shown, the boat held still, aiming by SmoothRotationScript2).
///   Leaving the front view selects the missile again (isMachineGunSelected false).
/// - "SwitchWeapon" (Constants::isCameraSwitch): in the front view, the machine gun (its camera, crosshair
///   and SmoothRotationScript, isMachineGunSelected) or the missile (front camera and overlay).
///
/// The help layer or a lost game hides the steering control, the fire button and the switch every frame;
/// the fire button and the switch come back by themselves while the front view is on.
class ZoomButtonScript : public tw::Behaviour {
public:
    tw::ObjectRef JoyStick;                 // the steering control
    tw::Ref<tw::Camera> HUDCamera;
    tw::ObjectRef ZoomImage;                // front-view overlay
    tw::Ref<tw::Camera> FrontViewCamra;     // carries SmoothRotationScript2 on its object
    tw::Ref<tw::Camera> BackViewCamra;
    tw::Ref<tw::Camera> MachineGunCamera;   // carries SmoothRotationScript on its object
    tw::ObjectRef FireButton;
    tw::ObjectRef SwitchWeapon;             // the weapon switch, a sprite
    tw::ObjectRef Player;                   // the player's boat, with its wave bobbing ("Boat")
    tw::ObjectRef CrossHairMachineGun;
    tw::SpriteRef SwitchWeaponGun;          // the switch's look while the missile is active
    tw::SpriteRef SwitchWeaponMissile;      // ... while the machine gun is active

    static constexpr int kZoomedFieldOfView = 10;
    static constexpr int kUnzoomedFieldOfView = 60;

    /// The steering view: back camera on, front and gun cameras off, fire button, switch and crosshair
    /// hidden, both drag rotations off.
    void start() override;
    void update() override;

    /// The field of view last set on the front camera (10 or 60).
    int fieldOfView() const { return fov; }

    static void registerType(tw::TypeRegistry& registry);

private:
    void toggleZoom();
    void toggleWeapon();
    void setSwitchLook(const tw::SpriteRef& sprite);
    void enableRotation(const tw::Ref<tw::Camera>& camera, const char* type, bool on);
    void enableBobbing(bool on);

    int fov = kUnzoomedFieldOfView;
};
