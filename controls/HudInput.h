#pragma once
// How the HUD reads a finger: a press is the frame a touch begins (on a touch device) or the primary mouse
// button goes down (elsewhere, where the mouse stands in for one finger); what a point hits is the first
// collider along the ray from a camera through it. The HUD buttons carry colliders on the HUD layer, seen
// by the orthographic camera tagged "HUDCamera".
#include <glm/vec2.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace tw {
class Camera;
class Input;
class Scene;
} // namespace tw

class HudInput {
public:
    /// Where presses began this frame: every touch in its first frame on a touch device, else the pointer
    /// position in the frame the primary mouse button went down. Screen pixels, origin bottom-left.
    static std::vector<glm::vec2> pressPoints(const tw::Input& input);
    /// The first press of this frame, if any.
    static std::optional<glm::vec2> pressPoint(const tw::Input& input);
    /// The first collider along the ray from `camera` through `screen`, within `maxDistance`; nothing
    /// without a camera.
    static std::optional<tw::RaycastHit> hit(const tw::Camera* camera, glm::vec2 screen,
                                             float maxDistance = tw::Physics::kInfinity);
    /// The tag of what the first press of this frame hits through `camera`; empty when nothing was hit.
    static std::string_view pressedTag(const tw::Input& input, const tw::Camera* camera);
    /// The camera on the first active object tagged "HUDCamera", or null.
    static tw::Camera* hudCamera(const tw::Scene& scene);
};
