/*
 * Takes a missile from rail to flight: start() prepares the smoke and a timer of its own,
 * StartIgnition() detaches the missile and starts that timer, and update() polls it until the
 * delay is over. start() has to run before StartIgnition(), because the timer and the particle
 * reference are still empty until then.
 */
#include "weapons/LauncherMissile.h"

#include "core/Timer.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"

void LauncherMissile::start() {
    tw::GameObject* smoke = Smoke.get();
    // A missing Smoke and a Smoke without particles both end as an empty reference, which later
    // steps test before use.
    smokeParticles.reset(smoke ? smoke->getComponent<tw::ParticleSystem>() : nullptr);
    if (tw::ParticleSystem* particles = smokeParticles.get())
        particles->startSpeed = 0.0f;
    else
        warn_(gameObject(), "no Smoke with a ParticleSystem: the ignition shows no smoke");
    if (smoke)
        smoke->setActive(false);

    tw::Scene& scene = engine().scene();
    tw::GameObject* timerObject = scene.find("Timer");
    tw::GameObject* copy = timerObject ? scene.instantiate(*timerObject, glm::vec3(0.0f), glm::quat(1, 0, 0, 0)) : nullptr;
    // Without the copy this stays empty, and update() then returns at its first test in every
    // frame.
    ignitionTimer.reset(copy ? copy->getComponent<Timer>() : nullptr);
    if (Timer* timer = ignitionTimer.get())
        timer->SetTimeDuration(timerDuration);
    else
        warn_(gameObject(), "no scene object \"Timer\" with a Timer: the missile never ignites");
}

void LauncherMissile::StartIgnition() {
    // A second call would otherwise start the delay again.
    if (isMissileLaunched)
        return;
    transform().setParent(nullptr, true);
    isMissileLaunched = true;
    if (tw::GameObject* smoke = Smoke.get())
        smoke->setActive(true);
    // The particle speed below is set with or without a timer, so the smoke shows even when no
    // ignition can follow.
    if (Timer* timer = ignitionTimer.get())
        timer->StartTimer();
    if (tw::ParticleSystem* particles = smokeParticles.get())
        particles->startSpeed = kIgnitionSmokeSpeed;
}

void LauncherMissile::update() {
    Timer* timer = ignitionTimer.get();
    if (!timer || !timer->Toggle())
        return;
    isMissileLaunched = true;
    // The timer is stopped at its first toggle because update() tests no flag of its own that
    // would keep the flight step from running again.
    timer->Stop();
    if (tw::ParticleSystem* particles = smokeParticles.get())
        particles->startSpeed = kFlightSmokeSpeed;
    gameObject().sendMessage("SetMoveEnable", true);
}

void LauncherMissile::registerType(tw::TypeRegistry& registry) {
    using L = LauncherMissile;
    registry.add<L>("LauncherMissile")
        .field("Smoke", &L::Smoke)
        .field("timerDuration", &L::timerDuration)
        .message("StartIgnition", &L::StartIgnition);
}
