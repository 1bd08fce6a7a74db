/*
 * Subtracts hit points and reports the death: from 100 at 5 each, the 20th hit.
 */
#include "enemies/EnemyDamageManager.h"

#include "platform/scene/GameObject.h"

void EnemyDamageManager::start() {
    startHP = HP;
}

void EnemyDamageManager::ApplyDamage() {
    HP -= damage;
    if (HP <= 0 && !deathReported_) {
        deathReported_ = true;
        gameObject().sendMessage("InitailaizeDeath");
    }
}
