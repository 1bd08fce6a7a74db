/*
 * Drives the weapon post frame by frame: update() colours the crosshair, then turns touches into
 * either a message to the rifle or a call to MachineGunFire(), whose timer gates
 * FireMachineGunShot(). The shot sorts what its ray strikes by tag, and the two soldier handlers
 * share the steps for scope, blood and kill view. awake() must have set the screen point and
 * start() the timers before the first update(). A missing camera or template skips just the part
 * that needs it.
 */
#include "weapons/MachineGunFiring.h"
#include "weapons/HitMarker.h"

#include "core/Constants.h"
#include "core/Timer.h"
#include "enemies/BoatEnemyAIscript.h"
#include "enemies/NavmeshAgentScript.h"
#include "platform/physics/Physics.h"
#include "platform/render/sprites/SpriteRenderer.h"
#include "platform/render/gui/UIImage.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"
#include "weapons/PoliceBoatSelection.h"

namespace {

// Tags under which the crosshair turns red.
bool isTarget(const tw::GameObject& o) {
    // A tag that gets a new branch in FireMachineGunShot() has to be added here as well, or the
    // crosshair will not announce it.
    return o.compareTag("IslandEnemyBody") || o.compareTag("IslandEnemyHead") || o.compareTag("drum") ||
           o.compareTag("EnemyHeli") || o.compareTag("BoatEnemyHead") || o.compareTag("BoatEnemyBody");
}

} // namespace

void MachineGunFiring::awake() {
    const tw::ScreenInfo& screen = engine().screen();
    // The division is done on integers before the conversion: a width of 1125 gives 562, not
    // 562.5.
    xxx = float(screen.width / 2);
    yyy = float(screen.height / 2);
}

void MachineGunFiring::start() {
    tw::Scene& scene = engine().scene();
    // Only Fire() asks this timer, so the machine gun works without it and no warning is given.
    SniperFireTimer.reset(WeaponSupport::createTimer(scene, prefab_timer, kSniperInterval));
    if (SniperFireTimer)
        SniperFireTimer->StartTimer();
    MachineGunFireTimer.reset(WeaponSupport::createTimer(scene, prefab_timer, kMachineGunInterval));
    if (MachineGunFireTimer)
        MachineGunFireTimer->StartTimer();
    else
        warn_(gameObject(), "no timer template (prefab_timer) with a Timer: the machine gun never fires");
}

void MachineGunFiring::update() {
    updateCrosshair();
    readFireButton();
}

void MachineGunFiring::updateCrosshair() {
    tw::Camera* camera = MachineGunCamera.get();
    if (!camera) {
        warn_(gameObject(), "no MachineGunCamera: the crosshair keeps its colour");
        return;
    }
    std::optional<tw::RaycastHit> under = tw::Physics::raycast(camera->screenPointToRay(glm::vec2(xxx, yyy)));
    // A hit on something that is no target takes neither branch. Moving from a soldier onto a wall
    // therefore leaves the crosshair red until the ray strikes nothing.
    if (!under)
        setCrosshair(CrossHairGreen);
    else if (isTarget(under->gameObject()))
        setCrosshair(CrossHairRed);
}

void MachineGunFiring::setCrosshair(const tw::SpriteRef& sprite) {
    tw::GameObject* image = CrossHairImage.get();
    if (!image) {
        warn_(gameObject(), "no CrossHairImage to colour");
        return;
    }
    // An object that has both components gets its sprite on the UIImage alone.
    if (tw::UIImage* ui = image->getComponent<tw::UIImage>())
        ui->sprite = sprite;
    else if (tw::SpriteRenderer* renderer = image->getComponent<tw::SpriteRenderer>())
        renderer->sprite = sprite;
    else
        warn_(gameObject(), "the CrossHairImage has no UIImage or SpriteRenderer");
}

