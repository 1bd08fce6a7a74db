/*
 * Describes the surface in local units, with size.y becoming the z extent.
 */
#include "platform/physics/PlaneCollider.h"

namespace tw {

ShapeDesc PlaneCollider::shapeDesc() const {
    ShapeDesc s;
    s.kind = ShapeDesc::Kind::Plane;
    s.center = center;
    s.size = {size.x, 0.0f, size.y};
    return s;
}

} // namespace tw
