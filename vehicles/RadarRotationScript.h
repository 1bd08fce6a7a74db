#pragma once
#include "platform/scene/Component.h"

/// A radar dish turning -3 degrees a frame about its own z, standing still while the game is paused, won
/// or lost.
class RadarRotationScript : public tw::Behaviour {
public:
    void update() override;
};
