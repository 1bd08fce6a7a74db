#pragma once
#include <vector>

#include "enemies/SoldierCommon.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

/// Starts the enemy gunfire sound (the audio source on this object) while any island or boat soldier is
/// closer than 300 units to the player. It never stops the sound: it plays to its end and starts again
/// on a later frame while an enemy stays near.
class EnemyFireSound : public tw::Behaviour {
public:
    tw::ObjectRef Target; // the player

    void update() override;

private:
    std::vector<tw::GameObject*> EnemyList1; // objects tagged "IslandEnemy", refilled each frame
    std::vector<tw::GameObject*> EnemyList2; // objects tagged "BoatEnemy", refilled each frame
    SoldierCommon::WarnOnce warn_;
};
