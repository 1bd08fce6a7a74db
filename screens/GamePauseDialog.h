#pragma once
// A text dialog for a pause: the resume, quit and restart dialog buttons and the objective text, children
// found by name ("pause_resume_button", "pause_quit_button", "pause_restart_button",
// "pause_objective_text"). Showing it halts the game (time scale 0); hiding it lets it run again. Scenes
// wire its operations to controls.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class DialogButton;
namespace tw {
class TextMesh;
class TypeRegistry;
} // namespace tw

class GamePauseDialog : public tw::Behaviour {
public:
    tw::Ref<DialogButton> pause_resume_button;
    tw::Ref<DialogButton> pause_quit_button;
    tw::Ref<DialogButton> pause_restart_button;
    tw::Ref<tw::TextMesh> text_target_objective;

    void awake() override;

    void Show();
    void Hide();
    void SetTargetObjectiveText(std::string value);

    static void registerType(tw::TypeRegistry& registry);

private:
    void findParts();
    bool found_ = false;
};
