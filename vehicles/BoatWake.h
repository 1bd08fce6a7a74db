#pragma once
#include <optional>

#include "platform/scene/Component.h"

namespace tw {
class TypeRegistry;
}

/// The foam a boat leaves on the water: the particle systems on this object and below it run while the
/// boat moves faster than `minSpeed` over the water and stop when it slows below it, so the trail they
/// leave in world space lies behind a boat under way and fades out behind one at rest. The boat is the
/// nearest Rigidbody at or above this object.
class BoatWake : public tw::Behaviour {
public:
    float minSpeed = 2.0f; // m/s over the water

    void update() override;

    static void registerType(tw::TypeRegistry& registry);

private:
    bool warned_ = false;
    std::optional<bool> shownUnderWay_; // what the emitters were last set to, none before the first frame
};
