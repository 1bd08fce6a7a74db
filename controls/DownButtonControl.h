#pragma once
#include "controls/DepthButton.h"

namespace tw {
class TypeRegistry;
}

/// Hold to lower the submarine: presses on the collider tagged "MoveDown" (or the key "q") sink it 0.1 a
/// frame while its height is above 23.
class DownButtonControl : public DepthButton {
public:
    static constexpr float kBottomHeight = 23.0f;

    bool allows(float height) const override { return height > kBottomHeight; }

    static void registerType(tw::TypeRegistry& registry);

protected:
    std::string_view buttonTag() const override { return "MoveDown"; }
    std::string_view keyName() const override { return "q"; }
    float direction() const override { return -1.0f; }
};
