#pragma once
// The help control of the mission HUD. A press whose ray from the HUD camera hits the control tagged
// "HelpButton" opens the help: Constants.ishelpon set and the message "ShowObjective" to
// "GameController", which halts the game behind the objective layer until its start-mission button.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class Camera;
class TypeRegistry;
} // namespace tw

class HelpButtonScript : public tw::Behaviour {
public:
    tw::Ref<tw::Camera> HudCamera;

    void update() override;
    void HelpButtonClcik();

    static void registerType(tw::TypeRegistry& registry);
};
