/*
 * Steers a missile by turning it toward its quarry each frame and setting its velocity along that
 * heading each physics step, with random jitter and growing speed. A collision with an object
 * tagged "Submarine" places the explosion, lowers the player's health, notifies other objects by
 * message and destroys the missile.
 */
#include "enemies/HeliMissileBulletHandler.h"

#include <glm/gtc/quaternion.hpp>

#include "core/Constants.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

// The quarry is found once, by object name, while the hit test goes by tag; the two are
// independent.
void HeliMissileBulletHandler::start() { Submarine = engine().scene().find("PlayerPlane"); }

void HeliMissileBulletHandler::update() {
    if (tw::GameObject* t = Submarine.get())
        transform().lookAt(t->transform().position());
}

void HeliMissileBulletHandler::fixedUpdate() {
    tw::Rigidbody* body = gameObject().getComponent<tw::Rigidbody>();
    if (!body)
        return;
    tw::Random& rng = tw::Random::global();
    glm::vec3 v = transform().forward() * Speed;
    // The jitter is drawn afresh each step and added to a velocity rebuilt from the heading, so it
    // shakes the path without accumulating. Each axis varies by up to its Noise component either
    // way.
    v += glm::vec3(rng.range(-Noise.x, Noise.x), rng.range(-Noise.y, Noise.y), rng.range(-Noise.z, Noise.z));
    body->setVelocity(v);
    // The limit is tested before the increase, so the last step may pass it slightly: with
    // SpeedMax 100, SpeedMult 50 and a 0.02 s step, 99.5 becomes 100.5 and then stays.
    if (Speed < SpeedMax)
        Speed += SpeedMult * engine().time().fixedDeltaTime();
}

void HeliMissileBulletHandler::onCollisionEnter(const tw::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->compareTag("Submarine"))
        return;
    tw::Scene& scene = engine().scene();
    glm::vec3 at = transform().position();
    // The first contact point, shifted along its normal, places the blast; a collision without
    // contacts falls back to the missile's own position.
    if (!collision.contacts.empty())
        at = collision.contacts[0].point + collision.contacts[0].normal * kExplosionOffset;
    if (tw::GameObject* tmpl = explosion.get())
        scene.destroy(scene.instantiate(*tmpl, at, glm::quat(1, 0, 0, 0)), kExplosionSeconds);
    Constants::playerHealth -= kDamage;
    if (tw::GameObject* hub = scene.find("Broadcaster"))
        hub->sendMessage("HeliBulletCollision");
    if (tw::GameObject* sound = scene.find("SoundManager"))
        sound->sendMessage("Play_Blast_Sound");
    scene.destroy(&gameObject());
}

void HeliMissileBulletHandler::registerType(tw::TypeRegistry& registry) {
    using H = HeliMissileBulletHandler;
    registry.add<H>("HeliMissileBulletHandler")
        .field("explosion", &H::explosion)
        .field("Speed", &H::Speed)
        .field("SpeedMax", &H::SpeedMax)
        .field("SpeedMult", &H::SpeedMult)
        .field("Noise", &H::Noise)
        .field("Damping", &H::Damping)
        .field("TargetLockDirection", &H::TargetLockDirection)
        .field("DistanceLock", &H::DistanceLock)
        .field("DurationLock", &H::DurationLock)
        .field("Seeker", &H::Seeker)
        .field("LifeTime", &H::LifeTime);
}
