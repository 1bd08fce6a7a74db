#pragma once
#include "platform/scene/Component.h"

namespace tw {
class TypeRegistry;
}

/// Rocks the player's boat on the waves: each frame its world height is the rest height plus 0.2 x
/// sin(T x waveSpeed) and its roll sin(T x waveSpeed + 1.5) x 3 degrees, T being the seconds since the game
/// started. While the zoomed sniper view is on (Constants::isGameZoom) it holds still, as it does while
/// disabled, so the scope does not sway with the sea; afterwards it jumps to the wave of the moment.
class Boat : public tw::Behaviour {
public:
    float waveSpeed = 1.0f; // radians per second

    void start() override;
    void update() override;

    static void registerType(tw::TypeRegistry& registry);

private:
    float orgY = 0.0f;      // rest height, world
    float moveDis = 0.2f;   // heave amplitude, units
};
