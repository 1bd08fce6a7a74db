/*
 * Switches the player between the boat view and an aiming view, keeping the cameras, player rigs
 * and HUD objects in step with flags in Constants. start sets up the boat view, and each click
 * then goes through ZoomButtonClcik to the toggle for the stored weapon. A toggle flips its flag
 * first and then sets the objects to match the new value, so flag and picture change in the same
 * call. Object and camera switches pass through show and enable to HudShow, while update keeps the
 * fire control hidden when Constants asks for it.
 */
#include "controls/AimButtonScript.h"

#include "controls/HudShow.h"
#include "controls/SniperZoomButtonScript.h"
#include "core/Constants.h"
#include "platform/core/Log.h"
#include "platform/render/sprites/SpriteRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

namespace {
// Shared by the sniper camera and the zoom script's own counter, which must agree whenever the
// scope is reset.
constexpr float kUnzoomedFieldOfView = 60.0f;
}

void AimButtonScript::start() {
    show(ZoomViewImage, false, "ZoomViewImage");
    show(FireButton, false, "FireButton");
    Constants::isMachineGun = false;
    enable(BackViewCamra, true, "BackViewCamra");
    enable(MachineGunCamera, false, "MachineGunCamera");
    show(SniperPlayer, false, "SniperPlayer");
    show(MachineGunPlayer, false, "MachineGunPlayer");
    show(AimImage, false, "AimImage");
    show(ReverseButton, false, "ReverseButton");
}

// Repeats the hiding each frame because a toggle made in one of these states would show the fire
// control again. Nothing here restores it once the flags clear; within this class only the aiming
// branch of a toggle shows it.
void AimButtonScript::update() {
    if (Constants::isGameOver || Constants::ishelpon)
        show(FireButton, false, "FireButton");
}

void AimButtonScript::ZoomButtonClcik() {
    // A missing entry reads as 0 and so selects the machine gun; any other number, say 3, selects
    // the sniper rifle.
    if (engine().prefs().getInt(Constants::PLAYER_PREF_CURRENT_LEVEL_WEAPON, 0) != 0)
        toggleSniper();
    else
        toggleMachineGun();
}

void AimButtonScript::toggleSniper() {
    // The flag is flipped before it is tested, so the branch below sees the state being entered:
    // false becomes true and the aiming half runs, then returns before the boat half.
    Constants::isSniperGun = !Constants::isSniperGun;
    if (Constants::isSniperGun) {
        enable(BackViewCamra, false, "BackViewCamra");
        show(SniperZoomButton, true, "SniperZoomButton");
        enable(SniperCamera, true, "SniperCamera");
        show(SniperPlayer, true, "SniperPlayer");
        show(AimImage, true, "AimImage");
        show(PoliceSwatSoldier, false, "PoliceSwatSoldier");
        show(ZoomViewImage, false, "ZoomViewImage");
        show(FireButton, true, "FireButton");
        showOnControl(Boat);
        return;
    }
    enable(BackViewCamra, true, "BackViewCamra");
    show(SniperZoomButton, false, "SniperZoomButton");
    enable(SniperCamera, false, "SniperCamera");
    show(SniperPlayer, false, "SniperPlayer");
    show(AimImage, false, "AimImage");
    show(PoliceSwatSoldier, true, "PoliceSwatSoldier");
    // Hidden on the way in and on the way out, so the zoom overlay never carries over from one
    // view to the other.
    show(ZoomViewImage, false, "ZoomViewImage");
    // Put back while leaving, so that the next sniper aim does not open at a zoomed field of view.
    if (tw::Camera* c = SniperCamera.get())
        c->fieldOfView = kUnzoomedFieldOfView;
    tw::GameObject* zoomObject = ZoomButton.get();
    // The zoom script keeps its own copy of the zoom state, so resetting the camera alone would
    // leave the two disagreeing. An empty ZoomButton is treated like one without the script: a
    // debug line is logged and the rest of the switch still runs.
    if (SniperZoomButtonScript* zoom = zoomObject ? zoomObject->getComponent<SniperZoomButtonScript>() : nullptr) {
        zoom->zoom = int(kUnzoomedFieldOfView);
        zoom->isZoomed = false;
    } else {
        tw::Log::debug("AimButtonScript: ZoomButton has no SniperZoomButtonScript; the scope is not reset");
    }
    Constants::isGameZoom = false;
    show(FireButton, false, "FireButton");
    showOnControl(Gun);
}

// Works like toggleSniper with its own flag, rig and camera, but has no scope state to put back on
// leaving.
void AimButtonScript::toggleMachineGun() {
    Constants::isMachineGun = !Constants::isMachineGun;
    if (Constants::isMachineGun) {
        show(PoliceSwatSoldierMachineGunBoat, false, "PoliceSwatSoldierMachineGunBoat");
        show(MachineGunPlayer, true, "MachineGunPlayer");
        enable(BackViewCamra, false, "BackViewCamra");
        enable(MachineGunCamera, true, "MachineGunCamera");
        show(AimImage, true, "AimImage");
        show(FireButton, true, "FireButton");
        showOnControl(Boat);
        return;
    }
    show(PoliceSwatSoldierMachineGunBoat, true, "PoliceSwatSoldierMachineGunBoat");
    show(MachineGunPlayer, false, "MachineGunPlayer");
    enable(BackViewCamra, true, "BackViewCamra");
    enable(MachineGunCamera, false, "MachineGunCamera");
    show(AimImage, false, "AimImage");
    show(FireButton, false, "FireButton");
    showOnControl(Gun);
}

void AimButtonScript::show(const tw::ObjectRef& object, bool shown, const char* field) const {
    HudShow::set(object, shown, "AimButtonScript", field);
}

void AimButtonScript::enable(const tw::Ref<tw::Camera>& camera, bool on, const char* field) const {
    HudShow::enable(camera, on, "AimButtonScript", field);
}

// Changes the sprite on this script's own object, which shows where the next click leads. Without
// a SpriteRenderer the picture stays as it is and the toggle still works.
void AimButtonScript::showOnControl(const tw::SpriteRef& sprite) {
    if (tw::SpriteRenderer* r = gameObject().getComponent<tw::SpriteRenderer>())
        r->sprite = sprite;
}

// Scene data reaches the fields and the click through these strings, so their spelling has to stay
// as the scenes have it. Correcting ZoomButtonClcik here alone would break the click binding.
void AimButtonScript::registerType(tw::TypeRegistry& registry) {
    using A = AimButtonScript;
    registry.add<A>("AimButtonScript")
        .field("BackViewCamra", &A::BackViewCamra)
        .field("MachineGunCamera", &A::MachineGunCamera)
        .field("SniperCamera", &A::SniperCamera)
        .field("FireButton", &A::FireButton)
        .field("AimImage", &A::AimImage)
        .field("SniperPlayer", &A::SniperPlayer)
        .field("MachineGunPlayer", &A::MachineGunPlayer)
        .field("PoliceSwatSoldier", &A::PoliceSwatSoldier)
        .field("PoliceSwatSoldierMachineGunBoat", &A::PoliceSwatSoldierMachineGunBoat)
        .field("SniperZoomButton", &A::SniperZoomButton)
        .field("ZoomViewImage", &A::ZoomViewImage)
        .field("ZoomButton", &A::ZoomButton)
        .field("ReverseButton", &A::ReverseButton)
        .field("Gun", &A::Gun)
        .field("Boat", &A::Boat)
        .message("ZoomButtonClcik", &A::ZoomButtonClcik);
}
