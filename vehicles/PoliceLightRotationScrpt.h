#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
}

/// A rotating beacon: turns 1.5 degrees a frame about its y (always), and its light (on `PointLight`)
/// flickers smoothly at 8 x clamp(noise(random, seconds since start), 0, 1), where noise is smooth 2D
/// gradient noise in 0..1 and `random` (0..65535, drawn at creation) puts each beacon on a row of its own.
class PoliceLightRotationScrpt : public tw::Behaviour {
public:
    tw::ObjectRef PointLight; // carries the Light

    static constexpr float kMaxIntensity = 8.0f;

    void awake() override;
    void update() override;

    /// Smooth gradient noise over the plane, about 0.5 on average, within 0..1; equal inputs, equal output.
    static float noise(float x, float y);

    static void registerType(tw::TypeRegistry& registry);

private:
    float random = 0.0f;
};
