/*
 * Turns a press into one of three actions: two go as messages to the level controller, while retry
 * reloads the scene directly and needs no controller.
 */
#include "screens/LevelCompleteLayerScript.h"

#include "controls/HudInput.h"
#include "platform/core/Log.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"
#include "screens/LayerMessages.h"

void LevelCompleteLayerScript::start() {
    tw::Log::debug("Game Over : LevelComplete");
}

void LevelCompleteLayerScript::update() {
    // The tag is read once and compared in an else-if chain, so one update runs at most one
    // action; other tags do nothing.
    std::string_view tag = HudInput::pressedTag(engine().input(), HUDCamera.get());
    if (tag == "ContinueGame")
        LayerMessages::toGameController(engine(), "ContinueGame");
    else if (tag == "HomeButton")
        LayerMessages::toGameController(engine(), "GoToMainMenu");
    else if (tag == "RetryButton")
        LayerMessages::reloadCurrentScene(engine());
}

void LevelCompleteLayerScript::registerType(tw::TypeRegistry& registry) {
    registry.add<LevelCompleteLayerScript>("LevelCompleteLayerScript")
        .field("HUDCamera", &LevelCompleteLayerScript::HUDCamera);
}
