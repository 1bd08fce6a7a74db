#pragma once
// The start-mission button of the objective layer in the mission scene. A press whose ray from the HUD
// camera hits the control tagged "StartMissionButton" ends the frozen objective state: time scale and
// master volume back to 1, the objective layer hidden, the HUD shown (the aim, reverse, pause and help
// controls and the slider; the scope control, the scope overlay and the fire control as the current aim
// asks), Constants.startbuttonpressed set and ishelpon and isGameSlow cleared. The same button serves the
// first start of the mission and the return from the help layer.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class Camera;
class TypeRegistry;
} // namespace tw

class MissionButtonPressed : public tw::Behaviour {
public:
    tw::Ref<tw::Camera> HudCamera;
    tw::ObjectRef GameStartObjectiveLayer;
    tw::ObjectRef AimButton;
    tw::ObjectRef ReverseButton;
    tw::ObjectRef Slider;
    tw::ObjectRef PauseButton;
    tw::ObjectRef HelpButton;
    tw::ObjectRef ZoomViewImage;
    tw::ObjectRef SniperZoomButton;
    tw::ObjectRef FireButton;

    void start() override;
    void update() override;
    /// What the press does.
    void StartMission();

    static void registerType(tw::TypeRegistry& registry);

private:
    void show(const tw::ObjectRef& object, bool shown, const char* field) const;
};
