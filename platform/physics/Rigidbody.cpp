/*
 * Carries velocity, force, torque and sleep requests to the Bullet body that the physics world
 * keeps for this component. Calls that touch the simulation first go through live(), which has a
 * new body placed if needed and brings its settings up to date. Without a live body, the velocity
 * setters store pending values that the getters return, while forces, torques and sleep requests
 * are dropped. Pose calls read and write the transform, and Bullet learns of a move when the world
 * next syncs.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/WorldState.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace tw {

using physics_detail::toBt;
using physics_detail::toGlm;

namespace {

// The body as Bullet has it, or null while it is out of the world. A body that joined this frame is
// built on first use, and constraints and gravity set since the last step apply before a force does.
btRigidBody* live(const Rigidbody& owner, physics_detail::BodyRecord* r) {
    if (!r)
        return nullptr;
    PhysicsWorld* w = PhysicsWorld::of(owner.engine());
    // Only a body that was never placed pays for a sync here. The flag is read again afterwards
    // because the sync may have placed it.
    if (!r->everPlaced && w)
        w->state().syncIfChanged();
    if (!r->everPlaced)
        return nullptr;
    if (w)
        w->state().updateBodySettings(*r);
    return r->body.get();
}

} // namespace

void Rigidbody::onEnable() {
    if (auto* w = engine().service<PhysicsWorld>())
        w->addBody(*this);
}

void Rigidbody::onDisable() {
    if (auto* w = engine().service<PhysicsWorld>())
        w->removeBody(*this);
}

glm::vec3 Rigidbody::centerOfMass() const {
    return com_;
}

void Rigidbody::setCenterOfMass(glm::vec3 local) {
    com_ = local;
    explicitCom_ = true;
}

void Rigidbody::resetCenterOfMass() {
    // Only the flag changes, so centerOfMass() goes on returning the old com_ until something
    // writes it again.
    explicitCom_ = false;
}

void Rigidbody::setCenterOfMassSetting(CenterOfMassSetting s) {
    if (s.automatic)
        resetCenterOfMass();
    else
        setCenterOfMass(s.value);
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    if (btRigidBody* b = live(*this, record_))
        return toGlm(b->getCenterOfMassPosition());
    return transform().transformPoint(com_);
}

glm::vec3 Rigidbody::velocity() const {
    if (btRigidBody* b = live(*this, record_))
        return toGlm(b->getLinearVelocity());
    return pendingVelocity_;
}

void Rigidbody::setVelocity(glm::vec3 v) {
    if (btRigidBody* b = live(*this, record_)) {
        b->setLinearVelocity(toBt(v));
        // Bullet does not move a sleeping body, so without this the new velocity would have no
        // effect.
        b->activate(true);
    } else {
        pendingVelocity_ = v;
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    if (btRigidBody* b = live(*this, record_))
        return toGlm(b->getAngularVelocity());
    return pendingAngularVelocity_;
}

void Rigidbody::setAngularVelocity(glm::vec3 w) {
    if (btRigidBody* b = live(*this, record_)) {
        b->setAngularVelocity(toBt(w));
        b->activate(true);
    } else {
        pendingAngularVelocity_ = w;
    }
}

glm::vec3 Rigidbody::pointVelocity(glm::vec3 worldPoint) const {
    // Bullet wants the offset from the centre of mass, in world axes, not the world point itself.
    if (btRigidBody* b = live(*this, record_))
        return toGlm(b->getVelocityInLocalPoint(toBt(worldPoint) - b->getCenterOfMassPosition()));
    return pendingVelocity_;
}

void Rigidbody::addForce(glm::vec3 force, ForceMode mode) {
    btRigidBody* b = live(*this, record_);
    // live() returns null for a null record_, so b must be tested before record_ is read.
    if (!b || record_->kinematic)
        return;
    btVector3 f = toBt(force);
    // Recovers the mass, or 0 for a body with no inverse mass. For a mass of 2, an Acceleration of
    // 3 becomes 6 N, and a VelocityChange of 3 becomes 6 N s, which changes the speed by 3 m/s.
    float m = b->getInvMass() > 0 ? 1.0f / b->getInvMass() : 0.0f;
    switch (mode) {
    case ForceMode::Force:
        b->applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        b->applyCentralForce(f * m);
        break;
    case ForceMode::Impulse:
        b->applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        b->applyCentralImpulse(f * m);
        break;
    }
    b->activate(true);
}

void Rigidbody::addRelativeForce(glm::vec3 force, ForceMode mode) {
    addForce(transform().rotation() * force, mode);
}

void Rigidbody::addForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode) {
    btRigidBody* b = live(*this, record_);
    if (!b || record_->kinematic)
        return;
    btVector3 f = toBt(force);
    // Lever arm from the centre of mass: 10 N along +z applied 2 m out along +x gives a torque of
    // -20 about y.
    btVector3 r = toBt(worldPoint) - b->getCenterOfMassPosition();
    float m = b->getInvMass() > 0 ? 1.0f / b->getInvMass() : 0.0f;
    switch (mode) {
    case ForceMode::Force:
        b->applyForce(f, r);
        break;
    case ForceMode::Acceleration:
        b->applyForce(f * m, r);
        break;
    case ForceMode::Impulse:
        b->applyImpulse(f, r);
        break;
    case ForceMode::VelocityChange:
        b->applyImpulse(f * m, r);
        break;
    }
    b->activate(true);
}

void Rigidbody::addTorque(glm::vec3 torque, ForceMode mode) {
    btRigidBody* b = live(*this, record_);
    if (!b || record_->kinematic)
        return;
    btVector3 t = toBt(torque);
    // Mass-independent modes scale by the inertia, so the same amount turns any body alike.
    auto scaled = [&] {
        // The basis is a pure rotation, so its transpose is its inverse. It takes the torque into
        // the body's axes, where the inertia is a plain diagonal.
        btVector3 local = b->getWorldTransform().getBasis().transpose() * t;
        btVector3 inv = b->getInvInertiaDiagLocal();
        // An axis with no inverse inertia cannot turn and gets 0 rather than a division by zero:
        // (0.5, 0.5, 0) becomes (2, 2, 0).
        btVector3 inertia(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0, inv.z() > 0 ? 1 / inv.z() : 0);
        return b->getWorldTransform().getBasis() * (local * inertia);
    };
    switch (mode) {
    case ForceMode::Force:
        b->applyTorque(t);
        break;
    case ForceMode::Acceleration:
        b->applyTorque(scaled());
        break;
    case ForceMode::Impulse:
        b->applyTorqueImpulse(t);
        break;
    case ForceMode::VelocityChange:
        b->applyTorqueImpulse(scaled());
        break;
    }
    b->activate(true);
}

void Rigidbody::addRelativeTorque(glm::vec3 torque, ForceMode mode) {
    addTorque(transform().rotation() * torque, mode);
}

glm::vec3 Rigidbody::position() const {
    return transform().position();
}

glm::quat Rigidbody::rotation() const {
    return transform().rotation();
}

void Rigidbody::movePosition(glm::vec3 p) {
    transform().setPosition(p);
}

void Rigidbody::moveRotation(glm::quat q) {
    transform().setRotation(q);
}

bool Rigidbody::isSleeping() const {
    btRigidBody* b = live(*this, record_);
    // A kinematic body, or one not yet placed, is reported as awake.
    return b && !record_->kinematic && !b->isActive();
}

void Rigidbody::wakeUp() {
    if (btRigidBody* b = live(*this, record_))
        b->activate(true);
}

void Rigidbody::sleep() {
    btRigidBody* b = live(*this, record_);
    if (!b || record_->kinematic)
        return;
    // The activation state alone leaves velocities in place, and the body would carry them on when
    // it wakes.
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->setActivationState(ISLAND_SLEEPING);
    if (PhysicsWorld* w = PhysicsWorld::of(engine()))
        w->state().bodiesAsleep = true;
}

} // namespace tw
