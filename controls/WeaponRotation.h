#pragma once
#include "platform/scene/Component.h"

namespace tw {
class TypeRegistry;
}

/// Turns its object slowly about the world's vertical axis: 1 degree per frame, whatever the frame time
/// (a radar dish, an idle launcher).
class WeaponRotation : public tw::Behaviour {
public:
    static constexpr float kDegreesPerFrame = 1.0f;

    void update() override;

    static void registerType(tw::TypeRegistry& registry);
};
