/*
 * Shows and hides the pause dialog and ties the engine's time scale to it. The parts are looked up
 * once, by awake or by the first Show or SetTargetObjectiveText, whichever comes first.
 */
#include "screens/GamePauseDialog.h"

#include "controls/DialogButton.h"
#include "platform/core/Log.h"
#include "platform/render/text/TextMesh.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"
#include "screens/DialogParts.h"

void GamePauseDialog::awake() {
    findParts();
}

void GamePauseDialog::findParts() {
    if (found_)
        return;
    // Marked before searching, so a missing part costs one search and is not retried.
    found_ = true;
    tw::GameObject& self = gameObject();
    pause_resume_button.reset(DialogParts::component<DialogButton>(self, "pause_resume_button"));
    pause_quit_button.reset(DialogParts::component<DialogButton>(self, "pause_quit_button"));
    pause_restart_button.reset(DialogParts::component<DialogButton>(self, "pause_restart_button"));
    // The field name and the child name differ here, unlike the three buttons: the child is called
    // "pause_objective_text".
    text_target_objective.reset(DialogParts::component<tw::TextMesh>(self, "pause_objective_text"));
}

void GamePauseDialog::Show() {
    findParts();
    gameObject().setActive(true);
    // The scale belongs to the engine, so everything that runs on scaled time stops, not just this
    // dialog.
    engine().time().setTimeScale(0.0f);
}

void GamePauseDialog::Hide() {
    // Always goes back to 1, not to the scale in force before Show, so a slow-motion scale would
    // be lost.
    engine().time().setTimeScale(1.0f);
    gameObject().setActive(false);
}

void GamePauseDialog::SetTargetObjectiveText(std::string value) {
    findParts();
    if (tw::TextMesh* t = text_target_objective.get())
        t->text = std::move(value);
    else
        tw::Log::debug("GamePauseDialog: no text mesh pause_objective_text; the text is not shown");
}

void GamePauseDialog::registerType(tw::TypeRegistry& registry) {
    using G = GamePauseDialog;
    registry.add<G>("GamePauseDialog")
        .field("pause_resume_button", &G::pause_resume_button)
        .field("pause_quit_button", &G::pause_quit_button)
        .field("pause_restart_button", &G::pause_restart_button)
        .field("text_target_objective", &G::text_target_objective)
        .message("Show", &G::Show)
        .message("Hide", &G::Hide)
        .message("SetTargetObjectiveText", &G::SetTargetObjectiveText);
}
