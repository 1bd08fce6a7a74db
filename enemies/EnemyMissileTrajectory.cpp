/*
 * Flies a missile in two modes chosen anew each frame: pushed forward by physics while the target
 * is far or absent, steered by writing the transform directly once it is near. A trigger contact
 * with the player ends the flight by applying the damage and destroying the missile.
 */
#include "enemies/EnemyMissileTrajectory.h"

#include <glm/glm.hpp>

#include "core/Constants.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

void EnemyMissileTrajectory::start() {
    Target.reset(engine().scene().find("PlayerPlane"));
}

void EnemyMissileTrajectory::update() {
    tw::Transform& t = transform();
    tw::GameObject* target = Target.get();
    // A missing target short-circuits to false, so the missile cruises and the homing branch can
    // dereference target without a further test.
    homing_ = target && glm::distance(target->transform().position(), t.position()) < kHomingRange;
    if (homing_) {
        // One step serves as both the turn limit and the travel limit: a 0.02 s frame gives 0.2,
        // so at most 0.2 radians and 0.2 units.
        const float s = kHomingRate * engine().time().deltaTime();
        const glm::vec3 to = target->transform().position();
        t.setRotation(tw::lookRotation(tw::rotateTowards(t.forward(), to - t.position(), s)));
        t.setPosition(tw::moveTowards(t.position(), to, s));
        return;
    }
    if (tw::Rigidbody* body = gameObject().getComponent<tw::Rigidbody>()) {
        body->addForce(t.forward() * kPush);
    } else if (!warned_) {
        tw::Log::warning("EnemyMissileTrajectory on \"" + gameObject().name() + "\": no Rigidbody, the missile cannot cruise");
        warned_ = true;
    }
}

void EnemyMissileTrajectory::onTriggerEnter(tw::Collider& other) {
    tw::GameObject& struck = other.gameObject();
    // A missile already marked for destruction can still report contacts; without this test a
    // second player collider could take the health twice.
    if (gameObject().destroyPending() || !struck.compareTag("Player"))
        return;
    tw::Scene& scene = engine().scene();
    if (tw::GameObject* tmpl = explosion.get()) {
        if (tw::GameObject* blast = scene.instantiate(*tmpl, struck.transform().position(), glm::quat(1, 0, 0, 0)))
            scene.destroy(blast, kBlastSeconds);
    }
    if (tw::GameObject* sound = scene.find("SoundManager"))
        sound->sendMessage("Play_Blast_Sound");
    Constants::playerHealth -= kDamage;
    scene.destroy(&gameObject());
}

void EnemyMissileTrajectory::registerType(tw::TypeRegistry& registry) {
    registry.add<EnemyMissileTrajectory>("EnemyMissileTrajectory")
        .field("explosion", &EnemyMissileTrajectory::explosion)
        .field("Target", &EnemyMissileTrajectory::Target);
}
