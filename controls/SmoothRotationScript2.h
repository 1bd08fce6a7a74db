#pragma once
#include "controls/SmoothRotationScript.h"

/// SmoothRotationScript with the pitch turned the other way: the weapon's local angles become
/// (-pitch, -yaw, 0). The front missile view uses it.
class SmoothRotationScript2 : public SmoothRotationScript {
public:
    static void registerType(tw::TypeRegistry& registry);

protected:
    float pitchSign() const override { return -1.0f; }
};
