/*
 * Drives a bullet straight along its forward and hands damage to the enemies it strikes. start()
 * books its removal, fixedUpdate() sets its velocity in each physics step, and onCollisionEnter()
 * acts on the tag of the struck object. Since an enemy does not stop the bullet, a later contact
 * can do damage again.
 */
#include "weapons/MoverBullet.h"
#include "weapons/HitMarker.h"

#include "enemies/DamageManagerHeli.h"
#include "enemies/EnemyDamageManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"

void MoverBullet::start() { engine().scene().destroy(&gameObject(), float(Lifetime)); }

void MoverBullet::fixedUpdate() {
    tw::Rigidbody* body = gameObject().getComponent<tw::Rigidbody>();
    if (!body)
        return;
    // Sets the whole velocity, so what gravity or a bounce added since the last step is replaced
    // and the path follows the rotation alone.
    body->setVelocity(transform().forward() * Speed);
    if (Speed < SpeedMax)
        Speed += SpeedMult * engine().time().deltaTime();
}

void MoverBullet::onCollisionEnter(const tw::Collision& collision) {
    // Once water or island has marked the bullet for removal, further contacts do no damage.
    if (gameObject().destroyPending() || !collision.collider)
        return;
    tw::GameObject& struck = collision.collider->gameObject();
    // Each test on its own, in this order.
    if (struck.compareTag("EnemyHeli")) {
        if (DamageManagerHeli* heli = struck.getComponentInParent<DamageManagerHeli>()) {
            heli->ApplyDamage();
            HitMarker::report(engine().scene(), HitMarker::Kind::Body);
        } else
            warn_(gameObject(), "struck an \"EnemyHeli\" without a DamageManagerHeli: no damage");
    }
    // The three tags lead to the same call, so the struck part makes no difference here. Unlike
    // the helicopter branch, this one reports no hit marker itself.
    if (struck.compareTag("IslandEnemyHead") || struck.compareTag("IslandEnemyBody") ||
        struck.compareTag("IslandEnemy")) {
        if (EnemyDamageManager* soldier = struck.getComponentInParent<EnemyDamageManager>())
            soldier->ApplyDamage();
        else
            warn_(gameObject(), "struck an island soldier without an EnemyDamageManager: no damage");
    }
    if (struck.compareTag("water") || struck.compareTag("island"))
        engine().scene().destroy(&gameObject());
}

void MoverBullet::registerType(tw::TypeRegistry& registry) {
    using M = MoverBullet;
    registry.add<M>("MoverBullet")
        .field("Lifetime", &M::Lifetime)
        .field("Speed", &M::Speed)
        .field("SpeedMax", &M::SpeedMax)
        .field("SpeedMult", &M::SpeedMult);
}
