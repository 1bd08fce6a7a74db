#pragma once
#include "platform/fwd.h"

namespace tw {

class PhysicsWorld;

/// Registers the physics component types with their fields: BoxCollider, SphereCollider,
/// CapsuleCollider, MeshCollider, PlaneCollider, Rigidbody, CharacterController, WheelCollider.
void registerPhysics(TypeRegistry& registry);

/// Gives the engine its physics world (once; later calls return the same one) and registers the
/// component types if they are not yet. Call it while setting up the engine, before loading a scene.
PhysicsWorld& installPhysics(Engine& engine);

} // namespace tw
