#pragma once
#include "platform/scene/Component.h"

/// Makes the deer's rigid body kinematic at start, so the herd's tweens move it and physics does not.
class DeerAnimator : public tw::Behaviour {
public:
    void start() override;
};
