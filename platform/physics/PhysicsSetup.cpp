/*
 * Makes the physics components known to a type registry and gives an engine its PhysicsWorld.
 * installPhysics does both, types first, and can be called again on the same engine: it skips
 * whichever part is already there and returns the existing world. registerPhysics can also be
 * called alone, for a registry without a world, but makes no check for earlier registration
 * itself.
 */
#include "platform/physics/PhysicsSetup.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/Engine.h"

namespace tw {

void registerPhysics(TypeRegistry& registry) {
    registry.add<BoxCollider>("BoxCollider")
        .field("isTrigger", &BoxCollider::isTrigger)
        .field("center", &BoxCollider::center)
        .field("size", &BoxCollider::size);
    registry.add<SphereCollider>("SphereCollider")
        .field("isTrigger", &SphereCollider::isTrigger)
        .field("center", &SphereCollider::center)
        .field("radius", &SphereCollider::radius);
    registry.add<CapsuleCollider>("CapsuleCollider")
        .field("isTrigger", &CapsuleCollider::isTrigger)
        .field("center", &CapsuleCollider::center)
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
    // Both mesh sources are registered, though shapeDesc() reads vertices and triangles only while
    // mesh is empty. The cached copies are left out, since they are rebuilt from these fields.
    registry.add<MeshCollider>("MeshCollider")
        .field("isTrigger", &MeshCollider::isTrigger)
        .field("mesh", &MeshCollider::mesh)
        .field("convex", &MeshCollider::convex)
        .field("vertices", &MeshCollider::vertices)
        .field("triangles", &MeshCollider::triangles);
    registry.add<PlaneCollider>("PlaneCollider")
        .field("isTrigger", &PlaneCollider::isTrigger)
        .field("center", &PlaneCollider::center)
        .field("size", &PlaneCollider::size);
    // centerOfMass is registered as a getter and setter pair instead of a member pointer, so
    // access through the registry runs those methods.
    registry.add<Rigidbody>("Rigidbody")
        .field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("freezeRotation", &Rigidbody::freezeRotation)
        .field("constraints", &Rigidbody::constraints)
        .property("centerOfMass", &Rigidbody::centerOfMassSetting, &Rigidbody::setCenterOfMassSetting);
    // The inherited isTrigger is not listed here, unlike for MeshCollider. Flags, velocity and
    // fall speed are left out too: they are results of moving, not settings.
    registry.add<CharacterController>("CharacterController")
        .field("center", &CharacterController::center)
        .field("radius", &CharacterController::radius)
        .field("height", &CharacterController::height)
        .field("slopeLimit", &CharacterController::slopeLimit)
        .field("stepOffset", &CharacterController::stepOffset)
        .field("skinWidth", &CharacterController::skinWidth)
        .field("minMoveDistance", &CharacterController::minMoveDistance);
    registry.add<WheelCollider>("WheelCollider")
        .field("center", &WheelCollider::center)
        .field("radius", &WheelCollider::radius)
        .field("suspensionDistance", &WheelCollider::suspensionDistance)
        .field("suspensionSpring", &WheelCollider::suspensionSpring)
        .field("mass", &WheelCollider::mass)
        .field("wheelDampingRate", &WheelCollider::wheelDampingRate)
        .field("forwardFriction", &WheelCollider::forwardFriction)
        .field("sidewaysFriction", &WheelCollider::sidewaysFriction)
        .field("motorTorque", &WheelCollider::motorTorque)
        .field("brakeTorque", &WheelCollider::brakeTorque)
        .field("steerAngle", &WheelCollider::steerAngle);
}

PhysicsWorld& installPhysics(Engine& engine) {
    // BoxCollider stands for the whole set, because registerPhysics adds all the types together.
    // If it is found, none of the others is added, so it must not be registered on its own
    // beforehand.
    if (!engine.registry().find("BoxCollider"))
        registerPhysics(engine.registry());
    if (PhysicsWorld* w = engine.service<PhysicsWorld>())
        return *w;
    // The engine receives the shared pointer; the caller gets a plain reference, which does not
    // keep the world alive.
    return *engine.addService(std::make_shared<PhysicsWorld>(engine));
}

} // namespace tw
