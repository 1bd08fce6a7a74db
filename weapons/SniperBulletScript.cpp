/*
 * Flies a sniper bullet to a given point and carries out the head shot when it strikes a soldier.
 * update() moves it toward endPoint, which is set from outside; onCollisionEnter() finds the
 * soldier's script by tag and starts the death, then impactEffects() shows the hit, starts slow
 * motion and removes the bullet. Contacts with other tags change nothing.
 */
#include "weapons/SniperBulletScript.h"
#include "weapons/HitMarker.h"

#include "enemies/BoatEnemyAIscript.h"
#include "enemies/NavmeshAgentScript.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"
#include "weapons/PoliceBoatSelection.h"
#include "wildlife/Way_Points.h"

void SniperBulletScript::update() {
    // A fixed angle per frame, not scaled by time, and turned even while the bullet has no end
    // point.
    if (tw::GameObject* model = BulletModel.get())
        model->transform().rotate(glm::vec3(0, 0, 1), kSpinDegreesPerFrame, tw::Space::Self);
    // A zero endPoint counts as not set, and the bullet stays where it is.
    if (tw::nearlyEqual(endPoint, glm::vec3(0.0f)))
        return;
    tw::Transform& t = transform();
    // The step is cut at the end point: with 3 units left and a step of 5 the bullet lands exactly
    // on it, then rests there.
    t.setPosition(tw::moveTowards(t.position(), endPoint, speed_ * engine().time().deltaTime()));
}

void SniperBulletScript::onCollisionEnter(const tw::Collision& collision) {
    // Gone with its first impact, even when that frame reports a second contact.
    if (gameObject().destroyPending() || !collision.collider)
        return;
    tw::GameObject& struck = collision.collider->gameObject();
    if (struck.compareTag("IslandEnemy")) {
        NavmeshAgentScript* soldier = struck.getComponentInParent<NavmeshAgentScript>();
        if (!soldier) {
            warn_(gameObject(), "struck an \"IslandEnemy\" without a NavmeshAgentScript: nothing happens");
            return;
        }
        // A soldier already dying is not killed again, but the bullet still has its effects and is
        // used up.
        if (!soldier->isDestroyed) {
            // Set before kill(), so the death that follows can already tell it is a head shot.
            soldier->isHeadShot = true;
            WeaponSupport::kill(*soldier);
        }
        impactEffects(collision);
    } else if (struck.compareTag("BoatEnemy")) {
        BoatEnemyAIscript* soldier = struck.getComponentInParent<BoatEnemyAIscript>();
        if (!soldier) {
            warn_(gameObject(), "struck a \"BoatEnemy\" without a BoatEnemyAIscript: nothing happens");
            return;
        }
        if (!soldier->isDestroyed) {
            // Both flags are set before the message goes out, so its receivers find them in place.
            // The first also stops a second bullet from repeating the death.
            soldier->isDestroyed = true;
            soldier->isHeadShot = true;
            tw::GameObject& object = soldier->gameObject();
            // The message is found by its name, so this spelling has to match the receiver's.
            object.sendMessage("InitailaizeDeath");
            if (Way_Points* follower = struck.getComponentInParent<Way_Points>())
                follower->setEnabled(true); // the boat sails on
            // Removes the soldier's object after a delay, not at once as with the bullet.
            engine().scene().destroy(&object, WeaponSupport::kRemovalSeconds);
        }
        impactEffects(collision);
    }
}

void SniperBulletScript::impactEffects(const tw::Collision& collision) {
    tw::Scene& scene = engine().scene();
    // The bullet of a head shot: its arrival is the head shot the player sees.
    HitMarker::report(scene, HitMarker::Kind::Head);
    // Without a contact point the bullet's own position stands in for it.
    const glm::vec3 at = collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
    if (!WeaponSupport::placeEffect(scene, BloodSplat, at, glm::quat(1, 0, 0, 0), WeaponSupport::kBloodSeconds))
        warn_(gameObject(), "no BloodSplat template: the impact shows no blood");
    // Starts the wait that later restores normal speed; the slowdown itself begins with the call
    // after it.
    if (PoliceBoatSelection* car = WeaponSupport::policeCar(scene))
        car->BackToSniperView();
    WeaponSupport::startSlowMotion(scene);
    scene.destroy(&gameObject());
}

void SniperBulletScript::registerType(tw::TypeRegistry& registry) {
    using S = SniperBulletScript;
    registry.add<S>("SniperBulletScript")
        .field("endPoint", &S::endPoint)
        .field("BulletModel", &S::BulletModel)
        .field("BloodSplat", &S::BloodSplat);
}
