/*
 * Runs the physics of one engine on top of a WorldState, which holds the Bullet world and the
 * records of colliders, bodies and wheels. Each fixed step brings Bullet up to date with the
 * scene, simulates, writes the results back and then dispatches contacts. Components join and
 * leave through the add and remove calls, and their record pointer tells whether they are in.
 * Changes to what may collide must also refresh the pairs Bullet already has.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/detail/WorldState.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace tw {

using physics_detail::toBt;
using physics_detail::toGlm;

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(&engine), state_(std::make_unique<physics_detail::WorldState>(engine)) {}

// Defaulted here, where WorldState is a complete type, as destroying it through its unique_ptr
// requires.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::of(Engine& engine) { return engine.service<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::current() {
    Engine* e = Engine::currentOrNull();
    return e ? of(*e) : nullptr;
}

void PhysicsWorld::fixedStep(float dt) {
    physics_detail::WorldState& s = *state_;
    if (!s.onMainThread("the physics step") || dt <= 0)
        return;
    s.lastStep = dt;
    s.sync();
    // Has to come before the drag and the solver change the velocities, because a collision
    // reports the speed it came in with.
    s.recordPreStepVelocities();
    for (auto& b : s.bodies) {
        if (!b->inWorld || b->kinematic || !b->body->isActive())
            continue;
        const Rigidbody& rb = *b->rigidbody;
        // Drag 2 at dt = 0.02 keeps 0.96 of the velocity. Drag 60 would give -0.2 and reverse the
        // motion, so the factor stops at 0.
        b->body->setLinearVelocity(b->body->getLinearVelocity() * std::max(0.0f, 1.0f - rb.drag * dt));
        b->body->setAngularVelocity(b->body->getAngularVelocity() * std::max(0.0f, 1.0f - rb.angularDrag * dt));
    }
    s.stepWheels(dt);
    // With 0 substeps Bullet advances once by exactly dt, without accumulating or interpolating
    // time of its own.
    s.world->stepSimulation(dt, 0, dt);
    const bool resync = s.writeBack();
    s.dispatchContacts(resync);
}

void PhysicsWorld::sceneUnloading() {
    physics_detail::WorldState& s = *state_;
    s.pairs.clear();
    // The pairs are keyed by raw collider pointers, so a pair goes as soon as either side does not
    // outlive the scene.
    for (auto it = s.ignored.begin(); it != s.ignored.end();) {
        if (!it->first->gameObject().persistent() || !it->second->gameObject().persistent())
            it = s.ignored.erase(it);
        else
            ++it;
    }
    // Gathered first and removed afterwards, so that the loop over s.colliders does not run while
    // removeCollider changes the list. The bodies below are handled the same way.
    std::vector<physics_detail::ColliderRecord*> colliders;
    for (auto& r : s.colliders)
        if (!r->collider->gameObject().persistent())
            colliders.push_back(r.get());
    for (auto* r : colliders)
        s.removeCollider(r);
    std::vector<physics_detail::BodyRecord*> bodies;
    for (auto& b : s.bodies)
        if (!b->rigidbody->gameObject().persistent())
            bodies.push_back(b.get());
    for (auto* b : bodies)
        s.removeBody(b);
    // The null pointer set here is also the mark by which the erase below picks the records to
    // drop; the wheel must let go of its record before that frees it.
    for (auto& w : s.wheels)
        if (!w->wheel->gameObject().persistent())
            w->wheel->wheel_ = nullptr;
    s.wheels.erase(std::remove_if(s.wheels.begin(), s.wheels.end(), [](auto& w) { return !w->wheel->wheel_; }),
                   s.wheels.end());
}

std::optional<RaycastHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                int layerMask) {
    return state_->raycast(origin, direction, maxDistance, layerMask);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const glm::vec3& center, float radius, int layerMask) {
    return state_->overlapSphere(center, radius, layerMask);
}

void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    physics_detail::WorldState& s = *state_;
    if (!s.onMainThread("ignoreCollision") || &a == &b)
        return;
    const Collider* pa = &a;
    const Collider* pb = &b;
    // Ordering the two addresses gives one key for the pair, so (a, b) and (b, a) find the same
    // entry.
    std::pair<const Collider*, const Collider*> key = pa < pb ? std::pair(pa, pb) : std::pair(pb, pa);
    bool changed = ignore ? s.ignored.insert(key).second : s.ignored.erase(key) > 0;
    if (!changed)
        return;
    // Let the pair filter look at both again.
    for (Collider* c : {&a, &b}) {
        physics_detail::ColliderRecord* r = c->record_;
        if (!r || !r->placed)
            continue;
        // A collider with a Bullet object of its own is refreshed through that; one merged into a
        // body's compound shape has to go through the body's object.
        if (r->object)
            s.refreshPairs(r->object.get());
        else if (r->inCompound && r->owner)
            s.refreshPairs(r->owner->body.get());
    }
}

void PhysicsWorld::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
    physics_detail::WorldState& s = *state_;
    // When collides equals !ignore the matrix already says what is asked, and the costly refresh
    // of every pair is skipped.
    if (!s.onMainThread("ignoreLayerCollision") || engine_->layers().collides(layerA, layerB) != ignore)
        return;
    engine_->layers().setCollides(layerA, layerB, !ignore);
    for (auto& r : s.colliders)
        if (r->placed && r->object)
            s.refreshPairs(r->object.get());
    // Colliders inside a compound have no object for the loop above to refresh, so their bodies
    // are done here.
    for (auto& b : s.bodies)
        s.refreshPairs(b->body.get());
}

bool PhysicsWorld::ignoring(const Collider& a, const Collider& b) const {
    return state_->ignoredColliders(&a, &b);
}

glm::vec3 PhysicsWorld::gravity() const {
    return toGlm(state_->world->getGravity());
}

void PhysicsWorld::setGravity(const glm::vec3& g) {
    physics_detail::WorldState& s = *state_;
    s.world->setGravity(toBt(g));
    // Bullet keeps a gravity for each body, so those that use it are given the new value one by
    // one. They are also woken, since a sleeping body would not react to the change.
    for (auto& b : s.bodies)
        if (b->gravity) {
            b->body->setGravity(toBt(g));
            b->body->activate(true);
        }
}

void PhysicsWorld::syncTransforms() {
    if (state_->onMainThread("syncTransforms"))
        state_->syncIfChanged();
}

// Only the Bullet simulation: no transform sync, drag, wheels, write-back or contact call-backs,
// unlike fixedStep().
void PhysicsWorld::rawStep(float dt) {
    state_->world->stepSimulation(dt, 0, dt);
    state_->bodiesAsleep = true; // not looked at: bodies may have gone to sleep
}

std::optional<float> PhysicsWorld::rawRayTest(const glm::vec3& from, const glm::vec3& to) {
    return state_->rawRay(from, to);
}

// Syncs first, so that pending scene changes are in the count.
int PhysicsWorld::objectCount() {
    syncTransforms();
    return state_->world->getNumCollisionObjects();
}

void PhysicsWorld::addCollider(Collider& c) {
    if (!c.record_)
        c.record_ = state_->addCollider(c);
}

void PhysicsWorld::removeCollider(Collider& c) {
    if (c.record_)
        state_->removeCollider(c.record_);
}

// Beyond leaving the world, this drops every ignore entry naming the collider, whose address must
// not stay behind as a key once it is gone.
void PhysicsWorld::forgetCollider(Collider& c) {
    removeCollider(c);
    auto& ignored = state_->ignored;
    for (auto it = ignored.begin(); it != ignored.end();) {
        if (it->first == &c || it->second == &c)
            it = ignored.erase(it);
        else
            ++it;
    }
}

void PhysicsWorld::addBody(Rigidbody& b) {
    if (!b.record_)
        b.record_ = state_->addBody(b);
}

void PhysicsWorld::removeBody(Rigidbody& b) {
    if (b.record_)
        state_->removeBody(b.record_);
}

// The wheels list owns the record and the component only borrows a pointer to it, which also makes
// a second add do nothing.
void PhysicsWorld::addWheel(WheelCollider& w) {
    if (w.wheel_)
        return;
    auto r = std::make_unique<physics_detail::WheelRecord>();
    r->wheel = &w;
    r->serial = state_->nextSerial++;
    w.wheel_ = r.get();
    state_->wheels.push_back(std::move(r));
}

void PhysicsWorld::removeWheel(WheelCollider& w) {
    if (!w.wheel_)
        return;
    auto& v = state_->wheels;
    // The record is found by comparing with w.wheel_, so that pointer may be cleared only after
    // the erase.
    v.erase(std::remove_if(v.begin(), v.end(), [&](auto& r) { return r.get() == w.wheel_; }), v.end());
    w.wheel_ = nullptr;
}

} // namespace tw
