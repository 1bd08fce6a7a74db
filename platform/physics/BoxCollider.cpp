/*
 * Describes the box with its centre and size, before any scaling.
 */
#include "platform/physics/BoxCollider.h"

namespace tw {

ShapeDesc BoxCollider::shapeDesc() const {
    ShapeDesc s;
    s.kind = ShapeDesc::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
}

} // namespace tw
