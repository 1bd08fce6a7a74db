#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "platform/fwd.h"

namespace tw {

class Rigidbody;

/// One point where two colliders touch, seen from the behaviour receiving the call-back.
struct ContactPoint {
    glm::vec3 point{0.0f};  // world, between the two surfaces
    glm::vec3 normal{0.0f}; // unit, from the other collider's surface towards this one
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    float separation = 0.0f; // metres; negative while the surfaces overlap
};

/// What onCollisionEnter/Stay/Exit receive: the other side of the contact. Pointers stay valid for the
/// call-back (keep a Ref for longer). On exit there are no contact points.
struct Collision {
    Collider* collider = nullptr;     // the other collider
    GameObject* gameObject = nullptr; // the other collider's object
    Transform* transform = nullptr;
    Rigidbody* rigidbody = nullptr; // the other's rigid body, null for a static collider
    /// Velocity of the other side minus this side at the first contact, just before the step that
    /// produced the contact (so an impact reports the speed it came in with), metres per second.
    glm::vec3 relativeVelocity{0.0f};
    /// Total impulse the step applied to resolve the contact, newton seconds, pushing this side.
    glm::vec3 impulse{0.0f};
    std::vector<ContactPoint> contacts;

    int contactCount() const { return int(contacts.size()); }
};

} // namespace tw
