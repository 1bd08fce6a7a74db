#pragma once
// The pause control of the mission HUD. A press whose ray from the HUD camera hits the control tagged
// "PauseButton", while the mission is neither lost nor won, pauses: the message "GamePaused" to
// "GameController" (which halts the game behind the pause layer) and the steering and reverse controls
// hidden. `Paused` is the same action without the condition, for controls bound to it.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class Camera;
class TypeRegistry;
} // namespace tw

class PauseScript : public tw::Behaviour {
public:
    tw::Ref<tw::Camera> HudCamera;
    tw::ObjectRef ReverseButton;
    tw::ObjectRef JoyStick;
    tw::ObjectRef ZoomButton;
    tw::ObjectRef SwitchWeaponButton;

    void update() override;
    void Paused();

    static void registerType(tw::TypeRegistry& registry);
};
