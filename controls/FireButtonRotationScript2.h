#pragma once
// Spins a decoration of the fire control: 1.5 degrees about its own z axis every frame (per frame,
// not scaled by frame time).
#include "platform/scene/Component.h"

namespace tw {
class TypeRegistry;
}

class FireButtonRotationScript2 : public tw::Behaviour {
public:
    static constexpr float kDegreesPerFrame = 1.5f;

    void update() override;
    static void registerType(tw::TypeRegistry& registry);
};
