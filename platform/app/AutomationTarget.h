#pragma once
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/fwd.h"

namespace tw {

/// Finding what a script names. TARGET is an object name, a slash path from a root ("Panel/OkButton") or
/// "tag:TAG". With `includeInactive` an inactive object is found too (for "object X exists").
GameObject* findAutomationTarget(const Scene& scene, std::string_view target, bool includeInactive = false);

/// The object's slash path from its root ("Panel/OkButton"); how scripts and messages name it.
std::string objectPath(const GameObject& object);

/// The screen point (pixels, origin bottom-left) where a player would touch the object: its world
/// position seen through the topmost camera that renders the object's layer. Empty, with the reason in
/// `problem`, when no camera shows it there.
std::optional<glm::vec2> targetScreenPoint(const GameObject& object, std::string& problem);

} // namespace tw
