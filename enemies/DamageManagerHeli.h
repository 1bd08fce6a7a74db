#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
}

/// Hit points of the chase helicopter, on the same object as its flight behaviour; the player's
/// straight bullets (MoverBullet) call ApplyDamage when they touch a collider tagged "EnemyHeli". Each hit
/// takes `damage` (1); the hit that brings `HP` to 0 or below runs Dead, and later hits change nothing,
/// so a helicopter is reported down once.
///
/// Dead (only with an `Effect` template): the explosion at the helicopter, "EnemyHeliDestroyed" to
/// "Broadcaster", the fire effect on, the first sprite below the helicopter (its radar marker) hidden, the
/// flight behaviour ("HeliAIScriptPoliceChase", when the object has one) and the character controller off,
/// a rigid body of 1000 kg so it falls, and the explosion removed 2 s later.
///
/// Falling, it meets the sea or an island: on a collider tagged "water" an explosion and SinkHeli (0.5 s
/// later its box collider goes, so it drops through the surface, and 5 s after that it is removed); on one
/// tagged "island" an explosion and the helicopter removed at once.
class DamageManagerHeli : public tw::Behaviour {
public:
    std::vector<tw::AudioClipRef> HitSound; // kept for the scene; this component plays none
    tw::ObjectRef Effect;         // explosion template
    int HP = 100;                 // hit points left
    tw::ObjectRef OnFireParticle; // fire effect, inactive until the helicopter is down

    static constexpr float kFallingMass = 1000.0f;     // kilograms
    static constexpr float kExplosionSeconds = 2.0f;
    static constexpr float kSinkDelaySeconds = 0.5f;  // after touching the water, before it drops through
    static constexpr float kSinkingMass = 10.0f;      // kilograms
    static constexpr float kSinkRemoveSeconds = 5.0f; // after dropping through

    /// Records the starting HP.
    void start() override;
    /// One bullet hit: nothing once HP is at 0 or below; otherwise HP -= damage, and Dead at 0 or below.
    void ApplyDamage();
    /// The death sequence (see the class comment).
    void Dead();
    /// The water and island contacts of a helicopter that went down (see the class comment).
    void onCollisionEnter(const tw::Collision& collision) override;
    /// Stepped routine: 0.5 s, then no box collider, 10 kg, and removal 5 s later.
    tw::Routine SinkHeli();

    int startingHP() const { return startHP; }

    static void registerType(tw::TypeRegistry& registry);

private:
    int damage = 1;      // hit points one bullet takes
    int startHP = 100;   // HP at start
    bool sinking_ = false; // SinkHeli has started: later splashes add nothing
    void placeEffect();
};
