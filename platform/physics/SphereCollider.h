#pragma once
#include "platform/physics/Collider.h"

namespace tw {

/// A sphere of `radius` at `center`; under a non-uniform scale the largest axis scales the radius.
class SphereCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;

    ShapeDesc shapeDesc() const override;
};

} // namespace tw
