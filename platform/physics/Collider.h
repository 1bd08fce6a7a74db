#pragma once
#include <glm/vec3.hpp>
#include <memory>

#include "platform/physics/MeshShapes.h"
#include "platform/scene/Component.h"

namespace tw {

class Rigidbody;
class PhysicsWorld;
namespace physics_detail {
struct WorldState;
struct ColliderRecord;
} // namespace physics_detail

/// The geometry of one collider in its object's space, before the object's scale. The physics world
/// builds its shape from this and rebuilds it when the description or the object's scale changes.
struct ShapeDesc {
    enum class Kind { None, Box, Sphere, Capsule, Mesh, Plane };
    Kind kind = Kind::None;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f}; // box: full edge lengths; plane: x and z extent (y unused)
    float radius = 0.5f;  // sphere, capsule
    float height = 2.0f;  // capsule: total height, caps included
    int axis = 1;         // capsule: 0 x, 1 y, 2 z
    std::shared_ptr<const MeshData> mesh;
    bool convex = false; // mesh: use its convex hull

    bool operator==(const ShapeDesc&) const = default;
};

/// A solid or trigger volume on a scene object. Without an enabled rigid body on its object or an
/// ancestor it is static: it stays where its transform puts it and follows the transform when that moves
/// (also as the child of a moving object). Below a rigid body it is part of that body's shape.
///
/// Colliders join the physics world when enabled on an active object and leave it when disabled or
/// deactivated; a collider that is not in the world is neither hit, nor touched, nor found by queries.
/// Changing a field takes effect at the next physics step, or at a query once the object has moved or a
/// collider joined or left since.
class Collider : public Behaviour {
public:
    /// A trigger reports overlaps (onTriggerEnter/Stay/Exit) and never pushes anything.
    bool isTrigger = false;

    /// The rigid body this collider moves with: the nearest enabled Rigidbody on its object or an ancestor
    /// that is active, or null for a static collider.
    Rigidbody* attachedRigidbody() const;

    /// Its geometry, from the component's fields.
    virtual ShapeDesc shapeDesc() const = 0;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

protected:
    /// Its entry in the physics world, null while it is not in one.
    physics_detail::ColliderRecord* physicsRecord() const { return record_; }

private:
    friend class PhysicsWorld;
    friend struct physics_detail::WorldState;
    physics_detail::ColliderRecord* record_ = nullptr;
};

} // namespace tw
