#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

/// Keeps its own distance to `Target` up to date each frame. Nothing reads it; it has no visible effect.
class EnemyBackgroundSound : public tw::Behaviour {
public:
    tw::ObjectRef Target;
    tw::ObjectRef Player;
    std::vector<tw::ObjectRef> Enemies;

    void update() override;

private:
    float distance_ = 0.0f; // units from this object to Target
};
