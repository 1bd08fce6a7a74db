#pragma once
#include "platform/scene/Component.h"
#include "weapons/WeaponSupport.h"

namespace tw {
class TypeRegistry;
}

/// A straight rigid-body bullet (the machine gun's visible bullet). Each physics step its velocity is
/// forward x Speed units per second (not scaled by the step). On contact: a collider tagged "EnemyHeli"
/// damages the helicopter (DamageManagerHeli::ApplyDamage), one tagged "IslandEnemyHead",
/// "IslandEnemyBody" or "IslandEnemy" the soldier (EnemyDamageManager::ApplyDamage), once per contact,
/// head or not; "water" or "island" ends the bullet. A strike on an enemy does not end it: it lives on
/// until water, island, or `Lifetime` seconds after it was made.
class MoverBullet : public tw::Behaviour {
public:
    int Lifetime = 0;       // seconds until the bullet is removed; 0 removes it at once
    float Speed = 80.0f;    // units per second
    float SpeedMax = 80.0f; // upper bound of Speed
    float SpeedMult = 1.0f; // growth of Speed per second

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const tw::Collision& collision) override;

    static void registerType(tw::TypeRegistry& registry);

private:
    WeaponSupport::WarnOnce warn_;
};
