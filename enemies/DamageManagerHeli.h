#pragma once
#include "platform/scene/Component.h"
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
class DamageManagerHeli : public tw::Behaviour {
public:
    tw::ObjectRef Effect;         // explosion template
    int HP = 100;                 // hit points left
    tw::ObjectRef OnFireParticle; // fire effect, inactive until the helicopter is down

    static constexpr float kFallingMass = 1000.0f;     // kilograms
    static constexpr float kExplosionSeconds = 2.0f;

    /// Records the starting HP.
    void start() override;
    /// One bullet hit: nothing once HP is at 0 or below; otherwise HP -= damage, and Dead at 0 or below.
    void ApplyDamage();
    /// The death sequence (see the class comment).
    void Dead();

    int startingHP() const { return startHP; }

    static void registerType(tw::TypeRegistry& registry);

private:
    int damage = 1;      // hit points one bullet takes
    int startHP = 100;   // HP at start
};
