/*
 * Looks up its target at the moment of the call and keeps no state; a missing controller or scene
 * ends in a debug line.
 */
#include "screens/LayerMessages.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

void LayerMessages::toGameController(tw::Engine& engine, std::string_view message) {
    if (tw::GameObject* controller = engine.scene().find("GameController")) {
        controller->sendMessage(message);
        return;
    }
    tw::Log::debug("no \"GameController\" in the scene; \"" + std::string(message) + "\" goes nowhere");
}

void LayerMessages::reloadCurrentScene(tw::Engine& engine) {
    tw::SceneManager& scenes = engine.scenes();
    // Index 0 is a valid scene, hence the test for >= 0; a negative index falls back to the
    // scene's name, if there is one.
    if (scenes.activeSceneIndex() >= 0)
        scenes.loadScene(scenes.activeSceneIndex());
    else if (!scenes.activeSceneName().empty())
        scenes.loadScene(scenes.activeSceneName());
    else
        tw::Log::debug("no active scene to reload");
}
