/*
 * Describes the capsule with its own dimensions, before any scaling.
 */
#include "platform/physics/CapsuleCollider.h"

namespace tw {

ShapeDesc CapsuleCollider::shapeDesc() const {
    ShapeDesc s;
    s.kind = ShapeDesc::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    // A direction outside 0 to 2 falls back to the y axis.
    s.axis = direction < 0 || direction > 2 ? 1 : direction;
    return s;
}

} // namespace tw
