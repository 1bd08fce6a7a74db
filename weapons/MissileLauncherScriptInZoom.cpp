/*
 * Runs a post where one fire button serves two weapons and a crosshair reacts to what it covers.
 * update() first colours the crosshair, then sends each touch on the button to MachineGunFire() or
 * Fire(), depending on a global selection flag. Each of these asks its own timer from start()
 * before it calls the method that makes the projectile. Both projectiles are recorded in the same
 * reference, so lastLaunched() gives whichever came last.
 */
#include "weapons/MissileLauncherScriptInZoom.h"

#include "core/Constants.h"
#include "core/Timer.h"
#include "platform/physics/Physics.h"
#include "platform/render/gui/UIImage.h"
#include "platform/render/sprites/SpriteRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"
#include "weapons/LauncherSupport.h"

void MissileLauncherScriptInZoom::awake() {
    // The halves are cut to whole pixels before the conversion: a width of 1125 gives 562, not
    // 562.5. The point is taken once, so updateCrosshair() goes on using it if the screen size
    // changes later.
    const tw::ScreenInfo& screen = engine().screen();
    xxx = float(screen.width / 2);
    yyy = float(screen.height / 2);
}

void MissileLauncherScriptInZoom::start() {
    // Done before the timer check, so the flashes are hidden even on a post that returns early
    // below.
    setMuzzles(false);
    tw::Scene& scene = engine().scene();
    // Both timers come from the same template but count apart, so firing one weapon does not delay
    // the other.
    SniperFireTimer.reset(WeaponSupport::createTimer(scene, prefab_timer, kMissileInterval));
    MachineGunFireTimer.reset(WeaponSupport::createTimer(scene, prefab_timer, kMachineGunInterval));
    // One missing timer is enough to return, and then neither is started.
    if (!SniperFireTimer || !MachineGunFireTimer) {
        warn_(gameObject(), "no timer template (prefab_timer) with a Timer: the post never fires");
        return;
    }
    SniperFireTimer->StartTimer();
    MachineGunFireTimer->StartTimer();
}

void MissileLauncherScriptInZoom::update() {
    // Runs ahead of the HUD camera check, so the crosshair works on a post without a fire button
    // camera.
    updateCrosshair();
    tw::Camera* hud = HUDCamera.get();
    if (!hud) {
        warn_(gameObject(), "no HUDCamera: the fire button cannot be pressed");
        return;
    }
    // No test of the touch phase: a touch resting on the button asks in every frame (the timers keep the
    // rate), and two touches on it ask twice.
    for (const tw::Touch& touch : engine().input().touches()) {
        std::optional<tw::RaycastHit> pressed = tw::Physics::raycast(hud->screenPointToRay(touch.position));
        if (!pressed || !pressed->gameObject().compareTag("FireButton"))
            continue;
        // The flag is read for each touch, so a change of weapon takes effect while the finger
        // stays on the button.
        if (Constants::isMachineGunSelected)
            MachineGunFire();
        else
            Fire();
    }
}

void MissileLauncherScriptInZoom::updateCrosshair() {
    tw::Camera* camera = MachineGunCamera.get();
    if (!camera) {
        warn_(gameObject(), "no MachineGunCamera: the crosshair keeps its colour");
        return;
    }
    std::optional<tw::RaycastHit> under = tw::Physics::raycast(camera->screenPointToRay(glm::vec2(xxx, yyy)));
    // There is no branch for a hit on something else, so the last sprite stays: sweeping from a
    // ship straight onto untargeted scenery keeps red, and green returns only when the ray strikes
    // nothing.
    if (!under)
        setCrosshair(CrossHairGreen);
    else if (LauncherSupport::hasTag(under->gameObject(), LauncherSupport::kNavalTargets))
        setCrosshair(CrossHairRed);
}

void MissileLauncherScriptInZoom::setCrosshair(const tw::SpriteRef& sprite) {
    tw::GameObject* image = CrossHairImage.get();
    if (!image) {
        warn_(gameObject(), "no CrossHairImage to colour");
        return;
    }
    // The UIImage is tried first; an object with both components has only that one changed.
    if (tw::UIImage* ui = image->getComponent<tw::UIImage>())
        ui->sprite = sprite;
    else if (tw::SpriteRenderer* renderer = image->getComponent<tw::SpriteRenderer>())
        renderer->sprite = sprite;
    else
        warn_(gameObject(), "the CrossHairImage has no UIImage or SpriteRenderer");
}

