/*
 * Flies and fires a helicopter as a small state machine with three states: approach, fly on and
 * hover. HeliInrange selects between the first and the other two, and isHeliMoving, flipped by the
 * movement timer, between those. The range is measured at the end of update, after moving, so a
 * change of range takes effect on the next frame. The gun timer is stopped in both flying states.
 */
#include "enemies/HeliAIScriptPoliceChase.h"

#include <glm/geometric.hpp>

#include "core/Timer.h"
#include "enemies/SoldierCommon.h"
#include "platform/core/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

Timer* HeliAIScriptPoliceChase::CreateTimer(float delay_) {
    return SoldierCommon::createTimer(gameObject(), prefab_timer, delay_);
}

void HeliAIScriptPoliceChase::start() {
    character.reset(gameObject().getComponent<tw::CharacterController>());
    MovementTimer.reset(CreateTimer(kPhaseSeconds));
    if (MovementTimer)
        MovementTimer->StartTimer();
    // Created but not started: hovering starts the gun timer, so no shot interval builds up during
    // the approach.
    heliFireTimer.reset(CreateTimer(kGunInterval));
}

void HeliAIScriptPoliceChase::update() {
    // Polled before the state is chosen, so a flip changes the behaviour in the same frame.
    if (MovementTimer && MovementTimer->Toggle())
        isHeliMoving = !isHeliMoving;

    tw::GameObject* target = Target.get();
    if (!target && !warnedNoTarget_) {
        warnedNoTarget_ = true;
        tw::Log::warning("\"" + gameObject().name() + "\": HeliAIScriptPoliceChase has no Target; it hovers where it is");
    }

    if (!HeliInrange) {
        if (heliFireTimer)
            heliFireTimer->Stop();
        if (target) {
            faceTarget(*target);
            fly(kApproachSpeed);
        }
    } else if (isHeliMoving) {
        SoldierCommon::stopMuzzle(EnemySoldierMuzzle);
        if (heliFireTimer)
            heliFireTimer->Stop();
        // No faceTarget call here, so the helicopter keeps the heading it had when the phase began
        // and can fly past its target.
        fly(kFlyOnSpeed);
    } else {
        hover(target);
    }

    // Without a target the range is not measured and HeliInrange keeps its last value.
    if (target)
        checkRange(*target);
}

void HeliAIScriptPoliceChase::faceTarget(const tw::GameObject& target) {
    glm::vec3 at = target.transform().position();
    // Taking the helicopter's own height levels the line of sight, so it turns without pitching up
    // or down.
    at.y = transform().position().y;
    // Straight above or below the target the levelled points coincide and leave no direction to
    // look in, so the present heading is kept.
    if (glm::distance(at, transform().position()) > 1e-4f)
        transform().lookAt(at);
}

void HeliAIScriptPoliceChase::fly(float speed) {
    tw::CharacterController* c = character.get();
    if (!c) {
        // Without a controller it still flies, through everything.
        transform().setPosition(transform().position() + transform().forward() * engine().time().deltaTime() * speed);
        return;
    }
    // hover switches the controller off, so it has to be enabled again before the move. At 150
    // units per second a 0.02 s frame moves 3 units.
    c->setEnabled(true);
    c->move(transform().forward() * engine().time().deltaTime() * speed);
}

void HeliAIScriptPoliceChase::hover(const tw::GameObject* target) {
    if (tw::CharacterController* c = character.get())
        c->setEnabled(false);
    // Called on every hovering frame, as checkRange does with the movement timer, so both
    // intervals rely on StartTimer leaving a running timer alone.
    if (heliFireTimer)
        heliFireTimer->StartTimer();
    if (target)
        faceTarget(*target);
    if (heliFireTimer && heliFireTimer->Toggle()) {
        SoldierCommon::playMuzzle(EnemySoldierMuzzle);
        // The helicopter's hits count with the soldiers' (the same event); the gun ignores pause and game
        // over, which halt the game anyway.
        SoldierCommon::shootPlayer(gameObject());
    }
}

void HeliAIScriptPoliceChase::checkRange(const tw::GameObject& target) {
    const float distance = glm::distance(target.transform().position(), transform().position());
    // Strict comparison: at exactly 500 units the target is out of range. Stopping the timer there
    // is what lets the phase start afresh on the next entry.
    if (distance < kRange) {
        if (MovementTimer)
            MovementTimer->StartTimer();
        HeliInrange = true;
    } else {
        if (MovementTimer)
            MovementTimer->Stop();
        HeliInrange = false;
    }
}

void HeliAIScriptPoliceChase::registerType(tw::TypeRegistry& registry) {
    using H = HeliAIScriptPoliceChase;
    registry.add<H>("HeliAIScriptPoliceChase")
        .field("Target", &H::Target)
        .field("character", &H::character)
        .field("MovementTimer", &H::MovementTimer)
        .field("heliFireTimer", &H::heliFireTimer)
        .field("prefab_timer", &H::prefab_timer)
        .field("isHeliMoving", &H::isHeliMoving)
        .field("HeliInrange", &H::HeliInrange)
        .field("heliBulletPrefeb", &H::heliBulletPrefeb)
        .field("helispawn", &H::helispawn)
        .field("EnemySoldierMuzzle", &H::EnemySoldierMuzzle);
}
