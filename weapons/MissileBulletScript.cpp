/*
 * Answers a trigger entry with one fixed sequence: time scale, messages, hit mark, blast, optional
 * report, and last the removal of the projectile. Missing a blast template skips only the blast.
 */
#include "weapons/MissileBulletScript.h"
#include "weapons/HitMarker.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"
#include "weapons/WeaponSupport.h"

void MissileBulletScript::onTriggerEnter(tw::Collider& other) {
    // The pending test keeps a projectile that enters two volumes before its removal from
    // bursting, and being counted, twice.
    if (gameObject().destroyPending() || !other.gameObject().compareTag("Enemy"))
        return;
    tw::Scene& scene = engine().scene();
    engine().time().setTimeScale(1.0f);
    WeaponSupport::sendTo(scene, "SoundManager", "Play_Blast_Sound");
    WeaponSupport::sendTo(scene, "GameController", "OnBlastCamera");
    HitMarker::report(scene, HitMarker::Kind::Body);
    // Stored before the template is checked, so lastExplosion() is current even when no blast is
    // made.
    explosionPos = other.gameObject().transform().position();
    if (tw::GameObject* blast = DestroyBlast.get())
        scene.instantiate(*blast, explosionPos, transform().rotation());
    else
        tw::Log::warning("\"" + gameObject().name() + "\": no DestroyBlast template: the burst shows no blast");
    if (reportsDestroyed)
        WeaponSupport::sendTo(scene, "Broadcaster", "ObjectDestroyed");
    // Removal comes last because the steps above still read this object's name and rotation.
    scene.destroy(&gameObject());
}

void MissileBulletScript::registerType(tw::TypeRegistry& registry) {
    registry.add<MissileBulletScript>("MissileBulletScript")
        .field("DestroyBlast", &MissileBulletScript::DestroyBlast)
        .field("reportsDestroyed", &MissileBulletScript::reportsDestroyed);
}
