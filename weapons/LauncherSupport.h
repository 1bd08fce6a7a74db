#pragma once
// What the missile launchers share: one missile made from its template at the launch point, kept clear of
// the launcher's own collider, and locked on whatever the aiming ray through the middle of the player's
// view strikes first when that carries one of the launcher's target tags.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <array>
#include <span>
#include <string_view>

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace tw {
class Camera;
}

namespace LauncherSupport {

/// Tags a missile of the naval post locks on (boats, ships and helicopters).
inline constexpr std::array<std::string_view, 6> kNavalTargets = {"FishingBoat", "NavyShip", "RescueBoat",
                                                                  "WoodenBoat",  "Yacht",    "Heli"};
/// The one tag the plain launcher locks on.
inline constexpr std::array<std::string_view, 1> kFighterTargets = {"EnemyFighter"};

bool hasTag(const tw::GameObject& object, std::span<const std::string_view> tags);

/// The object the first collider along the ray from `aim` through the middle of the screen (halves by
/// whole-number division) belongs to, when it carries one of `tags`; null otherwise or without a camera.
tw::GameObject* lockOn(const tw::Camera* aim, std::span<const std::string_view> tags);

/// A copy of `missile` at `position` with `rotation`, its collider set to ignore the collider of
/// `launcher`, and its MissileTrajectory (if it has one) homing on `target` (none when null). Null, and
/// nothing made, without a template.
tw::GameObject* launch(tw::GameObject& launcher, const tw::ObjectRef& missile, const glm::vec3& position,
                       const glm::quat& rotation, tw::GameObject* target);

} // namespace LauncherSupport
