#pragma once
// How the menu screens read a tap: only a press counts (the frame a finger or the primary mouse button goes
// down), and what it pressed is the first collider a ray through that point from the screen's camera hits.
// On a touch device the touch list is read; elsewhere the primary mouse button stands in for one touch.
#include <glm/vec2.hpp>
#include <optional>

#include "platform/physics/RaycastHit.h"

namespace tw {
class Camera;
class Input;
} // namespace tw

class ScreenTap {
public:
    /// The collider hit by this frame's press through `camera`; nothing without a press, camera or hit.
    static std::optional<tw::RaycastHit> pressHit(const tw::Camera* camera);
    /// Whether a press began this frame in `input`, and where (screen pixels, origin bottom-left).
    static std::optional<glm::vec2> pressPoint(const tw::Input& input);
};
