#pragma once
#include "core/Constants.h"
#include "enemies/SoldierCommon.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Ref.h"

class Timer;
namespace tw {
class Camera;
class CharacterController;
} // namespace tw

/// The island soldier. Until engaged it patrols, walking and standing in turns and taking a new random
/// heading at each change. Once the player (`Target`) is closer than 300 units, or once any soldier has
/// been shot at (`HitAPlayer`), it engages: it runs and stands in turns, and while standing faces the
/// player and fires once a second, each shot taking 1 point off the player's health (none in slow motion).
/// The weapons decide hits, take `SoldierHealth` and send "InitailaizeDeath", which reports the kill and
/// plays the death clip; they also remove the soldier 2 s later.
///
/// There is no navigation mesh: the soldier walks straight along its own heading with its character
/// controller's simple move.
class NavmeshAgentScript : public tw::Behaviour {
public:
    /// The soldier's five clips, played by name.
    using Anim = SoldierCommon::Anim;

    static constexpr float kRunSpeed = 600.0f; // running speed factor, as finalSpeed for walking

    // Fields in declared order.
    Anim anim;
    tw::ObjectRef Target;                                  // the player; range is measured to it
    tw::Ref<tw::CharacterController> character;            // on the soldier's own object, taken at start
    float finalSpeed = 300.0f;                             // walking speed factor: ground speed is this x frame time
    tw::Ref<Timer> MovementTimer;                          // patrol: walk/stand toggles, 3..9 whole seconds
    tw::Ref<Timer> RunningTimer;                           // engaged: run/stand toggles, 3..4 whole seconds
    tw::Ref<Timer> SoldierFireTimer;                       // 1 s between shots
    tw::ObjectRef prefab_timer;                            // timer template; each timer is a new instance of it
    bool ismoving = false;                                 // patrolling: walking (true) or standing
    bool isrunning = false;                                // engaged: running (true) or standing and firing
    bool isDestroyed = false;                              // dead
    float SoldierHealth = float(Constants::SoldierHealth); // only the weapons change it
    tw::Ref<tw::Camera> EnemySoldierCamera;                // switched on when the soldier dies
    bool isFiringStart = false;                            // engaged (true) or patrolling
    bool isHeadShotBulletHit = false;                      // a head-shot bullet is on its way: range check frozen
    tw::ObjectRef EnemySoldierMuzzle;                      // holds the muzzle-flash particle system
    bool isHeadShot = false;                               // the killing shot was a head shot
    tw::ObjectRef LookPosition;                            // centre of the area random headings are drawn from
    bool HitAPlayer = false;                               // alarm: engage whatever the range; never cleared here
    bool StopForHeadShot = false;                          // frozen for a head shot: no fire, movement or clip change

    void start() override;
    void update() override;

    /// Reports the kill (the head-shot report first for a head shot), hides the HUD, switches on the
    /// soldier camera, marks the soldier dead and cross-fades to the death clip. It does not remove the
    /// soldier. Reached as the message "InitailaizeDeath".
    void InitailaizeDeath();
    /// A new timer from `prefab_timer` with the interval `delay_` seconds; null when the template is missing.
    Timer* CreateTimer(float delay_);

private:
    // A soldier reports its death once, however many hits or weapons ask (two kills of one soldier would
    // corrupt the mission counters).
    bool deathReported_ = false;
    void takeRandomHeading();
    void fireTick();
    void moveAndAnimate();
    void checkRange();

    SoldierCommon::WarnOnce warn_;
};
