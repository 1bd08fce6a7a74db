/*
 * Builds the game over and pause dialogs from a small JSON scene and calls their methods directly,
 * without input. The checks look at which objects are active, what the text meshes hold and, for
 * the pause dialog, the engine's time scale. The object names in the JSON tie the dialogs' parts
 * to the expectations, so both must change together.
 */
#include <gtest/gtest.h>

#include "controls/DialogButton.h"
#include "platform/render/text/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "screens/GameOverDialog.h"
#include "screens/GamePauseDialog.h"
#include "support/HudFixture.h"

namespace tw::test {
namespace {

// Both dialogs start inactive, and so do the next and restart buttons, so a button seen later was
// switched on by the dialog. There is deliberately no text for the total points, which the first
// test relies on.
constexpr const char* kDialogs = R"({"objects": [
  {"name": "GameOver", "layer": "HUD", "active": false, "components": [{"type": "GameOverDialog"}],
   "children": [
     {"name": "gameover_failed_bg", "layer": "HUD"},
     {"name": "gameover_complete_bg", "layer": "HUD"},
     {"name": "Buttons", "layer": "HUD", "children": [
       {"name": "gameover_button_next", "layer": "HUD", "active": false, "components": [{"type": "DialogButton"}]},
       {"name": "gameover_button_restart", "layer": "HUD", "active": false, "components": [{"type": "DialogButton"}]}]},
     {"name": "text_headshot_value", "layer": "HUD", "components": [{"type": "TextMesh"}]},
     {"name": "text_reward_value", "layer": "HUD", "components": [{"type": "TextMesh"}]},
     {"name": "text_target_objective", "layer": "HUD", "components": [{"type": "TextMesh"}]}]},
  {"name": "Pause", "layer": "HUD", "active": false, "components": [{"type": "GamePauseDialog"}],
   "children": [
     {"name": "pause_resume_button", "layer": "HUD", "components": [{"type": "DialogButton"}]},
     {"name": "pause_quit_button", "layer": "HUD", "components": [{"type": "DialogButton"}]},
     {"name": "pause_restart_button", "layer": "HUD", "components": [{"type": "DialogButton"}]},
     {"name": "pause_objective_text", "layer": "HUD", "components": [{"type": "TextMesh"}]}]}
]})";

class TextDialogsTest : public HudFixture {
protected:
    // The frame runs while both dialogs are still hidden, so the tests meet them as a mission
    // would before their first appearance.
    void SetUp() override {
        build(kDialogs);
        step();
    }
    // Counts the parents too: a part that is active itself still reads as not shown while its
    // dialog is hidden.
    bool shown(const std::string& name) { return object(name).activeInHierarchy(); }
    std::string text(const std::string& name) { return object(name).getComponent<TextMesh>()->text; }
};

TEST_F(TextDialogsTest, GameOverDialogShowsTheBackgroundOfTheResultAndTheRestartButton) {
    auto* dialog = object("GameOver").getComponent<GameOverDialog>();
    dialog->Show(false); // before the dialog was ever shown: its parts are found then
    EXPECT_TRUE(shown("GameOver"));
    EXPECT_TRUE(shown("gameover_failed_bg"));
    EXPECT_FALSE(shown("gameover_complete_bg"));
    EXPECT_TRUE(shown("gameover_button_restart"));
    EXPECT_FALSE(shown("gameover_button_next")) << "the next button keeps the state the scene gave it";
    // The two buttons sit one level deeper, under "Buttons", and the next button is inactive, yet
    // both fields must be filled.
    EXPECT_EQ(dialog->restartButton.get(), object("gameover_button_restart").getComponent<DialogButton>());
    EXPECT_EQ(dialog->nextButton.get(), object("gameover_button_next").getComponent<DialogButton>());

    // Shown again without a Hide between, so the second result has to switch off the background
    // that the first one left on.
    dialog->Show(true);
    EXPECT_FALSE(shown("gameover_failed_bg"));
    EXPECT_TRUE(shown("gameover_complete_bg"));

    dialog->SetHeadshotText(12);
    dialog->SetRewardValue("250");
    dialog->SetTargetObjectiveText("Bring down 7 soldiers");
    dialog->SetTotalPoints("900"); // no such text in this dialog: left undone
    EXPECT_EQ(text("text_headshot_value"), "12");
    EXPECT_EQ(text("text_reward_value"), "250");
    EXPECT_EQ(text("text_target_objective"), "Bring down 7 soldiers");
    // Setting the headshot text to 12 changes what is displayed, not the dialog's own count, which
    // stays 0.
    EXPECT_EQ(dialog->GetHeadshots(), 0);

    dialog->Hide();
    EXPECT_FALSE(shown("GameOver"));
}

// Show must bring the time scale to 0 and Hide must bring it back to 1. The text is set in
// between, while game time stands still.
TEST_F(TextDialogsTest, PauseDialogHaltsTheGameWhileShown) {
    auto* dialog = object("Pause").getComponent<GamePauseDialog>();
    dialog->Show();
    EXPECT_TRUE(shown("Pause"));
    EXPECT_EQ(engine().time().timeScale(), 0.0f);
    EXPECT_EQ(dialog->pause_quit_button.get(), object("pause_quit_button").getComponent<DialogButton>());
    dialog->SetTargetObjectiveText("Mission 2: nine soldiers");
    EXPECT_EQ(text("pause_objective_text"), "Mission 2: nine soldiers");
    dialog->Hide();
    EXPECT_FALSE(shown("Pause"));
    EXPECT_EQ(engine().time().timeScale(), 1.0f);
}

} // namespace
} // namespace tw::test
