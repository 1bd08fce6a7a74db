#pragma once
#include <glm/vec2.hpp>

#include "platform/physics/Collider.h"

namespace tw {

/// A flat surface in its object's x/z plane facing +y, `size` wide (x, z; metres before scale), 10 x 10
/// by default; for the sea and floors. It is solid a little way below the surface (a thin slab), so
/// objects rest on it from above and rays from above or below hit it.
class PlaneCollider : public Collider {
public:
    static constexpr float kThickness = 0.1f; // metres of solid below the surface

    glm::vec3 center{0.0f};
    glm::vec2 size{10.0f, 10.0f};

    ShapeDesc shapeDesc() const override;
};

} // namespace tw
