#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
}

/// Cleans up a mine left behind: once it has lived more than 10 s (summed frame times) and lies more than
/// 1000 units from "PlayerPlane", it is removed (once).
class MineCollisionScript : public tw::Behaviour {
public:
    static constexpr float kMaxDistance = 1000.0f; // units
    static constexpr float kMinAge = 10.0f;        // seconds

    void start() override;
    void update() override;
    /// Removes the mine's own object.
    void DestroyObject();

    static void registerType(tw::TypeRegistry& registry);

private:
    tw::ObjectRef PLayer;
    bool ObjectDestroyMsgSent = false;
    float timing = 0.0f;
};
