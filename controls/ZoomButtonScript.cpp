/*
 * Switches a mission between the steering view, the front missile view and the machine gun view.
 * start lays out the steering view; update then refreshes button visibility from the shared flags
 * in Constants and turns new touches into toggleZoom or toggleWeapon calls. Those flip a flag
 * first and derive cameras, overlays, aiming scripts and the switch's sprite from its new value.
 * The private helpers pass over a missing object or component, so a scene may lack some of them.
 */
#include "controls/ZoomButtonScript.h"

#include "controls/HudShow.h"
#include "core/Constants.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/render/sprites/SpriteRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"

namespace {
constexpr const char* kOwner = "ZoomButtonScript";
}

void ZoomButtonScript::start() {
    HudShow::enable(BackViewCamra, true, kOwner, "BackViewCamra");
    HudShow::enable(FrontViewCamra, false, kOwner, "FrontViewCamra");
    HudShow::enable(MachineGunCamera, false, kOwner, "MachineGunCamera");
    HudShow::set(FireButton, false, kOwner, "FireButton");
    HudShow::set(SwitchWeapon, false, kOwner, "SwitchWeapon");
    setSwitchLook(SwitchWeaponGun);
    HudShow::set(CrossHairMachineGun, false, kOwner, "CrossHairMachineGun");
    // The aiming scripts are switched apart from their cameras: SmoothRotationScript reads touches
    // without checking any camera, so disabling the camera alone would not stop it from turning
    // its weapon.
    enableRotation(FrontViewCamra, "SmoothRotationScript2", false);
    enableRotation(MachineGunCamera, "SmoothRotationScript", false);
}

void ZoomButtonScript::update() {
    if (Constants::isGameOver || Constants::ishelpon) {
        HudShow::set(JoyStick, false, kOwner, "JoyStick");
        HudShow::set(FireButton, false, kOwner, "FireButton");
        HudShow::set(SwitchWeapon, false, kOwner, "SwitchWeapon");
    }
    if (!Constants::ishelpon && Constants::isGameZoom) {
        HudShow::set(FireButton, true, kOwner, "FireButton");
        HudShow::set(SwitchWeapon, true, kOwner, "SwitchWeapon");
    }
    // The visibility rules above need no camera, so they run even when there is no HUD camera to
    // cast touch rays from.
    tw::Camera* hud = HUDCamera.get();
    if (!hud)
        return;
    for (const tw::Touch& touch : engine().input().touches()) {
        // Without this test, a finger resting on a control would flip the view again every frame.
        if (touch.phase != tw::TouchPhase::Began)
            continue;
        std::optional<tw::RaycastHit> hit = tw::Physics::raycast(hud->screenPointToRay(touch.position));
        if (!hit)
            continue;
        if (hit->gameObject().compareTag("ZoomButton"))
            toggleZoom();
        else if (hit->gameObject().compareTag("SwitchWeapon"))
            toggleWeapon();
    }
}

void ZoomButtonScript::toggleZoom() {
    Constants::isGameZoom = !Constants::isGameZoom;
    const bool zoomed = Constants::isGameZoom;
    if (!zoomed)
        Constants::isMachineGunSelected = false;
    HudShow::set(JoyStick, !zoomed, kOwner, "JoyStick");
    HudShow::set(ZoomImage, zoomed, kOwner, "ZoomImage");
    HudShow::enable(BackViewCamra, !zoomed, kOwner, "BackViewCamra");
    HudShow::enable(FrontViewCamra, zoomed, kOwner, "FrontViewCamra");
    // fov is recorded even when there is no front camera, so fieldOfView() reports the chosen 10
    // or 60 either way.
    fov = zoomed ? kZoomedFieldOfView : kUnzoomedFieldOfView;
    if (tw::Camera* front = FrontViewCamra.get())
        front->fieldOfView = float(fov);
    HudShow::set(FireButton, zoomed, kOwner, "FireButton");
    HudShow::set(SwitchWeapon, zoomed, kOwner, "SwitchWeapon");
    HudShow::set(CrossHairMachineGun, false, kOwner, "CrossHairMachineGun");
    enableBobbing(!zoomed);
    enableRotation(FrontViewCamra, "SmoothRotationScript2", zoomed);
    enableRotation(MachineGunCamera, "SmoothRotationScript", false);
    setSwitchLook(SwitchWeaponGun);
}

