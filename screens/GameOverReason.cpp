/*
 * Copies the reason for a lost mission from the game controller into a text mesh whenever this
 * object is enabled. LossReason is read only at that moment, so it has to be set before the layer
 * is shown.
 */
#include "screens/GameOverReason.h"

#include "core/GameController.h"
#include "platform/core/Log.h"
#include "platform/render/text/TextMesh.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"

void GameOverReason::onEnable() {
    tw::GameObject* holder = engine().scene().find("GameController");
    GameController* controller = holder ? holder->getComponent<GameController>() : nullptr;
    if (!controller || controller->LossReason.empty())
        return;
    tw::GameObject* o = Text.get();
    tw::TextMesh* text = o ? o->getComponent<tw::TextMesh>() : nullptr;
    if (!text) {
        tw::Log::debug("GameOverReason: no text mesh for the reason; it is not shown");
        return;
    }
    // With LossReason "Out of time" and Prompt "Try again?" the mesh gets two lines; an empty
    // Prompt also drops the line break.
    text->text = Prompt.empty() ? controller->LossReason : controller->LossReason + "\n" + Prompt;
}

void GameOverReason::registerType(tw::TypeRegistry& registry) {
    registry.add<GameOverReason>("GameOverReason")
        .field("Text", &GameOverReason::Text)
        .field("Prompt", &GameOverReason::Prompt);
}
