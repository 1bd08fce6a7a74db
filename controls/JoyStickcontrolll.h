#pragma once
#include "controls/JoystickKnob.h"

namespace tw {
class TypeRegistry;
}

/// The submarine's (and the gorilla's) stick: grabbed by a press whose first collider is tagged
/// "JoyTouch" (the knob's own pad). GetPosition is the knob's deflection, each axis in -1..1; callers read
/// x (left/right) and y (up/down).
class JoyStickcontrolll : public JoystickKnob {
public:
    glm::vec3 GetPosition() const { return deflection(); }

    static void registerType(tw::TypeRegistry& registry);

protected:
    bool grabs(const tw::Collider& hit) const override;
};
