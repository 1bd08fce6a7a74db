/*
 * Checks for a press on each update; that path and the registered message both end in
 * HelpButtonClcik, so a control wired in the scene opens the help by the same steps.
 */
#include "screens/HelpButtonScript.h"

#include "controls/HudInput.h"
#include "core/Constants.h"
#include "platform/core/Log.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"
#include "screens/LayerMessages.h"

void HelpButtonScript::update() {
    if (HudInput::pressedTag(engine().input(), HudCamera.get()) == "HelpButton")
        HelpButtonClcik();
}

void HelpButtonScript::HelpButtonClcik() {
    tw::Log::debug("Games Paused");
    // Set before the message is sent, so the controller's handler already finds the flag true.
    Constants::ishelpon = true;
    LayerMessages::toGameController(engine(), "ShowObjective");
}

void HelpButtonScript::registerType(tw::TypeRegistry& registry) {
    registry.add<HelpButtonScript>("HelpButtonScript")
        .field("HudCamera", &HelpButtonScript::HudCamera)
        .message("HelpButtonClcik", &HelpButtonScript::HelpButtonClcik);
}
