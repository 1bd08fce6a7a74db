#pragma once
// A submarine crossing the menu: every frame the object moves along its own forward by 30 units per second
// of game time, in the units of its parent (a scaled rig fits the menu's view).
#include "platform/scene/Component.h"

namespace tw {
class TypeRegistry;
}

class MainMenuSubmarineMovement : public tw::Behaviour {
public:
    static constexpr float kSpeed = 30.0f; // units per second

    void update() override;

    static void registerType(tw::TypeRegistry& registry);
};
