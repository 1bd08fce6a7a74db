#pragma once
#include <optional>
#include <vector>

#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "weapons/SniperGunAnimations.h"
#include "weapons/WeaponSupport.h"

class Timer;
namespace tw {
class TypeRegistry;
}

/// The sniper rifle: a hit-scan shot through the middle of the main camera's view (the scope), at most
/// one per 2 s of game time, classified by the tag of the collider it strikes.
///
/// - "IslandEnemyHead" / "BoatEnemyHead": no damage now. The island soldier is frozen in place (its
///   walking and running stop, its range check pauses) or the enemy boat's path follower is switched off,
///   and a visible bullet (SniperBulletScript) flies to the struck point; the kill, counted as a head
///   shot, comes with that bullet's impact.
/// - "IslandEnemyBody" / "BoatEnemyBody": every island soldier is alerted (island only), the slow-motion
///   kill view starts (time scale 0.3, Constants::isGameSlow, ended 2 s of game time later by "PoliceCar"),
///   blood shows, and the soldier loses Constants::PlayerBulletFactorSniperGun (10) health; at 0 or below
///   it dies unless already marked dead.
/// - "drum": the drum blows up and leaves no hole; anything else gets two bullet-hole decals.
///
/// Fire requests come as the message "Fire" in every frame a touch rests on the fire button in sniper
/// mode (sent by MachineGunFiring); each plays the Shoot clip, shot or not.
class GunFireScriptSniper : public tw::Behaviour {
public:
    SniperGunAnimations Anim;
    tw::ObjectRef prefab_timer;      // timer template
    tw::ObjectRef HolesPrefab;       // bullet-hole decals, both placed at every non-drum hit
    tw::ObjectRef HolesPrefab1;
    tw::ObjectRef BulletPrefab;      // the visible head-shot bullet (SniperBulletScript)
    tw::ObjectRef SniperGunSpawner;  // the muzzle point the head-shot bullet starts from
    tw::ObjectRef SniperviewImage;   // the scope overlay, hidden at a hit while zoomed
    tw::ObjectRef BloodSplat;        // blood effect at a body hit
    tw::ObjectRef BlastEffect;       // explosion at a drum hit
    tw::ObjectRef ZoomView;          // shown again by TimeReset
    bool zoomOut = false;            // cleared by PlayZoomAnimation; nothing reads it

    static constexpr float kFireInterval = 2.0f;   // seconds of game time between shots
    static constexpr float kReloadSeconds = 1.0f;  // from a shot to the Bolt clip
    static constexpr float kDecalSeconds = 3.0f;   // bullet holes live this long

    /// Makes SniperFireTimer (2 s) from the timer template and starts it.
    void start() override;

    /// One fire request: see the class comment.
    void Fire();
    /// One shot, without the rate gate.
    void FireOneShot();
    /// Shows the scope overlay again if zoomed.
    void BackToSniperView();
    /// 1 s of game time after a shot: cross-fades to the Bolt clip.
    tw::Routine ReloadGun();
    /// 0.5 s, then time scale 1, Constants::isGameSlow cleared and ZoomView shown.
    tw::Routine TimeReset();
    /// 1 s, then zoomOut cleared.
    tw::Routine PlayZoomAnimation();
    /// 1 s, nothing more.
    tw::Routine PlayReloadSound();

    static void registerType(tw::TypeRegistry& registry);

private:
    void crossFade(const tw::AnimRef& clip);
    void hideScopeIfZoomed();
    void headShot(tw::GameObject& struck);
    void launchBullet();
    void islandBodyShot(tw::GameObject& struck);
    void boatBodyShot(tw::GameObject& struck);
    void bodyHitEffects();
    void drumShot(tw::GameObject& struck);
    void placeHoles();

    tw::Ref<Timer> SniperFireTimer;
    std::optional<tw::RaycastHit> hit;      // the last shot's hit; its collider is valid in that frame only
    std::vector<tw::ObjectRef> enemiesList; // the "IslandEnemy" objects at the last fire request
    WeaponSupport::WarnOnce warn_;
};
