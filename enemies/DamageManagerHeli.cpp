/*
 * Carries a helicopter from its first hit to its removal. Hits lower HP until Dead swaps scripted
 * flight for physics: the flight behaviour and character controller go off and a heavy rigid body
 * takes over. The fall then ends in a collision, where the tag of the other object picks between
 * sinking and immediate removal. Explosions are separate scene objects with their own delayed
 * removal, so they outlast a helicopter that is destroyed at once.
 */
#include "enemies/DamageManagerHeli.h"

#include <glm/gtc/quaternion.hpp>

#include "enemies/HeliAIScriptPoliceChase.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/sprites/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

// Taken before hits count HP down, so startingHP can still give the full value later.
void DamageManagerHeli::start() { startHP = HP; }

void DamageManagerHeli::ApplyDamage() {
    if (HP <= 0)
        return;
    HP -= damage;
    if (HP <= 0)
        Dead();
}

void DamageManagerHeli::Dead() {
    tw::GameObject* effectTemplate = Effect.get();
    if (!effectTemplate) {
        tw::Log::warning("\"" + gameObject().name() + "\": no Effect template: the helicopter does not go down");
        return;
    }
    tw::Scene& scene = engine().scene();
    tw::GameObject* blast = scene.instantiate(*effectTemplate, transform().position(), glm::quat(1, 0, 0, 0));

    if (tw::GameObject* hub = scene.find("Broadcaster"))
        hub->sendMessage("EnemyHeliDestroyed");
    else
        tw::Log::debug("no \"Broadcaster\" in the scene for \"EnemyHeliDestroyed\"");

    if (tw::GameObject* fire = OnFireParticle.get())
        fire->setActive(true);
    if (tw::SpriteRenderer* marker = gameObject().getComponentInChildren<tw::SpriteRenderer>())
        marker->gameObject().setActive(false);
    // Flight and controller go off before the body is released, so neither keeps moving the
    // helicopter against the fall.
    if (HeliAIScriptPoliceChase* flight = gameObject().getComponent<HeliAIScriptPoliceChase>())
        flight->setEnabled(false);
    if (tw::CharacterController* controller = gameObject().getComponent<tw::CharacterController>())
        controller->setEnabled(false);

    tw::Rigidbody* body = gameObject().getComponent<tw::Rigidbody>();
    // An existing body is reused; one is added only when the object has none.
    if (!body)
        body = gameObject().addComponent<tw::Rigidbody>();
    body->mass = kFallingMass;
    // A kinematic body ignores gravity, so one set up that way in the scene would hang in the air.
    body->isKinematic = false;

    scene.destroy(blast, kExplosionSeconds);
}

// Without a template this does nothing, and the sinking or removal that follows still goes ahead.
void DamageManagerHeli::placeEffect() {
    if (tw::GameObject* effectTemplate = Effect.get()) {
        tw::Scene& scene = engine().scene();
        tw::GameObject* blast = scene.instantiate(*effectTemplate, transform().position(), glm::quat(1, 0, 0, 0));
        scene.destroy(blast, kExplosionSeconds);
    }
}

void DamageManagerHeli::onCollisionEnter(const tw::Collision& collision) {
    // One physics step can report several contacts; once removal is pending, the rest must not add
    // further explosions.
    if (!collision.collider || gameObject().destroyPending())
        return;
    const tw::GameObject& other = collision.collider->gameObject();
    if (other.compareTag("water")) {
        if (sinking_)
            return;
        // Set before the routine starts, so a second water contact can't start another. An island
        // contact still removes a sinking helicopter at once.
        sinking_ = true;
        placeEffect();
        startRoutine(SinkHeli());
    } else if (other.compareTag("island")) {
        placeEffect();
        engine().scene().destroy(&gameObject());
    }
}

tw::Routine DamageManagerHeli::SinkHeli() {
    co_await tw::wait(kSinkDelaySeconds);
    if (tw::BoxCollider* box = gameObject().getComponentInChildren<tw::BoxCollider>())
        box->setEnabled(false);
    if (tw::Rigidbody* body = gameObject().getComponent<tw::Rigidbody>())
        body->mass = kSinkingMass;
    // The delay counts from here, so removal comes 0.5 + 5 = 5.5 s after the splash.
    engine().scene().destroy(&gameObject(), kSinkRemoveSeconds);
}

void DamageManagerHeli::registerType(tw::TypeRegistry& registry) {
    using D = DamageManagerHeli;
    registry.add<D>("DamageManagerHeli")
        .field("HitSound", &D::HitSound)
        .field("Effect", &D::Effect)
        .field("HP", &D::HP)
        .field("OnFireParticle", &D::OnFireParticle)
        .message("ApplyDamage", &D::ApplyDamage)
        .message("Dead", &D::Dead)
        .routine("SinkHeli", &D::SinkHeli);
}
