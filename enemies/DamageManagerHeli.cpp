#include "enemies/DamageManagerHeli.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/sprites/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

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
    // The flight behaviour is reached by its registered name, so this works with or without it.
    if (auto* flight = dynamic_cast<tw::Behaviour*>(gameObject().getComponent("HeliAIScriptPoliceChase")))
        flight->setEnabled(false);
    if (tw::CharacterController* controller = gameObject().getComponent<tw::CharacterController>())
        controller->setEnabled(false);

    tw::Rigidbody* body = gameObject().getComponent<tw::Rigidbody>();
    if (!body)
        body = gameObject().addComponent<tw::Rigidbody>();
    body->mass = kFallingMass;
    body->isKinematic = false;

    scene.destroy(blast, kExplosionSeconds);
}

void DamageManagerHeli::registerType(tw::TypeRegistry& registry) {
    using D = DamageManagerHeli;
    registry.add<D>("DamageManagerHeli")
        .field("Effect", &D::Effect)
        .field("HP", &D::HP)
        .field("OnFireParticle", &D::OnFireParticle)
        .message("ApplyDamage", &D::ApplyDamage)
        .message("Dead", &D::Dead);
}
