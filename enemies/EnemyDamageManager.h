#pragma once
#include "platform/scene/Component.h"

/// Hit points of a soldier struck by the straight machine-gun bullet (MoverBullet): each hit takes 5, and
/// the hit that brings them to 0 or below sends "InitailaizeDeath" to the soldier. The death is reported
/// once: hits after that lower `HP` further and report nothing, so a dead soldier is never counted twice.
class EnemyDamageManager : public tw::Behaviour {
public:
    int HP = 100; // hit points left

    void start() override;
    /// One bullet hit. Called directly by the bullet (also reachable as the message "ApplyDamage").
    void ApplyDamage();

private:
    int damage = 5;    // hit points one bullet takes
    int startHP = 100; // HP at start
    bool deathReported_ = false;
};
