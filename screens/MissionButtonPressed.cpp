/*
 * Hands the game back to the player in one step, reached from a press seen in update or from the
 * registered message. StartMission restores time and sound, updates the shared flags in Constants,
 * and switches the HUD through show, which passes the field's name on to HudShow. The weapon and
 * zoom flags are only read here, so they must be set before the press.
 */
#include "screens/MissionButtonPressed.h"

#include "controls/HudInput.h"
#include "controls/HudShow.h"
#include "core/Constants.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

void MissionButtonPressed::start() {
    // The flag is static and outlives the scene, so a value left by an earlier mission is cleared
    // before this one's button is pressed.
    Constants::startbuttonpressed = false;
}

void MissionButtonPressed::update() {
    if (HudInput::pressedTag(engine().input(), HudCamera.get()) == "StartMissionButton")
        StartMission();
}

void MissionButtonPressed::StartMission() {
    engine().time().setTimeScale(1.0f);
    engine().setMasterVolume(1.0f);
    show(AimButton, true, "AimButton");
    show(ReverseButton, true, "ReverseButton");
    Constants::startbuttonpressed = true;
    Constants::ishelpon = false;
    Constants::isGameSlow = false;
    show(Slider, true, "Slider");
    show(GameStartObjectiveLayer, false, "GameStartObjectiveLayer");
    show(PauseButton, true, "PauseButton");
    show(HelpButton, true, "HelpButton");
    // These last steps only show; a false condition leaves the control as it was. A zoomed sniper
    // rifle gets the overlay, the scope button and the fire button; a machine gun without the
    // sniper flag gets just the fire button.
    if (Constants::isSniperGun && Constants::isGameZoom)
        show(ZoomViewImage, true, "ZoomViewImage");
    if (Constants::isSniperGun)
        show(SniperZoomButton, true, "SniperZoomButton");
    if (Constants::isSniperGun || Constants::isMachineGun)
        show(FireButton, true, "FireButton");
}

void MissionButtonPressed::show(const tw::ObjectRef& object, bool shown, const char* field) const {
    HudShow::set(object, shown, "MissionButtonPressed", field);
}

void MissionButtonPressed::registerType(tw::TypeRegistry& registry) {
    using M = MissionButtonPressed;
    registry.add<M>("MissionButtonPressed")
        .field("HudCamera", &M::HudCamera)
        .field("GameStartObjectiveLayer", &M::GameStartObjectiveLayer)
        .field("AimButton", &M::AimButton)
        .field("ReverseButton", &M::ReverseButton)
        .field("Slider", &M::Slider)
        .field("PauseButton", &M::PauseButton)
        .field("HelpButton", &M::HelpButton)
        .field("ZoomViewImage", &M::ZoomViewImage)
        .field("SniperZoomButton", &M::SniperZoomButton)
        .field("FireButton", &M::FireButton)
        .message("StartMission", &M::StartMission);
}
