/*
 * Runs the boat soldier as a two-state loop, idle or firing, switched by the distance to Target.
 * Each update first acts on the state left by the previous frame and only then measures the range,
 * so a change takes effect one frame later. Death sets isDestroyed, which ends shooting, turning
 * and the idle and fire clips.
 */
#include "enemies/BoatEnemyAIscript.h"

#include <glm/glm.hpp>

#include "core/Timer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"

Timer* BoatEnemyAIscript::CreateTimer(float delay_) {
    return SoldierCommon::createTimer(gameObject(), prefab_timer, delay_);
}

void BoatEnemyAIscript::start() {
    // The timer may be null, so both the start here and the shot in update check it.
    SoldierFireTimer.reset(CreateTimer(SoldierCommon::kFireInterval));
    if (SoldierFireTimer)
        SoldierFireTimer->StartTimer();
}

void BoatEnemyAIscript::update() {
    if (isDestroyed)
        SoldierCommon::stopMuzzle(EnemySoldierMuzzle);

    // A dead soldier fires no more, in the two seconds before the weapon removes it as well.
    if (BoatEnemyStartFiring && !isDestroyed && !Constants::isGameOver && !Constants::isGamePaused &&
        SoldierFireTimer && SoldierFireTimer->Toggle()) {
        if (!SoldierCommon::playMuzzle(EnemySoldierMuzzle))
            warn_(gameObject(), "no particle system on EnemySoldierMuzzle: its shots show no flash");
        SoldierCommon::shootPlayer(gameObject());
    }

    tw::GameObject* target = Target.get();
    if (!isDestroyed) {
        if (BoatEnemyStartFiring) {
            if (target)
                transform().lookAt(target->transform().position());
            SoldierCommon::crossFade(gameObject(), anim.Fire);
        } else {
            SoldierCommon::crossFade(gameObject(), anim.IDLE);
        }
    }

    if (!target) {
        warn_(gameObject(), "no Target; the boat soldier cannot tell whether the player is in range");
        return;
    }
    if (glm::distance(target->transform().position(), transform().position()) < SoldierCommon::kRange) {
        BoatEnemyStartFiring = true;
    } else {
        BoatEnemyStartFiring = false;
        SoldierCommon::stopMuzzle(EnemySoldierMuzzle);
    }
}

void BoatEnemyAIscript::InitailaizeDeath() {
    if (deathReported_)
        return;
    // Set before reporting, so a further call made during the report returns early.
    deathReported_ = true;
    SoldierCommon::reportDeath(gameObject(), isHeadShot);
    SoldierCommon::stopMuzzle(EnemySoldierMuzzle);
    if (tw::Camera* cam = EnemySoldierCamera.get())
        cam->setEnabled(true);
    else
        warn_(gameObject(), "no EnemySoldierCamera to switch on at its death");
    // From here on update plays no idle or fire clip, which would otherwise replace the death clip
    // started next.
    isDestroyed = true;
    SoldierCommon::crossFade(gameObject(), anim.DeathAnimation);
}

void BoatEnemyAIscript::startFire() {
    SoldierCommon::playMuzzle(EnemySoldierMuzzle);
}

void BoatEnemyAIscript::stopFire() {
    SoldierCommon::stopMuzzle(EnemySoldierMuzzle);
}
