#pragma once
#include "controls/JoystickKnob.h"

namespace tw {
class TypeRegistry;
}

/// The character stick: grabbed by a press whose first collider is the knob's own (or one below it),
/// with optional axis locks, and a larger output: GetPosition is the deflection x 1.5 (-1.5..1.5 an axis).
/// Locks, after each drag: only `isVertical` set keeps the knob's local x at 0, only `isHorizontal` keeps
/// its local y at 0; both or neither lock nothing.
class JoyStick : public JoystickKnob {
public:
    bool isVertical = false;
    bool isHorizontal = false;

    static constexpr float kOutputScale = 1.5f;

    glm::vec3 GetPosition() const { return deflection() * kOutputScale; }

    static void registerType(tw::TypeRegistry& registry);

protected:
    bool grabs(const tw::Collider& hit) const override;
    void afterDrag() override;
};
