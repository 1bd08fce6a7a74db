#pragma once
#include "platform/scene/Component.h"

namespace tw {
class TypeRegistry;
}

/// A propeller: its local roll goes 50 degrees a frame (down while `forward`, up astern), standing still
/// while the game is paused, won or lost. The submarine sets `forward` from its stick.
class FanRotationScript : public tw::Behaviour {
public:
    bool forward = true;

    static constexpr float kDegreesPerFrame = 50.0f;

    void update() override;

    static void registerType(tw::TypeRegistry& registry);
};
