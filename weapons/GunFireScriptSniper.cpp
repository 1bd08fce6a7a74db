/*
 * Fires the sniper rifle: a request passes a timer gate, a ray is cast through the screen centre,
 * and the tag of the struck collider picks what follows. Fire refreshes the list of island
 * soldiers and calls FireOneShot, which stores the ray's result in `hit`; the shot handlers and
 * their helpers read the struck point from there. Body shots take health at once, while head shots
 * only halt the target and launch a visible bullet. The scope overlay is hidden at such hits and
 * shown again by BackToSniperView.
 */
#include "weapons/GunFireScriptSniper.h"
#include "weapons/HitMarker.h"

#include "core/Constants.h"
#include "core/Timer.h"
#include "enemies/BoatEnemyAIscript.h"
#include "enemies/NavmeshAgentScript.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/anim/Animation.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"
#include "weapons/PoliceBoatSelection.h"
#include "weapons/SniperBulletScript.h"
#include "wildlife/Way_Points.h"

void GunFireScriptSniper::start() {
    // The gate in Fire depends on this timer; without one, Fire still plays its clip but lets no
    // shot through.
    SniperFireTimer.reset(WeaponSupport::createTimer(engine().scene(), prefab_timer, kFireInterval));
    if (SniperFireTimer)
        SniperFireTimer->StartTimer();
    else
        warn_(gameObject(), "no timer template (prefab_timer) with a Timer: the rifle never fires");
}

void GunFireScriptSniper::Fire() {
    // Rebuilt on every request, ahead of the timer gate, for islandBodyShot to alert. A
    // FireOneShot message sent on its own works with the list left by the last Fire, which is
    // empty if there was none.
    enemiesList.clear();
    for (tw::GameObject* enemy : engine().scene().findWithTag("IslandEnemy"))
        enemiesList.emplace_back(enemy);
    // Outside the gate, so a request that comes too early plays the clip too.
    crossFade(Anim.Shoot);
    if (SniperFireTimer && SniperFireTimer->Toggle()) {
        FireOneShot();
        // Runs after every shot let through, even one that struck nothing.
        startRoutine(ReloadGun());
    }
}

void GunFireScriptSniper::FireOneShot() {
    tw::Scene& scene = engine().scene();
    // Sent before the camera check and the ray, so a shot that strikes nothing is still heard.
    WeaponSupport::sendTo(scene, "SoundManager", "Sniper_Gun_Firing");

    tw::Camera* camera = tw::Camera::main(engine());
    if (!camera) {
        warn_(gameObject(), "no main camera to aim through: shots strike nothing");
        return;
    }
    // Overwrites the last result, and a miss leaves it empty. The handlers use `hit` without
    // testing it, so they may be called only after the check below.
    hit = tw::Physics::raycast(WeaponSupport::screenCentreRay(*camera), tw::Physics::kInfinity,
                               tw::Physics::kAllLayers);
    if (!hit)
        return;
    tw::GameObject& struck = hit->gameObject();

    // A collider carries one tag, so at most one of the enemy rows applies.
    if (struck.compareTag("IslandEnemyHead") || struck.compareTag("BoatEnemyHead"))
        headShot(struck);
    else if (struck.compareTag("IslandEnemyBody"))
        islandBodyShot(struck);
    else if (struck.compareTag("BoatEnemyBody"))
        boatBodyShot(struck);

    // Separate from the enemy chain above: a struck head or body also gets the two decals, and
    // only a drum goes without.
    if (struck.compareTag("drum"))
        drumShot(struck);
    else
        placeHoles();
}

// Deals no damage itself: it halts the target so that the bullet still finds it at the struck
// point. A head without the expected script on itself or a parent ends the method before the scope
// is hidden or a bullet launched.
void GunFireScriptSniper::headShot(tw::GameObject& struck) {
    if (struck.compareTag("IslandEnemyHead")) {
        NavmeshAgentScript* soldier = struck.getComponentInParent<NavmeshAgentScript>();
        if (!soldier) {
            warn_(gameObject(), "struck an \"IslandEnemyHead\" without a NavmeshAgentScript: no head shot");
            return;
        }
        // Frozen where it stands until the bullet arrives: no walking, running, firing or range check.
        soldier->isHeadShotBulletHit = true;
        // Both the flags and the timers are stopped; a missing timer is skipped and its flag
        // cleared all the same.
        soldier->ismoving = false;
        if (Timer* t = soldier->MovementTimer.get())
            t->Stop();
        soldier->isrunning = false;
        if (Timer* t = soldier->RunningTimer.get())
            t->Stop();
        soldier->StopForHeadShot = true;
    } else {
        Way_Points* follower = struck.getComponentInParent<Way_Points>();
        if (!follower) {
            warn_(gameObject(), "struck a \"BoatEnemyHead\" without a Way_Points follower: no head shot");
            return;
        }
        follower->setEnabled(false); // the boat halts until the bullet strikes
    }
    hideScopeIfZoomed();
    launchBullet();
}