void MachineGunFiring::readFireButton() {
    tw::Camera* hud = HUDCamera.get();
    if (!hud) {
        warn_(gameObject(), "no HUDCamera: the fire button cannot be pressed");
        return;
    }
    // No test of the touch phase: a touch resting on the button acts in every frame, and two touches on
    // it act twice.
    for (const tw::Touch& touch : engine().input().touches()) {
        // The touch is cast through the HUD camera because the button is a collider seen by that
        // camera; aiming uses MachineGunCamera instead.
        std::optional<tw::RaycastHit> pressed = tw::Physics::raycast(hud->screenPointToRay(touch.position));
        if (!pressed || !pressed->gameObject().compareTag("FireButton"))
            continue;
        // With nothing stored the default 0 selects the machine gun. A stored value other than 0
        // with the rifle not raised does nothing; it does not fall through to the machine gun.
        if (engine().prefs().getInt(Constants::PLAYER_PREF_CURRENT_LEVEL_WEAPON, 0) != 0) {
            if (Constants::isSniperGun) {
                if (tw::GameObject* rifle = SniperGun.get())
                    rifle->sendMessage("Fire");
                else
                    warn_(gameObject(), "no SniperGun to send \"Fire\" to");
            }
        } else if (Constants::isMachineGun) {
            MachineGunFire();
        }
    }
}

void MachineGunFiring::MachineGunFire() {
    // A request that comes while the timer holds back is dropped, not queued. At 60 frames a
    // second a resting touch asks about six times in each 0.1 s, and at most one of these fires.
    if (MachineGunFireTimer && MachineGunFireTimer->Toggle())
        FireMachineGunShot();
}

void MachineGunFiring::Fire() {
    if (SniperFireTimer)
        SniperFireTimer->Toggle();
}

// The damage dealt here comes from the ray, and the spawned bullet is separate from it. Without a
// bullet template or muzzle the shot still strikes, and without a camera it still shows its bullet
// and sends its sound message.
void MachineGunFiring::FireMachineGunShot() {
    tw::Scene& scene = engine().scene();
    tw::Camera* camera = MachineGunCamera.get();
    if (!camera)
        warn_(gameObject(), "no MachineGunCamera to aim through: shots strike nothing");

    tw::GameObject* muzzle = MachineGunSpawnPosition.get();
    tw::GameObject* bulletTemplate = Bullet.get();
    if (muzzle && bulletTemplate) {
        // The identity rotation passed here is only a placeholder; the muzzle's rotation replaces
        // it two statements on.
        tw::GameObject* bullet =
            scene.instantiate(*bulletTemplate, muzzle->transform().position(), glm::quat(1, 0, 0, 0));
        thisMissile.reset(bullet);
        bullet->transform().setRotation(muzzle->transform().rotation());
    } else {
        warn_(gameObject(), "no Bullet or MachineGunSpawnPosition: shots show no bullet");
    }

    if (camera) {
        // Only the first collider counts, so cover in front of a soldier takes the shot. The tag
        // is read from the struck object itself, which is why head and body colliders carry their
        // own tags.
        if (std::optional<tw::RaycastHit> hit = tw::Physics::raycast(WeaponSupport::screenCentreRay(*camera))) {
            tw::GameObject& struck = hit->gameObject();
            if (struck.compareTag("IslandEnemyHead") || struck.compareTag("IslandEnemyBody")) {
                islandSoldierHit(struck, hit->point);
            } else if (struck.compareTag("BoatEnemyHead") || struck.compareTag("BoatEnemyBody")) {
                boatSoldierHit(struck, hit->point);
            } else if (struck.compareTag("drum")) {
                if (!WeaponSupport::placeEffect(scene, BlastEffect, hit->point, glm::quat(1, 0, 0, 0),
                                                WeaponSupport::kBlastSeconds))
                    warn_(gameObject(), "no BlastEffect template: drums blow up without a blast");
                // A drum has no health count: the first shot that strikes it removes it, even when
                // no blast could be placed.
                scene.destroy(&struck);
            }
        }
    }
    // This stands outside the branches above, so a miss sounds the same as a hit.
    WeaponSupport::sendTo(scene, "SoundManager", "Machine_Gun_Firing");
}

