#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
}

/// An enemy missile (with a rigid body and a trigger collider). It cruises under a constant push of
/// forward x 10 (a force every frame) until its `Target`, the scene object "PlayerPlane", is closer than
/// 100 units; then each frame it turns toward the target by at most 10 x frame time radians and moves
/// straight at it by at most 10 x frame time units. Entering a trigger contact with a collider tagged
/// "Player" places `explosion` there (unrotated, removed 2 s later), sends "Play_Blast_Sound" to
/// "SoundManager", takes 5 off the player's health and removes the missile. Other contacts do nothing.
class EnemyMissileTrajectory : public tw::Behaviour {
public:
    tw::ObjectRef explosion; // effect template placed on a hit
    tw::ObjectRef Target;    // the player's aircraft

    static constexpr float kHomingRange = 100.0f; // units; strictly closer homes
    static constexpr float kHomingRate = 10.0f;   // radians and units per second
    static constexpr float kPush = 10.0f;         // newtons along forward while cruising
    static constexpr float kDamage = 5.0f;        // health per hit
    static constexpr float kBlastSeconds = 2.0f;

    void start() override;
    void update() override;
    void onTriggerEnter(tw::Collider& other) override;

    bool homing() const { return homing_; }

    static void registerType(tw::TypeRegistry& registry);

private:
    bool homing_ = false;
    bool warned_ = false;
};
