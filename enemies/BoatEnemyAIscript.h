#pragma once
#include "core/Constants.h"
#include "enemies/SoldierCommon.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Ref.h"

class Timer;
namespace tw {
class Camera;
}

/// The soldier on an enemy boat (the boat itself follows its path with Way_Points). It never moves on its
/// own: it stands idle until the player (`Target`) is closer than 300 units, then faces the player and
/// fires once a second, each shot taking 1 point off the player's health (none in slow motion). It falls
/// back to idle as soon as the player is out of range again; there is no alarm. Its death is reported as
/// an island soldier's.
class BoatEnemyAIscript : public tw::Behaviour {
public:
    /// The soldier's clips; only Fire, IDLE and DeathAnimation are played.
    using Anim = SoldierCommon::Anim;

    // Fields in declared order.
    Anim anim;
    tw::ObjectRef Target;                                  // the player; range is measured to it
    bool BoatEnemyStartFiring = false;                     // engaged: the player is in range
    bool isDestroyed = false;                              // dead
    float SoldierHealth = float(Constants::SoldierHealth); // only the weapons change it
    tw::Ref<tw::Camera> EnemySoldierCamera;                // switched on when the soldier dies
    tw::ObjectRef prefab_timer;                            // timer template
    tw::Ref<Timer> SoldierFireTimer;                       // 1 s between shots
    tw::ObjectRef EnemySoldierMuzzle;                      // holds the muzzle-flash particle system
    bool isHeadShot = false;                               // the killing shot was a head shot

    void start() override;
    void update() override;

    /// Reports the kill, hides the HUD, stops the flash, switches on the soldier camera, marks the soldier
    /// dead and cross-fades to the death clip. It does not remove the soldier. Message "InitailaizeDeath".
    void InitailaizeDeath();
    Timer* CreateTimer(float delay_);
    /// Play / stop the muzzle flash (for animation events; nothing in the game calls them).
    void startFire();
    void stopFire();

private:
    // A soldier reports its death once, however many hits or weapons ask (two kills of one soldier would
    // corrupt the mission counters).
    bool deathReported_ = false;
    SoldierCommon::WarnOnce warn_;
};
