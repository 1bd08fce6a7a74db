#pragma once
#include "platform/scene/Component.h"

/// A radar mast whose local yaw goes down 3 degrees a frame, standing still while the game is paused, won
/// or lost.
class RadarRotationScript1 : public tw::Behaviour {
public:
    void update() override;
};
