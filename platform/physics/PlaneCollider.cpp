#include "platform/physics/PlaneCollider.h"

namespace tw {

ShapeSpec PlaneCollider::shapeSpec() const {
    ShapeSpec s;
    s.kind = ShapeSpec::Kind::Plane;
    s.center = center;
    s.size = {size.x, 0.0f, size.y};
    return s;
}

} // namespace tw
