/*
 * Drives one island soldier in two modes, patrol and engagement, told apart by isFiringStart. Each
 * frame update() fires first, then moves and animates, then lets the phase timers flip walking or
 * running and draw a new heading, and measures the range last. The mode chosen by that last step
 * is therefore acted on in the next frame. InitailaizeDeath() arrives as a message and sets
 * isDestroyed, which shuts off firing, movement and phase changes.
 */
#include "enemies/NavmeshAgentScript.h"

#include "core/Timer.h"
#include "platform/core/Random.h"
#include "platform/physics/CharacterController.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

Timer* NavmeshAgentScript::CreateTimer(float delay_) {
    return SoldierCommon::createTimer(gameObject(), prefab_timer, delay_);
}

// All three timers come from the same template and are null when it is missing or has no Timer, so
// every use is guarded: such a soldier still stands or faces the player, but never changes phase
// or fires.
void NavmeshAgentScript::start() {
    // Whole seconds, upper bounds excluded: walking phases of 3..9 s, running phases of 3..4 s.
    MovementTimer.reset(CreateTimer(float(tw::Random::global().range(3, 10))));
    if (MovementTimer)
        MovementTimer->StartTimer();
    RunningTimer.reset(CreateTimer(float(tw::Random::global().range(3, 5))));
    if (RunningTimer)
        RunningTimer->StartTimer();
    SoldierFireTimer.reset(CreateTimer(SoldierCommon::kFireInterval));
    if (SoldierFireTimer)
        SoldierFireTimer->StartTimer();
    isDestroyed = false;
    isFiringStart = false;
    character.reset(gameObject().getComponent<tw::CharacterController>());
}

void NavmeshAgentScript::update() {
    fireTick();
    // Skipping moveAndAnimate() also protects the death clip: no walking, idle or firing clip is
    // cross-faded over it.
    if (isDestroyed || StopForHeadShot)
        SoldierCommon::stopMuzzle(EnemySoldierMuzzle);
    else
        moveAndAnimate();

    // The timers are asked first: asking is what re-anchors them.
    if (MovementTimer && MovementTimer->Toggle() && !isDestroyed) {
        ismoving = !ismoving;
        takeRandomHeading();
    }
    if (RunningTimer && RunningTimer->Toggle() && !isDestroyed) {
        isrunning = !isrunning;
        takeRandomHeading();
    }
    // While this holds, isFiringStart and the phase timers keep the state the last range check
    // gave them.
    if (isHeadShotBulletHit)
        return;
    checkRange();
}

void NavmeshAgentScript::fireTick() {
    // A dead soldier fires no more, in the two seconds before the weapon removes it as well.
    if (StopForHeadShot || !isFiringStart || isDestroyed || Constants::isGameOver || Constants::isGamePaused)
        return;
    // The timer is asked after the other conditions, so patrol, pause and game over do not
    // re-anchor it.
    if (!SoldierFireTimer || !SoldierFireTimer->Toggle())
        return;
    if (!SoldierCommon::playMuzzle(EnemySoldierMuzzle))
        warn_(gameObject(), "no particle system on EnemySoldierMuzzle: its shots show no flash");
    SoldierCommon::shootPlayer(gameObject());
}

void NavmeshAgentScript::moveAndAnimate() {
    // simpleMove takes a velocity in units per second and scales it by the frame time itself, so the
    // frame time is applied twice: the ground speed is 300 (running 600) x frame time units per second.
    float dt = engine().time().deltaTime();
    // With a frame time of 0.02 s, a factor of 300 gives 300 x 0.02 = 6 units per second and a
    // factor of 600 gives 12.
    auto move = [&](float factor) {
        if (tw::CharacterController* c = character.get())
            c->simpleMove(transform().forward() * dt * factor);
        else
            warn_(gameObject(), "no character controller; the soldier does not move");
    };
    if (!isFiringStart) {
        if (ismoving) {
            move(finalSpeed);
            SoldierCommon::crossFade(gameObject(), anim.Walking);
        } else {
            SoldierCommon::crossFade(gameObject(), anim.IDLE);
        }
        return;
    }
    if (isrunning) {
        move(kRunSpeed);
        SoldierCommon::stopMuzzle(EnemySoldierMuzzle);
        SoldierCommon::crossFade(gameObject(), anim.RUN);
    } else {
        // Aiming again in every standing frame replaces the random heading taken when the run
        // ended.
        if (tw::GameObject* target = Target.get())
            transform().lookAt(target->transform().position());
        else
            warn_(gameObject(), "no Target to face");
        SoldierCommon::crossFade(gameObject(), anim.Fire);
    }
}

void NavmeshAgentScript::takeRandomHeading() {
    tw::GameObject* centre = LookPosition.get();
    if (!centre) {
        warn_(gameObject(), "no LookPosition; the soldier keeps its heading");
        return;
    }
    glm::vec3 c = centre->transform().position();
    // Upper bounds are excluded, so a is -200..199 and b is -50..49. With the centre at (100, 5,
    // 40), a = -200 and b = 49 turn the soldier towards (-100, 5, 89).
    int a = tw::Random::global().range(-200, 200);
    int b = tw::Random::global().range(-50, 50);
    transform().lookAt(glm::vec3(c.x + float(a), c.y, c.z + float(b)));
}

void NavmeshAgentScript::checkRange() {
    tw::GameObject* target = Target.get();
    // This return comes before the alarm is read, so without a Target even HitAPlayer does not
    // engage the soldier; the mode stays as it was.
    if (!target) {
        warn_(gameObject(), "no Target; the soldier cannot tell whether the player is in range");
        return;
    }
    float distance = glm::distance(target->transform().position(), transform().position());
    if (distance < SoldierCommon::kRange || HitAPlayer) {
        isFiringStart = true;
        if (MovementTimer)
            MovementTimer->Stop();
        if (RunningTimer)
            RunningTimer->StartTimer();
    } else {
        isFiringStart = false;
        if (MovementTimer)
            MovementTimer->StartTimer();
        if (RunningTimer)
            RunningTimer->Stop();
    }
}

void NavmeshAgentScript::InitailaizeDeath() {
    if (deathReported_)
        return;
    // Set before the reports go out, so a repeated request returns at once even if it comes while
    // they are handled. isHeadShot must be set before the message, because it selects the reports.
    deathReported_ = true;
    SoldierCommon::reportDeath(gameObject(), isHeadShot);
    if (tw::Camera* cam = EnemySoldierCamera.get())
        cam->setEnabled(true);
    else
        warn_(gameObject(), "no EnemySoldierCamera to switch on at its death");
    isDestroyed = true;
    SoldierCommon::crossFade(gameObject(), anim.DeathAnimation);
}
