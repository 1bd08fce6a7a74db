#pragma once
#include <glm/vec3.hpp>

#include "platform/fwd.h"

namespace tw {

class Rigidbody;

/// The first thing a ray struck. `collider` stays valid for the frame (keep a Ref for longer).
struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};  // world
    glm::vec3 normal{0.0f}; // unit, of the struck surface
    float distance = 0.0f;  // metres from the ray's origin

    GameObject& gameObject() const;
    Transform& transform() const;
    Rigidbody* rigidbody() const;
};

} // namespace tw
