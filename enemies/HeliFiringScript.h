#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
}

/// The missile helicopter's eyes: while the submarine is closer than `Range` and higher than the 83-unit
/// line (at the surface), the helicopter holds still on its patrol (its Way_Points follower off), faces
/// the submarine and lets its HeliMissileLaunchScript fire; otherwise it patrols on and holds fire.
class HeliFiringScript : public tw::Behaviour {
public:
    tw::ObjectRef Submarine; // the player's submarine
    float Range = 1000.0f;   // units

    static constexpr float kDepthLine = 83.0f; // the submarine is a target only above this height

    void update() override;

    static void registerType(tw::TypeRegistry& registry);
};
