#include "platform/physics/BoxCollider.h"

namespace tw {

ShapeSpec BoxCollider::shapeSpec() const {
    ShapeSpec s;
    s.kind = ShapeSpec::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
}

} // namespace tw
