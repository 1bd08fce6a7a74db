#pragma once
// What the player's weapons share: their timers from the timer template, effects placed from templates
// and removed after a while, messages to the scene's named objects, the slow-motion kill view and the
// kill step of the hit tables. Broken scenes (a missing template, camera or component) leave the action
// undone and are said once per weapon and kind in the log.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <set>
#include <string>

#include "platform/physics/RaycastHit.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

class Timer;
class PoliceBoatSelection;

namespace WeaponSupport {

constexpr float kSlowMotionTimeScale = 0.3f; // the kill view's time scale
constexpr float kRemovalSeconds = 2.0f;      // a killed soldier is removed this long after its death
constexpr float kBloodSeconds = 0.3f;        // a blood effect lives this long
constexpr float kBlastSeconds = 2.0f;        // a blast or explosion effect lives this long

/// Says each kind of broken scene once per weapon, so a per-frame fault does not fill the log.
class WarnOnce {
public:
    void operator()(const tw::GameObject& where, const std::string& what);

private:
    std::set<std::string> said_;
};

/// A new instance of the timer template at the world origin with no rotation, its interval `delay`
/// seconds. Null when the template is missing or has no Timer (the caller says so).
Timer* createTimer(tw::Scene& scene, const tw::ObjectRef& prefab, float delay);

/// A copy of the effect template at `position` with `rotation`, removed `lifetime` seconds of game time
/// later. Null, and nothing placed, without a template (the caller says so).
tw::GameObject* placeEffect(tw::Scene& scene, const tw::ObjectRef& effect, const glm::vec3& position,
                            const glm::quat& rotation, float lifetime);

/// The message by name to the first active scene object of that name; nothing (a debug line) without one.
void sendTo(tw::Scene& scene, const char* objectName, const char* message);

/// The slow-motion end on the scene object "PoliceCar", or null (a debug line) when it is not there.
PoliceBoatSelection* policeCar(tw::Scene& scene);

/// The slow-motion kill view: time scale 0.3 and Constants::isGameSlow.
void startSlowMotion(tw::Scene& scene);

/// Shows or hides an optional scene object; false (nothing done, the caller says so) when it is not set.
bool setShown(const tw::ObjectRef& object, bool shown);

/// The ray from `camera` through the middle of the screen, the halves taken by whole-number division.
tw::Ray screenCentreRay(const tw::Camera& camera);

/// The last step of a hit that lowered a soldier's health: one at 0 or below that is not yet marked dead
/// is due to die. (A soldier already marked loses health but is told nothing again, so it is counted once.)
template <class Soldier>
bool isDown(const Soldier& soldier) {
    return soldier.SoldierHealth <= 0 && !soldier.isDestroyed;
}

/// Marks the soldier dead, sends it "InitailaizeDeath" (which reports the kill) and removes its object
/// 2 s of game time later.
template <class Soldier>
void kill(Soldier& soldier) {
    soldier.isDestroyed = true;
    tw::GameObject& object = soldier.gameObject();
    object.sendMessage("InitailaizeDeath");
    object.scene().destroy(&object, kRemovalSeconds);
}

} // namespace WeaponSupport
