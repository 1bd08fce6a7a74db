/*
 * Turns touches on the fire button into missile launches at a limited rate. In each frame update()
 * casts a ray for each touch through the HUD camera and passes a strike on the button to Fire(),
 * which asks the timer made by start() before it calls FireOneShot(). Fire() and FireOneShot() are
 * registered as messages too, and the second launches without asking the timer.
 */
#include "weapons/MissileLauncher.h"

#include "core/Timer.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"
#include "weapons/LauncherSupport.h"

void MissileLauncher::start() {
    SniperFireTimer.reset(WeaponSupport::createTimer(engine().scene(), prefab_timer, kMissileInterval));
    if (SniperFireTimer)
        SniperFireTimer->StartTimer();
    else
        warn_(gameObject(), "no timer template (prefab_timer) with a Timer: the launcher never fires");
}

void MissileLauncher::update() {
    tw::Camera* hud = HUDCamera.get();
    if (!hud) {
        warn_(gameObject(), "no HUDCamera: the fire button cannot be pressed");
        return;
    }
    for (const tw::Touch& touch : engine().input().touches()) {
        std::optional<tw::RaycastHit> pressed = tw::Physics::raycast(hud->screenPointToRay(touch.position));
        if (pressed && pressed->gameObject().compareTag("FireButton"))
            Fire();
    }
}

void MissileLauncher::Fire() {
    // Without a timer the request ends here, so touches launch nothing; only a direct
    // FireOneShot() still does.
    if (SniperFireTimer && SniperFireTimer->Toggle())
        FireOneShot();
}

void MissileLauncher::FireOneShot() {
    tw::GameObject* target = LauncherSupport::lockOn(PlayerCamera.get(), LauncherSupport::kFighterTargets);
    tw::GameObject* spawn = SpawnPosition.get();
    if (!spawn) {
        warn_(gameObject(), "no SpawnPosition: no missile is launched");
        return;
    }
    tw::GameObject* launched = LauncherSupport::launch(gameObject(), missile, spawn->transform().position(),
                                                      transform().rotation(), target);
    if (!launched)
        warn_(gameObject(), "no missile template: no missile is launched");
    // A failed launch stores null, so lastLaunched() then gives nothing; a missing spawn point
    // returns earlier and keeps the previous missile.
    thisMissile.reset(launched);
}

void MissileLauncher::registerType(tw::TypeRegistry& registry) {
    using M = MissileLauncher;
    registry.add<M>("MissileLauncher")
        .field("missile", &M::missile)
        .field("HUDCamera", &M::HUDCamera)
        .field("prefab_timer", &M::prefab_timer)
        .field("PlayerCamera", &M::PlayerCamera)
        .field("SpawnPosition", &M::SpawnPosition)
        .message("Fire", &M::Fire)
        .message("FireOneShot", &M::FireOneShot);
}
