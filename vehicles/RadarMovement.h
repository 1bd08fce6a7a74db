#pragma once
#include "platform/scene/Component.h"

namespace tw {
class TypeRegistry;
}

/// A prop that always turns (also when the game is halted), by any of three turns a frame, applied in this
/// order: `clock` 0.4 degrees about y, `anticlock` -20 degrees about y, `backFan` 20 degrees about x.
class RadarMovement : public tw::Behaviour {
public:
    bool clock = false;
    bool anticlock = false;
    bool backFan = false;

    void update() override;

    static void registerType(tw::TypeRegistry& registry);
};
