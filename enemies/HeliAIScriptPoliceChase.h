#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Timer;
namespace tw {
class CharacterController;
class TypeRegistry;
} // namespace tw

/// The chase helicopter. Far from its `Target` (500 units or more) it turns towards it, horizontally only,
/// and flies straight at it at 150 units per second. Within 500 units it alternates every 7 s between
/// flying straight on along its last heading at 100 units per second (`isHeliMoving`) and hovering: it
/// faces the target and fires its gun every 0.5 s, each shot taking 1 point off the player's health and
/// raising the hub's SoldierBulletCollidePlayer (nothing in slow motion). The 7 s rhythm starts afresh
/// each time the target comes within range; the first phase is whatever `isHeliMoving` says then.
///
/// `Target` is any scene object (the patrol boat, a missile boat ...), set in the scene or by whoever
/// makes the helicopter. DamageManagerHeli on the same object disables this behaviour when it goes down.
class HeliAIScriptPoliceChase : public tw::Behaviour {
public:
    static constexpr float kRange = 500.0f;        // units; the target is in range strictly below this
    static constexpr float kApproachSpeed = 150.0f; // units per second, out of range
    static constexpr float kFlyOnSpeed = 100.0f;   // units per second, in range while isHeliMoving
    static constexpr float kPhaseSeconds = 7.0f;   // hovering / flying-on phase
    static constexpr float kGunInterval = 0.5f;    // seconds between shots while hovering

    // Fields in declared order.
    tw::ObjectRef Target;                       // the player's vehicle
    tw::Ref<tw::CharacterController> character; // on the helicopter's own object, taken at start
    tw::Ref<Timer> MovementTimer;               // 7 s; flips isHeliMoving while in range
    tw::Ref<Timer> heliFireTimer;               // 0.5 s gun interval; runs only while hovering
    tw::ObjectRef prefab_timer;                 // timer template
    bool isHeliMoving = false;                  // in range: flying on (true) or hovering and firing (false)
    bool HeliInrange = false;                   // the target is within 500 units
    tw::ObjectRef heliBulletPrefeb;             // kept for the scene; no behaviour fires it
    tw::ObjectRef helispawn;                    // kept for the scene; no behaviour uses it
    tw::ObjectRef EnemySoldierMuzzle;           // holds the gun's muzzle-flash particle system

    void start() override;
    void update() override;

    /// A new timer from `prefab_timer` with the interval `delay_` seconds; null when the template is missing.
    Timer* CreateTimer(float delay_);

    static void registerType(tw::TypeRegistry& registry);

private:
    void faceTarget(const tw::GameObject& target);
    void fly(float speed);
    void hover(const tw::GameObject* target);
    void checkRange(const tw::GameObject& target);
    bool warnedNoTarget_ = false;
};
