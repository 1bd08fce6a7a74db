#pragma once
// The buttons of the pause and game-over layers, on the layer object. It works only while the game is
// paused or lost. A press whose ray from the HUD camera hits:
//   "ResumeButton": the message "GameResume" to "GameController" and the HUD controls shown again;
//   "RetryButton":  the current scene loads again (from a pause, the time scale is restored first);
//   "HomeButton":   the message "GoToMainMenu".
// `pause` tells a layer opened by a pause from a game-over layer; once set it stays until resume, retry
// or home. Showing the layer leaves the game halted as the level flow left it (time scale 0, volume 0),
// at the first pause or game over of a mission as at any later one: the layer's objects are inactive
// until first shown, so a creation step that set the time scale would run at the first showing, after
// the halt, and let the mission run on behind the layer.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class Camera;
class TypeRegistry;
} // namespace tw

class PauseOrGameOverLayerScript : public tw::Behaviour {
public:
    tw::Ref<tw::Camera> HUDCamera;
    tw::ObjectRef PauseButton;
    tw::ObjectRef HelpButton;
    tw::ObjectRef Slider;
    tw::ObjectRef ReverseButton;
    tw::ObjectRef FireButton;
    tw::ObjectRef ZoomButton;
    bool pause = false; // the layer was opened by a pause

    /// The game-over debug line; nothing of the time scale.
    void start() override;
    void update() override;

    void Resume();
    void Retry();
    void Home();

    static void registerType(tw::TypeRegistry& registry);

private:
    void show(const tw::ObjectRef& object, bool shown, const char* field) const;
};