void GunFireScriptSniper::launchBullet() {
    tw::GameObject* bulletTemplate = BulletPrefab.get();
    tw::GameObject* spawner = SniperGunSpawner.get();
    if (!bulletTemplate || !spawner) {
        warn_(gameObject(), "no BulletPrefab or SniperGunSpawner: head shots launch no bullet");
        return;
    }
    // Starts with the identity rotation (w = 1) at the spawner, and is then turned towards the
    // struck point. The flight itself is left to the bullet's script, which gets the same point as
    // its end.
    tw::GameObject* bullet =
        engine().scene().instantiate(*bulletTemplate, spawner->transform().position(), glm::quat(1, 0, 0, 0));
    bullet->transform().lookAt(hit->point);
    if (SniperBulletScript* script = bullet->getComponent<SniperBulletScript>())
        script->endPoint = hit->point;
    else
        warn_(gameObject(), "the BulletPrefab has no SniperBulletScript: the bullet does not fly");
}

// The struck soldier is looked up before anything else, so a body without the script alerts nobody
// and shows no effects.
void GunFireScriptSniper::islandBodyShot(tw::GameObject& struck) {
    NavmeshAgentScript* soldier = struck.getComponentInParent<NavmeshAgentScript>();
    if (!soldier) {
        warn_(gameObject(), "struck an \"IslandEnemyBody\" without a NavmeshAgentScript: no hit");
        return;
    }
    // Every island soldier is alerted.
    for (const tw::ObjectRef& enemy : enemiesList) {
        // A soldier destroyed since the list was made gives null and is passed over silently; only
        // a live object without the script is warned about.
        tw::GameObject* e = enemy.get();
        NavmeshAgentScript* other = e ? e->getComponent<NavmeshAgentScript>() : nullptr;
        if (!other) {
            if (e)
                warn_(gameObject(), "an \"IslandEnemy\" without a NavmeshAgentScript is not alerted");
            continue;
        }
        if (!other->HitAPlayer)
            other->HitAPlayer = true;
    }
    bodyHitEffects();
    // Health goes down before isDown is asked, so the shot that uses it up also kills. At 10 a
    // shot, a soldier with 20 is left with 10, then 0, and falls to the second.
    soldier->SoldierHealth -= Constants::PlayerBulletFactorSniperGun;
    if (WeaponSupport::isDown(*soldier))
        WeaponSupport::kill(*soldier);
}

// Works like islandBodyShot but alerts no one else: only the struck soldier is affected.
void GunFireScriptSniper::boatBodyShot(tw::GameObject& struck) {
    BoatEnemyAIscript* soldier = struck.getComponentInParent<BoatEnemyAIscript>();
    if (!soldier) {
        warn_(gameObject(), "struck a \"BoatEnemyBody\" without a BoatEnemyAIscript: no hit");
        return;
    }
    bodyHitEffects();
    soldier->SoldierHealth -= Constants::PlayerBulletFactorSniperGun;
    if (WeaponSupport::isDown(*soldier))
        WeaponSupport::kill(*soldier);
}

// Shared by both body shots, and run before the health is reduced. Each effect stands alone, so a
// missing blood template or police car does not hold back the others.
void GunFireScriptSniper::bodyHitEffects() {
    tw::Scene& scene = engine().scene();
    HitMarker::report(scene, HitMarker::Kind::Body);
    WeaponSupport::startSlowMotion(scene);
    hideScopeIfZoomed();
    if (!WeaponSupport::placeEffect(scene, BloodSplat, hit->point, glm::quat(1, 0, 0, 0), WeaponSupport::kBloodSeconds))
        warn_(gameObject(), "no BloodSplat template: body hits show no blood");
    // The car ends the slow motion started above. Its 2 s of game time last about 6.7 s of real
    // time at a time scale of 0.3.
    if (PoliceBoatSelection* car = WeaponSupport::policeCar(scene))
        car->BackToSniperView();
}

