#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
}

/// Keeps a top-down radar over the player's aircraft: each frame its own object moves to the aircraft's
/// world x and z (keeping its own height), and the marker, the scene object "planeId" found at creation,
/// gets the local Euler angles (0, 0, the aircraft's world yaw), so it points where the aircraft heads.
class RadarController : public tw::Behaviour {
public:
    tw::ObjectRef AircraftModel;   // the aircraft followed
    tw::ObjectRef AircraftIdSprite; // the marker "planeId"

    void start() override;
    void update() override;

    static void registerType(tw::TypeRegistry& registry);

private:
    bool warned_ = false;
};
