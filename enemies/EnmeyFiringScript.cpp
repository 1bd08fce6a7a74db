/*
 * Launches missiles on a repeating timer while a flag, raised from outside, allows it. start
 * creates and starts the timer; update polls it, instantiates the template and then makes the new
 * missile and its launcher ignore each other's colliders.
 */
#include "enemies/EnmeyFiringScript.h"

#include "core/Timer.h"
#include "enemies/SoldierCommon.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

Timer* EnmeyFiringScript::CreateTimer(float delay_) {
    return SoldierCommon::createTimer(gameObject(), prefab_timer, delay_);
}

void EnmeyFiringScript::start() {
    // Overrides whatever value the scene stored, so firing has to be switched on after start has
    // run.
    StartFiring = false;
    EnemyFireTimer.reset(CreateTimer(kFireInterval));
    if (Timer* timer = EnemyFireTimer.get())
        timer->StartTimer();
}

void EnmeyFiringScript::update() {
    Timer* timer = EnemyFireTimer.get();
    // The order matters: Toggle is not polled while firing is off, so an interval that ran out
    // meanwhile is still there to be noticed when the flag goes up.
    if (!StartFiring || !timer || !timer->Toggle())
        return;
    tw::GameObject* tmpl = missile.get();
    if (!tmpl) {
        if (!warned_)
            tw::Log::warning("EnmeyFiringScript on \"" + gameObject().name() + "\": no missile template, nothing is launched");
        warned_ = true;
        return;
    }
    tw::GameObject* launched = engine().scene().instantiate(*tmpl, transform().position(), transform().rotation());
    EnemyMissile.reset(launched);
    // The pairing below dereferences the new missile, so a failed instantiate ends here. Each
    // missile collider is paired with each launcher collider: 2 on the missile and 3 on the
    // fighter make 6 ignored pairs.
    if (!launched)
        return;
    tw::Log::debug("EnmeyFiringScript on \"" + gameObject().name() + "\": missile away");
    // The fighter's whole airframe, not only a collider on the launcher's own object, lets its missile go.
    for (tw::Collider* own : gameObject().getComponentsInChildren<tw::Collider>())
        for (tw::Collider* m : launched->getComponentsInChildren<tw::Collider>())
            tw::Physics::ignoreCollision(*m, *own);
}

void EnmeyFiringScript::registerType(tw::TypeRegistry& registry) {
    using E = EnmeyFiringScript;
    registry.add<E>("EnmeyFiringScript")
        .field("prefab_timer", &E::prefab_timer)
        .field("missile", &E::missile)
        .field("StartFiring", &E::StartFiring)
        .field("EnemyFireTimer", &E::EnemyFireTimer)
        .field("EnemyMissile", &E::EnemyMissile);
}
