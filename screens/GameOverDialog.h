#pragma once
// A text dialog for the end of a mission: a success or a failure background, the head-shot, reward,
// objective and total-points texts, and the next and restart dialog buttons. Its parts are children found
// by name ("gameover_failed_bg", "gameover_complete_bg", "gameover_button_next",
// "gameover_button_restart", "text_headshot_value", "text_reward_value", "text_target_objective",
// "text_total_points_value"). Scenes wire its operations to controls; a missing part leaves its step
// undone.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class DialogButton;
namespace tw {
class TextMesh;
class TypeRegistry;
} // namespace tw

class GameOverDialog : public tw::Behaviour {
public:
    tw::Ref<DialogButton> nextButton;
    tw::Ref<DialogButton> restartButton;

    void awake() override;

    /// Shows the dialog with the success (or failure) background and the restart button.
    void Show(bool success);
    void Hide();
    void SetHeadshotText(int value);
    int GetHeadshots() const { return headshots; }
    void SetRewardValue(std::string value);
    void SetTargetObjectiveText(std::string value);
    void SetTotalPoints(std::string value);

    static void registerType(tw::TypeRegistry& registry);

private:
    void findParts();
    static void write(const tw::Ref<tw::TextMesh>& text, const std::string& value, const char* part);

    bool found_ = false;
    tw::ObjectRef failedBackground;
    tw::ObjectRef completeBackground;
    tw::Ref<tw::TextMesh> headshotText;
    tw::Ref<tw::TextMesh> rewardText;
    tw::Ref<tw::TextMesh> targetObjectiveText;
    tw::Ref<tw::TextMesh> totalPointsText;
    int headshots = 0;
};