void MissileLauncherScriptInZoom::setMuzzles(bool shown) {
    // Both results are stored before they are tested. Joined in one condition, a failure on the
    // first muzzle would skip the call for the second and leave its flash as it was.
    const bool first = WeaponSupport::setShown(Muzzle1, shown);
    const bool second = WeaponSupport::setShown(Muzzle2, shown);
    if (!first || !second)
        warn_(gameObject(), "no Muzzle1 or Muzzle2: the gun shows no flash");
}

void MissileLauncherScriptInZoom::Fire() {
    if (SniperFireTimer && SniperFireTimer->Toggle())
        FireOneShot();
}

void MissileLauncherScriptInZoom::MachineGunFire() {
    // A held touch asks in every frame. At 50 frames per second that is ten requests per 0.2 s:
    // one fires and shows the flashes, the refused ones in between hide them. A missing timer also
    // ends in the hiding branch.
    if (MachineGunFireTimer && MachineGunFireTimer->Toggle())
        FireMachineGunShot();
    else
        setMuzzles(false);
}

void MissileLauncherScriptInZoom::FireOneShot() {
    // The aim is taken before the missile exists, so its own collider cannot stand in the ray.
    tw::GameObject* target = LauncherSupport::lockOn(PlayerCamera.get(), LauncherSupport::kNavalTargets);
    // Only a warning: the launch goes on below.
    if (!PlayerCamera)
        warn_(gameObject(), "no PlayerCamera to aim through: missiles fly without a target");
    tw::GameObject* spawn = SpawnPosition.get();
    if (!spawn) {
        warn_(gameObject(), "no SpawnPosition: no missile is launched");
        return;
    }
    tw::GameObject* launched = LauncherSupport::launch(gameObject(), missile, spawn->transform().position(),
                                                      transform().rotation(), target);
    if (!launched) {
        warn_(gameObject(), "no missile template: no missile is launched");
        return;
    }
    // Reached only after a successful launch, so a failed one keeps the previous object in
    // lastLaunched() and sends no launch sound.
    thisMissile.reset(launched);
    WeaponSupport::sendTo(engine().scene(), "SoundManager", "Missile_Launch");
}

void MissileLauncherScriptInZoom::FireMachineGunShot() {
    // The flashes here and the sound at the end do not depend on the bullet; both happen even when
    // the template or the muzzle is missing.
    setMuzzles(true);
    tw::GameObject* muzzle = MachineGunSpawnPosition.get();
    tw::GameObject* bulletTemplate = Bullet.get();
    if (muzzle && bulletTemplate) {
        tw::GameObject* bullet =
            engine().scene().instantiate(*bulletTemplate, muzzle->transform().position(), glm::quat(1, 0, 0, 0));
        // The bullet is made with the identity rotation and turned here. A projectile that flies
        // along its own forward, as MoverBullet does, gets its course from this line.
        bullet->transform().setRotation(muzzle->transform().rotation());
        thisMissile.reset(bullet);
    } else {
        warn_(gameObject(), "no Bullet or MachineGunSpawnPosition: the gun fires nothing");
    }
    WeaponSupport::sendTo(engine().scene(), "SoundManager", "Machine_Gun_Firing");
}

void MissileLauncherScriptInZoom::registerType(tw::TypeRegistry& registry) {
    using M = MissileLauncherScriptInZoom;
    registry.add<M>("MissileLauncherScriptInZoom")
        .field("missile", &M::missile)
        .field("HUDCamera", &M::HUDCamera)
        .field("prefab_timer", &M::prefab_timer)
        .field("PlayerCamera", &M::PlayerCamera)
        .field("MachineGunCamera", &M::MachineGunCamera)
        .field("SpawnPosition", &M::SpawnPosition)
        .field("MachineGunSpawnPosition", &M::MachineGunSpawnPosition)
        .field("Bullet", &M::Bullet)
        .field("CrossHairImage", &M::CrossHairImage)
        .field("CrossHairRed", &M::CrossHairRed)
        .field("CrossHairGreen", &M::CrossHairGreen)
        .field("Muzzle1", &M::Muzzle1)
        .field("Muzzle2", &M::Muzzle2)
        .message("Fire", &M::Fire)
        .message("MachineGunFire", &M::MachineGunFire)
        .message("FireOneShot", &M::FireOneShot)
        .message("FireMachineGunShot", &M::FireMachineGunShot);
}
