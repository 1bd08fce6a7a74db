#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class VehicleControl;
namespace tw {
class TypeRegistry;
}

/// The island brake of the player's vessel: each frame a ray from the vessel along its heading, at most
/// 50 units long; an island ("island") on it cuts the throttle (`accel` 0, slider to its minimum) unless
/// the player is reversing. The throttle comes back only when the player moves the slider again.
class RayCastBoat : public tw::Behaviour {
public:
    static constexpr float kLookAhead = 50.0f; // units

    tw::Ref<VehicleControl> CarControl;
    bool ReverseButtonPressed = false; // set by the reverse control, cleared by other touches

    void update() override;

    static void registerType(tw::TypeRegistry& registry);
};
