#pragma once
#include <array>
#include <glm/glm.hpp>

#include "platform/render/Bounds.h"

namespace tw {

/// The six planes of a camera's view volume, pointing inward, from its view-projection matrix (clip z in
/// [-1, 1]). A box outside any plane is culled; boxes near the corners may pass (conservative).
class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);
    bool intersects(const Bounds& b) const;
    /// Whether the whole box lies inside every plane: nothing of it needs clipping.
    bool encloses(const Bounds& b) const;
    bool contains(const glm::vec3& p) const;

private:
    std::array<glm::vec4, 6> planes_;
};

} // namespace tw
