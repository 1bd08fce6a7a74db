#pragma once
#include "controls/DepthButton.h"

namespace tw {
class TypeRegistry;
}

/// Hold to raise the submarine: presses on the collider tagged "MoveUp" (or the key "e") lift it 0.1 a
/// frame while its height is below 84.
class UPButtonControl : public DepthButton {
public:
    static constexpr float kTopHeight = 84.0f;

    bool allows(float height) const override { return height < kTopHeight; }

    static void registerType(tw::TypeRegistry& registry);

protected:
    std::string_view buttonTag() const override { return "MoveUp"; }
    std::string_view keyName() const override { return "e"; }
    float direction() const override { return 1.0f; }
};