// Flips isCameraSwitch, copies it to isMachineGunSelected and gives the front and machine gun
// cameras, with their aiming scripts, opposite states. Starting from false, the first call selects
// the gun and the second returns to the missile.
void ZoomButtonScript::toggleWeapon() {
    Constants::isCameraSwitch = !Constants::isCameraSwitch;
    const bool gun = Constants::isCameraSwitch;
    Constants::isMachineGunSelected = gun;
    HudShow::enable(FrontViewCamra, !gun, kOwner, "FrontViewCamra");
    HudShow::enable(MachineGunCamera, gun, kOwner, "MachineGunCamera");
    HudShow::set(ZoomImage, !gun, kOwner, "ZoomImage");
    enableRotation(FrontViewCamra, "SmoothRotationScript2", !gun);
    enableRotation(MachineGunCamera, "SmoothRotationScript", gun);
    HudShow::set(CrossHairMachineGun, gun, kOwner, "CrossHairMachineGun");
    // The sprite is the one named for the other weapon: while the gun is active the switch shows
    // SwitchWeaponMissile.
    setSwitchLook(gun ? SwitchWeaponMissile : SwitchWeaponGun);
}

// Needs both the SwitchWeapon object and a SpriteRenderer on it; lacking either, it changes
// nothing and logs at debug level.
void ZoomButtonScript::setSwitchLook(const tw::SpriteRef& sprite) {
    tw::GameObject* control = SwitchWeapon.get();
    tw::SpriteRenderer* look = control ? control->getComponent<tw::SpriteRenderer>() : nullptr;
    if (look)
        look->sprite = sprite;
    else
        tw::Log::debug("ZoomButtonScript: no SwitchWeapon sprite; the switch keeps its look");
}

void ZoomButtonScript::enableRotation(const tw::Ref<tw::Camera>& camera, const char* type, bool on) {
    tw::Camera* c = camera.get();
    // Found by exact type name: SmoothRotationScript2 derives from SmoothRotationScript.
    auto* rotation = c ? dynamic_cast<tw::Behaviour*>(c->gameObject().getComponent(type)) : nullptr;
    // A missing camera, a missing component and one that is not a Behaviour all end as null, so
    // this one test covers the three.
    if (rotation)
        rotation->setEnabled(on);
    else
        tw::Log::debug(std::string("ZoomButtonScript: no ") + type + " on the camera; the aim is not switched");
}

// A missing boat or "Boat" component is passed over without a log line, unlike a missing aiming
// script.
void ZoomButtonScript::enableBobbing(bool on) {
    tw::GameObject* boat = Player.get();
    if (!boat)
        return;
    // The wave bobbing is reached by its registered name, so the control works with or without it.
    if (auto* bobbing = dynamic_cast<tw::Behaviour*>(boat->getComponent("Boat")))
        bobbing->setEnabled(on);
}

void ZoomButtonScript::registerType(tw::TypeRegistry& registry) {
    using Z = ZoomButtonScript;
    registry.add<Z>("ZoomButtonScript")
        .field("JoyStick", &Z::JoyStick)
        .field("HUDCamera", &Z::HUDCamera)
        .field("ZoomImage", &Z::ZoomImage)
        .field("FrontViewCamra", &Z::FrontViewCamra)
        .field("BackViewCamra", &Z::BackViewCamra)
        .field("MachineGunCamera", &Z::MachineGunCamera)
        .field("FireButton", &Z::FireButton)
        .field("SwitchWeapon", &Z::SwitchWeapon)
        .field("Player", &Z::Player)
        .field("CrossHairMachineGun", &Z::CrossHairMachineGun)
        .field("SwitchWeaponGun", &Z::SwitchWeaponGun)
        .field("SwitchWeaponMissile", &Z::SwitchWeaponMissile);
}
