#pragma once
#include "platform/scene/Component.h"

namespace tw {
class TypeRegistry;
}

/// A trigger volume that removes whatever enters it (ships sailing off the edge of the play area, a
/// missile that went wide): the object of the collider that entered, at the end of the frame.
class ShipDestroy : public tw::Behaviour {
public:
    void onTriggerEnter(tw::Collider& other) override;

    static void registerType(tw::TypeRegistry& registry);
};
