/*
 * Runs the helicopter's missile launches. start makes and starts the timer, and update polls it
 * while firing is on and calls FireOneShot, which is also reachable as a message and then launches
 * without asking the timer.
 */
#include "enemies/HeliMissileLaunchScript.h"

#include "core/Timer.h"
#include "enemies/SoldierCommon.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

Timer* HeliMissileLaunchScript::CreateTimer(float delay_) {
    return SoldierCommon::createTimer(gameObject(), prefab_timer, delay_);
}

void HeliMissileLaunchScript::start() {
    SniperFireTimer.reset(CreateTimer(kFireInterval));
    if (Timer* t = SniperFireTimer.get())
        t->StartTimer();
    // Clears a value set through the registered field before start, so launching waits until the
    // flag is set again afterwards.
    isfireActive = false;
}

void HeliMissileLaunchScript::update() {
    Timer* t = SniperFireTimer.get();
    // Toggle is asked last, so the timer is not polled while firing is off.
    if (isfireActive && t && t->Toggle())
        FireOneShot();
}

void HeliMissileLaunchScript::FireOneShot() {
    tw::GameObject* tmpl = missile.get();
    tw::GameObject* spawn = SpawnPosition.get();
    if (!tmpl || !spawn) {
        // One flag covers both causes: when template and launch point are both absent, only the
        // template is named, once.
        if (!warned_)
            tw::Log::warning("\"" + gameObject().name() + "\": no " + (tmpl ? "SpawnPosition" : "missile template") +
                             "; the helicopter launches nothing");
        warned_ = true;
        return;
    }
    engine().scene().instantiate(*tmpl, spawn->transform().position(), transform().rotation());
}

void HeliMissileLaunchScript::registerType(tw::TypeRegistry& registry) {
    using H = HeliMissileLaunchScript;
    registry.add<H>("HeliMissileLaunchScript")
        .field("prefab_timer", &H::prefab_timer)
        .field("SpawnPosition", &H::SpawnPosition)
        .field("missile", &H::missile)
        .field("isfireActive", &H::isfireActive)
        .message("FireOneShot", &H::FireOneShot);
}
