/*
 * Reaches the object, transform and body through the struck collider, which must therefore be
 * non-null and still alive.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

namespace tw {

GameObject& RaycastHit::gameObject() const {
    return collider->gameObject();
}
Transform& RaycastHit::transform() const {
    return collider->transform();
}
Rigidbody* RaycastHit::rigidbody() const {
    return collider->attachedRigidbody();
}

} // namespace tw
