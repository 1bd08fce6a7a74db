#pragma once
#include "platform/physics/Collider.h"

namespace tw {

/// A box of `size` (edge lengths, metres before scale) centred at `center` in its object's space.
class BoxCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    ShapeDesc shapeDesc() const override;
};

} // namespace tw
