/*
 * Watches the HUD camera for a press on the pause control and turns it into a halt request plus a
 * set of hidden controls. The tag is compared first, so the mission flags matter only in a frame
 * with a matching press.
 */
#include "screens/PauseScript.h"

#include "controls/HudInput.h"
#include "controls/HudShow.h"
#include "core/Constants.h"
#include "platform/core/Log.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"
#include "screens/LayerMessages.h"

void PauseScript::update() {
    if (HudInput::pressedTag(engine().input(), HudCamera.get()) != "PauseButton")
        return;
    if (!Constants::isGameOver && !Constants::IsLevelCompleted)
        Paused();
}

void PauseScript::Paused() {
    tw::Log::debug("Games Paused");
    LayerMessages::toGameController(engine(), "GamePaused");
    HudShow::set(ReverseButton, false, "PauseScript", "ReverseButton");
    HudShow::set(JoyStick, false, "PauseScript", "JoyStick");
    HudShow::set(ZoomButton, false, "PauseScript", "ZoomButton");
    HudShow::set(SwitchWeaponButton, false, "PauseScript", "SwitchWeaponButton");
}

void PauseScript::registerType(tw::TypeRegistry& registry) {
    // `Paused` is registered by name as a message beside the fields; a caller using that route
    // skips both the tag test and the flag test in update().
    registry.add<PauseScript>("PauseScript")
        .field("HudCamera", &PauseScript::HudCamera)
        .field("ReverseButton", &PauseScript::ReverseButton)
        .field("JoyStick", &PauseScript::JoyStick)
        .field("ZoomButton", &PauseScript::ZoomButton)
        .field("SwitchWeaponButton", &PauseScript::SwitchWeaponButton)
        .message("Paused", &PauseScript::Paused);
}
