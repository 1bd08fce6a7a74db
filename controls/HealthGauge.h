#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
}

/// The health bar of the operations whose player is hurt by missiles and blasts rather than bullets (the
/// submarine, the jet, the drone): the bullet-driven bar never moves there, so this one shows the health
/// itself. Every frame the bar's local scale x is its scene value x (health / full health), held to 0..1,
/// so a missile hit shortens it by its share and a mine or a crash empties it at once.
class HealthGauge : public tw::Behaviour {
public:
    tw::ObjectRef HealthBar; // the bar; its local scale x at load is full health

    void start() override;
    void lateUpdate() override;

    static void registerType(tw::TypeRegistry& registry);

private:
    float fullScaleX_ = 1.0f;
    bool warned_ = false;
};
