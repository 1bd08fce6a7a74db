#pragma once
// The aim toggle of a mission played from a boat, on the aim control itself. Its click
// (`ZoomButtonClcik`, bound to the control by the scene) switches between the boat view (the back-view
// camera) and aiming with the mission's weapon, read from the stored "current_weapon" (nonzero: the
// sniper rifle, 0: the machine gun): it swaps the cameras and the player rigs, shows the crosshair and the
// fire control, and sets Constants.isSniperGun or Constants.isMachineGun. Leaving the sniper aim resets
// the scope (field of view 60, unzoomed). The control shows the `Boat` sprite while aiming (a tap returns
// to the boat) and the `Gun` sprite otherwise. While the mission is lost or the help layer is open the
// fire control stays hidden.
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Ref.h"

namespace tw {
class Camera;
class TypeRegistry;
} // namespace tw

class AimButtonScript : public tw::Behaviour {
public:
    tw::Ref<tw::Camera> BackViewCamra;
    tw::Ref<tw::Camera> MachineGunCamera;
    tw::Ref<tw::Camera> SniperCamera;
    tw::ObjectRef FireButton;
    tw::ObjectRef AimImage;
    tw::ObjectRef SniperPlayer;
    tw::ObjectRef MachineGunPlayer;
    tw::ObjectRef PoliceSwatSoldier;
    tw::ObjectRef PoliceSwatSoldierMachineGunBoat;
    tw::ObjectRef SniperZoomButton;
    tw::ObjectRef ZoomViewImage;
    tw::ObjectRef ZoomButton; // carries the SniperZoomButtonScript
    tw::ObjectRef ReverseButton;
    tw::SpriteRef Gun;  // shown on the control in the boat view
    tw::SpriteRef Boat; // shown on the control while aiming

    void start() override;
    void update() override;
    /// The click: boat view <-> aiming.
    void ZoomButtonClcik();

    static void registerType(tw::TypeRegistry& registry);

private:
    void toggleSniper();
    void toggleMachineGun();
    void show(const tw::ObjectRef& object, bool shown, const char* field) const;
    void enable(const tw::Ref<tw::Camera>& camera, bool on, const char* field) const;
    void showOnControl(const tw::SpriteRef& sprite);
};
