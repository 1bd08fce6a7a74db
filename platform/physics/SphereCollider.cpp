/*
 * Describes the sphere in local units, leaving scale to be applied elsewhere.
 */
#include "platform/physics/SphereCollider.h"

namespace tw {

ShapeDesc SphereCollider::shapeDesc() const {
    ShapeDesc s;
    s.kind = ShapeDesc::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

} // namespace tw
