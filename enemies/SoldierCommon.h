#pragma once
// What the island soldier and the boat soldier share: their timers from the timer template, cross-fades
// by clip name, the muzzle flash, the reports to "Broadcaster" and "GameController", and one log line per
// kind of broken scene instead of one a frame.
#include <set>
#include <string>

#include "platform/scene/FieldCodec.h"
#include "platform/scene/Ref.h"

class Timer;

namespace SoldierCommon {

/// The five clips of a soldier, played by name (island and boat soldiers carry the same set).
struct Anim {
    tw::AnimRef DeathAnimation;
    tw::AnimRef Fire;
    tw::AnimRef IDLE;
    tw::AnimRef RUN;
    tw::AnimRef Walking;
    static void describe(tw::RecordFields<Anim>& f);
};

constexpr float kRange = 300.0f;          // units; a target closer than this (strictly) is engaged
constexpr float kCrossFadeSeconds = 0.1f; // every change of clip
constexpr float kFireInterval = 1.0f;     // seconds between shots at the player

/// A new instance of the timer template `prefab` at the world origin with no rotation, its interval set to
/// `delay` seconds. Null (and a log line naming `owner`) when the template is missing or has no Timer.
Timer* createTimer(tw::GameObject& owner, const tw::ObjectRef& prefab, float delay);

/// Cross-fades the soldier's animation (on the object or below it) to `clip` over 0.1 s. Nothing for an
/// empty clip name; a soldier without an animation component stands as it is.
void crossFade(tw::GameObject& soldier, const tw::AnimRef& clip);

/// Plays / stops the muzzle-flash particle system on `muzzle` or below it. Nothing when either is missing
/// (playMuzzle then answers false, so the soldier can say so).
bool playMuzzle(const tw::ObjectRef& muzzle);
void stopMuzzle(const tw::ObjectRef& muzzle);

/// One enemy shot that reaches the player: 1 point off the player's health and the hub's
/// SoldierBulletCollidePlayer, unless the game is in slow motion (then nothing).
void shootPlayer(tw::GameObject& soldier);

/// The death reports in their order: the head-shot report first when `headShot`, then the soldier report
/// to "Broadcaster", then "HideHUDLayer" to "GameController".
void reportDeath(tw::GameObject& soldier, bool headShot);

/// Says each kind of broken scene once per component.
class WarnOnce {
public:
    void operator()(const tw::GameObject& where, const std::string& what);

private:
    std::set<std::string> said_;
};

} // namespace SoldierCommon
