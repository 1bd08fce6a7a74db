#pragma once
// The buttons of the level-complete layer, on the layer object. A press whose ray from the HUD camera hits
// "ContinueGame" sends "ContinueGame" to "GameController" (on to the mission selection), "HomeButton"
// sends "GoToMainMenu", "RetryButton" loads the current scene again.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class Camera;
class TypeRegistry;
} // namespace tw

class LevelCompleteLayerScript : public tw::Behaviour {
public:
    tw::Ref<tw::Camera> HUDCamera;

    void start() override;
    void update() override;

    static void registerType(tw::TypeRegistry& registry);
};