void GunFireScriptSniper::drumShot(tw::GameObject& struck) {
    tw::Scene& scene = engine().scene();
    if (!WeaponSupport::placeEffect(scene, BlastEffect, hit->point, glm::quat(1, 0, 0, 0),
                                    WeaponSupport::kBlastSeconds))
        warn_(gameObject(), "no BlastEffect template: drums blow up without a blast");
    // Comes last, and runs even if the blast could not be placed, so a struck drum is removed
    // either way.
    scene.destroy(&struck);
}

// Both decals go to the same point and take the rifle's rotation, not the slope of the struck
// surface. They are placed independently, so one missing template still leaves the other hole.
void GunFireScriptSniper::placeHoles() {
    tw::Scene& scene = engine().scene();
    const glm::quat rifle = transform().rotation();
    if (!WeaponSupport::placeEffect(scene, HolesPrefab, hit->point, rifle, kDecalSeconds))
        warn_(gameObject(), "no HolesPrefab template: shots leave that decal out");
    if (!WeaponSupport::placeEffect(scene, HolesPrefab1, hit->point, rifle, kDecalSeconds))
        warn_(gameObject(), "no HolesPrefab1 template: shots leave that decal out");
}

void GunFireScriptSniper::hideScopeIfZoomed() {
    // When not zoomed, the test stops before setShown: the overlay is left alone and no warning is
    // given.
    if (Constants::isGameZoom && !WeaponSupport::setShown(SniperviewImage, false))
        warn_(gameObject(), "no SniperviewImage: the scope overlay is not hidden at a hit");
}

// An empty clip or a rifle without an Animation among its children is skipped without a warning;
// the shot does not depend on it.
void GunFireScriptSniper::crossFade(const tw::AnimRef& clip) {
    if (clip.empty())
        return;
    if (tw::Animation* anim = gameObject().getComponentInChildren<tw::Animation>())
        anim->crossFade(clip.name, SniperGunAnimations::kCrossFadeSeconds);
}

// Checks the zoom again at the time of the call, so a player who has left the zoom since the hit
// does not get the overlay back.
void GunFireScriptSniper::BackToSniperView() {
    if (Constants::isGameZoom && !WeaponSupport::setShown(SniperviewImage, true))
        warn_(gameObject(), "no SniperviewImage: the scope overlay is not shown again");
}

tw::Routine GunFireScriptSniper::ReloadGun() {
    // Half of kFireInterval, so the Bolt clip starts before the timer can let the next shot
    // through.
    co_await tw::wait(kReloadSeconds);
    crossFade(Anim.Bolt);
}

tw::Routine GunFireScriptSniper::TimeReset() {
    // Counted in game time: begun at a time scale of 0.3, this half second takes about 1.7 s of
    // real time.
    co_await tw::wait(0.5f);
    engine().time().setTimeScale(1.0f);
    Constants::isGameSlow = false;
    if (!WeaponSupport::setShown(ZoomView, true))
        warn_(gameObject(), "no ZoomView to show again");
}

tw::Routine GunFireScriptSniper::PlayZoomAnimation() {
    co_await tw::wait(1.0f);
    zoomOut = false;
}

tw::Routine GunFireScriptSniper::PlayReloadSound() { co_await tw::wait(1.0f); }

// Messages and routines are reached by these strings. MachineGunFiring sends "Fire" by name, so
// changing a string here without its senders cuts the link, and the compiler does not notice.
void GunFireScriptSniper::registerType(tw::TypeRegistry& registry) {
    using G = GunFireScriptSniper;
    registry.add<G>("GunFireScriptSniper")
        .field("Anim", &G::Anim)
        .field("prefab_timer", &G::prefab_timer)
        .field("HolesPrefab", &G::HolesPrefab)
        .field("HolesPrefab1", &G::HolesPrefab1)
        .field("BulletPrefab", &G::BulletPrefab)
        .field("SniperGunSpawner", &G::SniperGunSpawner)
        .field("SniperviewImage", &G::SniperviewImage)
        .field("BloodSplat", &G::BloodSplat)
        .field("BlastEffect", &G::BlastEffect)
        .field("ZoomView", &G::ZoomView)
        .field("zoomOut", &G::zoomOut)
        .message("Fire", &G::Fire)
        .message("FireOneShot", &G::FireOneShot)
        .message("BackToSniperView", &G::BackToSniperView)
        .routine("ReloadGun", &G::ReloadGun)
        .routine("TimeReset", &G::TimeReset)
        .routine("PlayZoomAnimation", &G::PlayZoomAnimation)
        .routine("PlayReloadSound", &G::PlayReloadSound);
}
