#pragma once
#include "platform/physics/Collider.h"

namespace tw {

/// A capsule along one local axis (`direction` 0 = x, 1 = y, 2 = z): `height` is its whole length, caps
/// included (a height below twice the radius gives a sphere). The axis scale scales the height, the
/// larger of the other two the radius.
class CapsuleCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    ShapeDesc shapeDesc() const override;
};

} // namespace tw