void MachineGunFiring::islandSoldierHit(tw::GameObject& struck, const glm::vec3& point) {
    // The ray strikes a body part, while the script may sit on an object above it, hence the
    // search through the parents. When none is found the method leaves before the alarm, the blood
    // and the health loss.
    NavmeshAgentScript* soldier = struck.getComponentInParent<NavmeshAgentScript>();
    if (!soldier) {
        warn_(gameObject(), "struck an island soldier's collider without a NavmeshAgentScript: no hit");
        return;
    }
    tw::Scene& scene = engine().scene();
    // The list is rebuilt at each hit, so soldiers from earlier hits do not pile up in it.
    enemiesList.clear();
    // The alarm goes out before the health is touched, so a shot that kills alerts the others too.
    for (tw::GameObject* enemy : scene.findWithTag("IslandEnemy")) {
        enemiesList.emplace_back(enemy);
        NavmeshAgentScript* other = enemy->getComponent<NavmeshAgentScript>();
        if (!other) {
            warn_(gameObject(), "an \"IslandEnemy\" without a NavmeshAgentScript is not alerted");
            continue;
        }
        if (!other->HitAPlayer)
            other->HitAPlayer = true;
    }
    hideScopeIfZoomed();
    showBlood(point);
    // The struck part is not told apart here: a head collider costs the same 1 health as a body
    // collider. The subtraction must come before isDown(), or the killing shot would be noticed
    // one hit late.
    soldier->SoldierHealth -= 1.0f;
    if (WeaponSupport::isDown(*soldier)) {
        startKillView();
        WeaponSupport::kill(*soldier);
    }
}

// Follows the same order as islandSoldierHit() for a different script type, but alerts nobody. A
// change to scope, blood, damage or kill handling usually belongs in both methods.
void MachineGunFiring::boatSoldierHit(tw::GameObject& struck, const glm::vec3& point) {
    BoatEnemyAIscript* soldier = struck.getComponentInParent<BoatEnemyAIscript>();
    if (!soldier) {
        warn_(gameObject(), "struck a boat soldier's collider without a BoatEnemyAIscript: no hit");
        return;
    }
    hideScopeIfZoomed();
    showBlood(point);
    soldier->SoldierHealth -= 1.0f;
    if (WeaponSupport::isDown(*soldier)) {
        startKillView();
        WeaponSupport::kill(*soldier);
    }
}

// This class neither stores the time scale nor restores it. The return is handed to the
// TimeReset() routine, started on the police car rather than on this post.
void MachineGunFiring::startKillView() {
    tw::Scene& scene = engine().scene();
    WeaponSupport::startSlowMotion(scene);
    if (PoliceBoatSelection* car = WeaponSupport::policeCar(scene))
        car->startRoutine(car->TimeReset());
}

void MachineGunFiring::showBlood(const glm::vec3& point) {
    // The mark is reported before the blood is tried, so a missing BloodSplat does not cost the
    // player the hit mark.
    HitMarker::report(engine().scene(), HitMarker::Kind::Body);
    if (!WeaponSupport::placeEffect(engine().scene(), BloodSplat, point, glm::quat(1, 0, 0, 0),
                                    WeaponSupport::kBloodSeconds))
        warn_(gameObject(), "no BloodSplat template: soldier hits show no blood");
}

void MachineGunFiring::hideScopeIfZoomed() {
    // The zoom test comes first, so outside the zoom the overlay is left alone and its absence
    // raises no warning.
    if (Constants::isGameZoom && !WeaponSupport::setShown(SniperviewImage, false))
        warn_(gameObject(), "no SniperviewImage: the scope overlay is not hidden at a hit");
}

void MachineGunFiring::registerType(tw::TypeRegistry& registry) {
    using M = MachineGunFiring;
    // The message names are how other objects reach these methods without knowing the class.
    // "MachineGunFire" goes through the rate gate, while "FireMachineGunShot" goes round it.
    registry.add<M>("MachineGunFiring")
        .field("HUDCamera", &M::HUDCamera)
        .field("prefab_timer", &M::prefab_timer)
        .field("PlayerCamera", &M::PlayerCamera)
        .field("MachineGunCamera", &M::MachineGunCamera)
        .field("MachineGunSpawnPosition", &M::MachineGunSpawnPosition)
        .field("Bullet", &M::Bullet)
        .field("CrossHairImage", &M::CrossHairImage)
        .field("CrossHairRed", &M::CrossHairRed)
        .field("CrossHairGreen", &M::CrossHairGreen)
        .field("SniperviewImage", &M::SniperviewImage)
        .field("BloodSplat", &M::BloodSplat)
        .field("BlastEffect", &M::BlastEffect)
        .field("SniperGun", &M::SniperGun)
        .message("MachineGunFire", &M::MachineGunFire)
        .message("FireMachineGunShot", &M::FireMachineGunShot)
        .message("Fire", &M::Fire);
}
