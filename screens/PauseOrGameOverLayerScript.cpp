/*
 * Handles the buttons of the pause and game-over layers. update does nothing unless one of the two
 * global flags is set; it then maps the pressed control's tag to Resume, Retry or Home. The pause
 * member remembers that the layer was reached by pausing, which Retry and Home consult. Resume and
 * Home pass the real work to the game controller as messages, whereas Retry reloads the scene
 * directly.
 */
#include "screens/PauseOrGameOverLayerScript.h"

#include "controls/HudInput.h"
#include "controls/HudShow.h"
#include "core/Constants.h"
#include "platform/core/Log.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"
#include "screens/LayerMessages.h"

void PauseOrGameOverLayerScript::start() {
    if (Constants::isGameOver)
        tw::Log::debug("Game Over : Levelfail");
}

void PauseOrGameOverLayerScript::update() {
    if (!Constants::isGamePaused && !Constants::isGameOver)
        return;
    // Copied before the tag is handled, so a press in the very first paused frame already finds
    // pause set. It is only ever raised here; the three button methods lower it.
    if (Constants::isGamePaused)
        pause = true;
    std::string_view tag = HudInput::pressedTag(engine().input(), HUDCamera.get());
    if (tag == "ResumeButton")
        Resume();
    else if (tag == "RetryButton")
        Retry();
    else if (tag == "HomeButton")
        Home();
}

// Clears only this component's own flag; Constants::isGamePaused is not touched here, and the
// controller is told through the message.
void PauseOrGameOverLayerScript::Resume() {
    pause = false;
    LayerMessages::toGameController(engine(), "GameResume");
    show(PauseButton, true, "PauseButton");
    show(HelpButton, true, "HelpButton");
    show(Slider, true, "Slider");
    show(ReverseButton, true, "ReverseButton");
    // Unlike the other controls, fire comes back only while the sniper or machine gun flag is set.
    show(FireButton, Constants::isSniperGun || Constants::isMachineGun, "FireButton");
    show(ZoomButton, true, "ZoomButton");
}

void PauseOrGameOverLayerScript::Retry() {
    // The time scale is put back to 1 only when leaving a pause; after a plain game over it is
    // left as it stands.
    if (pause) {
        pause = false;
        engine().time().setTimeScale(1.0f);
        tw::Log::debug("Pause : Restart");
    }
    tw::Log::debug("GameOver : Restart");
    LayerMessages::reloadCurrentScene(engine());
}

void PauseOrGameOverLayerScript::Home() {
    if (pause) {
        pause = false;
        tw::Log::debug("Pause : Home");
    }
    tw::Log::debug("GameOver : Home");
    LayerMessages::toGameController(engine(), "GoToMainMenu");
}

// Adds the component's name, so callers supply just the field's name along with the object.
void PauseOrGameOverLayerScript::show(const tw::ObjectRef& object, bool shown, const char* field) const {
    HudShow::set(object, shown, "PauseOrGameOverLayerScript", field);
}

void PauseOrGameOverLayerScript::registerType(tw::TypeRegistry& registry) {
    using P = PauseOrGameOverLayerScript;
    registry.add<P>("PauseOrGameOverLayerScript")
        .field("HUDCamera", &P::HUDCamera)
        .field("PauseButton", &P::PauseButton)
        .field("HelpButton", &P::HelpButton)
        .field("Slider", &P::Slider)
        .field("ReverseButton", &P::ReverseButton)
        .field("FireButton", &P::FireButton)
        .field("ZoomButton", &P::ZoomButton)
        .field("pause", &P::pause);
}
