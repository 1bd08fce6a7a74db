#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <variant>

#include "platform/scene/Ref.h"

namespace tw {

/// The argument of a message by name. Numbers convert to the handler's parameter type.
using Value = std::variant<std::monostate, bool, int, float, std::string, glm::vec2, glm::vec3, ObjectRef>;

} // namespace tw
