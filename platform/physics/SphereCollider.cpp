#include "platform/physics/SphereCollider.h"

namespace tw {

ShapeSpec SphereCollider::shapeSpec() const {
    ShapeSpec s;
    s.kind = ShapeSpec::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

} // namespace tw
