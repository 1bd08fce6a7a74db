/*
 * Finds the parts of the end-of-mission dialog once, keeps references to them and fills them on
 * request. Show and the setters each call findParts first, so they work in whatever order a scene
 * sends them, before or after the dialog wakes. The setters hand their text to write, which copes
 * with a missing mesh.
 */
#include "screens/GameOverDialog.h"

#include "controls/DialogButton.h"
#include "platform/core/Log.h"
#include "platform/render/text/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"
#include "screens/DialogParts.h"

void GameOverDialog::awake() {
    findParts();
}

void GameOverDialog::findParts() {
    // Operations may come before the dialog was first shown (and woken): find the parts then.
    if (found_)
        return;
    // Set before the searches, so a part that is missing now is not looked for again; a child
    // added later under one of these names stays unknown to the dialog.
    found_ = true;
    tw::GameObject& self = gameObject();
    failedBackground.reset(DialogParts::find(self, "gameover_failed_bg"));
    completeBackground.reset(DialogParts::find(self, "gameover_complete_bg"));
    // The two button references are registered fields as well, and the search result replaces
    // whatever the scene data put there.
    nextButton.reset(DialogParts::component<DialogButton>(self, "gameover_button_next"));
    restartButton.reset(DialogParts::component<DialogButton>(self, "gameover_button_restart"));
    headshotText.reset(DialogParts::component<tw::TextMesh>(self, "text_headshot_value"));
    rewardText.reset(DialogParts::component<tw::TextMesh>(self, "text_reward_value"));
    targetObjectiveText.reset(DialogParts::component<tw::TextMesh>(self, "text_target_objective"));
    totalPointsText.reset(DialogParts::component<tw::TextMesh>(self, "text_total_points_value"));
}

void GameOverDialog::Show(bool success) {
    findParts();
    // Waking the object here may run awake, whose findParts then returns at once because the
    // search above is already done.
    gameObject().setActive(true);
    // The two backgrounds get opposite states: with success true the failed one goes off and the
    // complete one on. Setting both on each call lets the dialog be shown again with another
    // outcome.
    if (tw::GameObject* failed = failedBackground.get())
        failed->setActive(!success);
    if (tw::GameObject* complete = completeBackground.get())
        complete->setActive(success);
    if (!failedBackground || !completeBackground)
        tw::Log::debug("GameOverDialog: a background (gameover_failed_bg, gameover_complete_bg) is missing");
    // Only the restart button is switched on here; the next button keeps the state it already had.
    if (DialogButton* restart = restartButton.get())
        restart->gameObject().setActive(true);
    else
        tw::Log::debug("GameOverDialog: no dialog button gameover_button_restart; not shown");
}

void GameOverDialog::Hide() {
    gameObject().setActive(false);
}

void GameOverDialog::SetHeadshotText(int value) {
    findParts();
    write(headshotText, std::to_string(value), "text_headshot_value");
}

void GameOverDialog::SetRewardValue(std::string value) {
    findParts();
    write(rewardText, value, "text_reward_value");
}

void GameOverDialog::SetTargetObjectiveText(std::string value) {
    findParts();
    write(targetObjectiveText, value, "text_target_objective");
}

void GameOverDialog::SetTotalPoints(std::string value) {
    findParts();
    write(totalPointsText, value, "text_total_points_value");
}

// The part name serves the log line alone. A missing mesh drops the text, and nothing stores it
// for later.
void GameOverDialog::write(const tw::Ref<tw::TextMesh>& text, const std::string& value, const char* part) {
    if (tw::TextMesh* t = text.get())
        t->text = value;
    else
        tw::Log::debug(std::string("GameOverDialog: no text mesh ") + part + "; the text is not shown");
}

void GameOverDialog::registerType(tw::TypeRegistry& registry) {
    using G = GameOverDialog;
    registry.add<G>("GameOverDialog")
        .field("nextButton", &G::nextButton)
        .field("restartButton", &G::restartButton)
        .message("Show", &G::Show)
        .message("Hide", &G::Hide)
        .message("SetHeadshotText", &G::SetHeadshotText)
        .message("SetRewardValue", &G::SetRewardValue)
        .message("SetTargetObjectiveText", &G::SetTargetObjectiveText)
        .message("SetTotalPoints", &G::SetTotalPoints);
}
