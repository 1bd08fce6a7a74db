// Keeping Bullet in step with the scene: placing colliders, building bodies, following transforms and
// writing dynamic poses back.
#include <algorithm>

#include "platform/core/Assert.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/WorldState.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace tw::physics_detail {
namespace {

// The nearest rigid body in the world on the collider's object or above it.

int depthOf(const Transform& t) {
    // A root has depth 0 and its grandchild depth 2.
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent())
        ++d;
    return d;
}

// Scale is left out because a Bullet transform here is rigid; buildShape receives the scale
// instead.
btTransform objectPose(const Transform& t) {
    return toBt(t.position(), t.rotation());
}

btTransform comFrame(const glm::vec3& com) {
    return btTransform(btQuaternion::getIdentity(), toBt(com));
}

// Inertia of a solid part about the body's centre of mass, in the body's axes (products dropped).
btVector3 partInertia(const btCollisionShape& shape, const btTransform& pose, float mass, const btVector3& com) {
    // Bullet gives the inertia along the shape's own axes. Scaling the columns of R by it and
    // multiplying by R transposed turns it into the body's axes, of which the diagonal is kept.
    btVector3 local(0, 0, 0);
    const_cast<btCollisionShape&>(shape).calculateLocalInertia(mass, local);
    btMatrix3x3 r = pose.getBasis();
    btMatrix3x3 rotated = r.scaled(local) * r.transpose();
    btVector3 lo, hi;
    // The middle of the bounding box stands in for the part's centre of mass.
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 d = pose * ((lo + hi) * 0.5f) - com;
    float d2 = d.length2();
    // Parallel axis theorem: a part of mass 2 offset by (0, 3, 0) adds 2 * 9 = 18 about x and z,
    // and nothing about y.
    return btVector3(rotated[0][0] + mass * (d2 - d.x() * d.x()), rotated[1][1] + mass * (d2 - d.y() * d.y()),
                     rotated[2][2] + mass * (d2 - d.z() * d.z()));
}

} // namespace

btTransform WorldState::bodyObjectPose(const BodyRecord& b) const {
    return objectPose(b.rigidbody->transform());
}

btTransform WorldState::colliderPose(const ColliderRecord& r) const {
    const Transform& t = r.collider->transform();
    if (r.controller) {
        // Upright whatever the object's rotation.
        glm::vec3 c = t.position() +
                      t.rotation() * (static_cast<const CharacterController*>(r.collider)->center * t.lossyScale());
        return btTransform(btQuaternion::getIdentity(), toBt(c));
    }
    return objectPose(t) * r.built.offset;
}

// --- Bullet world membership -----------------------------------------------------------------------------

void WorldState::addToWorld(ColliderRecord& r) {
    // There is no object for a compound member or for a collider whose shape could not be built.
    if (r.inWorld || !r.object)
        return;
    // The same group and a full mask are given throughout, which leaves the choice of pairs to
    // PairFilter. Controllers are rigid bodies, so they must be added and removed through the
    // rigid body calls.
    if (r.controller)
        world->addRigidBody(static_cast<btRigidBody*>(r.object.get()), 1, -1);
    else
        world->addCollisionObject(r.object.get(), 1, -1);
    r.inWorld = true;
}

void WorldState::removeFromWorld(ColliderRecord& r) {
    if (!r.inWorld)
        return;
    if (r.controller)
        world->removeRigidBody(static_cast<btRigidBody*>(r.object.get()));
    else
        world->removeCollisionObject(r.object.get());
    r.inWorld = false;
}

void WorldState::addToWorld(BodyRecord& b) {
    if (b.inWorld)
        return;
    world->addRigidBody(b.body.get(), 1, -1);
    b.inWorld = true;
}

void WorldState::removeFromWorld(BodyRecord& b) {
    if (!b.inWorld)
        return;
    world->removeRigidBody(b.body.get());
    b.inWorld = false;
}

void WorldState::refreshPairs(btCollisionObject* o) {
    // Taking an object out and putting it back drops its pairs and lets the filter decide afresh.
    auto* a = static_cast<Actor*>(o->getUserPointer());
    if (!a)
        return;
    if (a->isBody()) {
        if (a->body->inWorld) {
            removeFromWorld(*a->body);
            addToWorld(*a->body);
        }
    } else if (a->collider->inWorld) {
        removeFromWorld(*a->collider);
        addToWorld(*a->collider);
    }
}

// Wakes sleeping dynamic bodies and passes over static and kinematic ones. Returning true keeps
// the broadphase query going.
struct WakeCallback : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (auto* rb = btRigidBody::upcast(o); rb && !rb->isStaticOrKinematicObject() && !rb->isActive())
            rb->activate(true);
        return true;
    }
};

void WorldState::wakeAround(const btCollisionObject& o) {
    if (!bodiesAsleep)
        return; // nobody to wake
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    WakeCallback cb;
    broadphase.aabbTest(lo, hi, cb);
}

// --- Placing colliders -----------------------------------------------------------------------------------

void WorldState::place(ColliderRecord& r, BodyRecord* owner) {
    r.owner = owner;
    r.placed = true;
    r.inCompound = false;
    r.actor.body = nullptr;
    // The collider already counts as placed here, so syncCollider does not try to build it again
    // until its description, scale, owner or trigger setting changes.
    if (!r.built.shape)
        return; // nothing to put in the world (a mesh that is missing, say)
    if (owner && !r.trigger && !r.controller) {
        r.inCompound = true;
        owner->members.push_back(&r);
        // The shape enters the compound only in rebuildBody, which sync runs after the colliders.
        owner->shapeDirty = true;
        return;
    }
    btTransform pose = colliderPose(r);
    if (r.controller) {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, r.built.shape.get());
        auto body = std::make_unique<btRigidBody>(info);
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setActivationState(DISABLE_DEACTIVATION);
        body->setCenterOfMassTransform(pose);
        r.object = std::move(body);
    } else {
        r.object = std::make_unique<btCollisionObject>();
        r.object->setCollisionShape(r.built.shape.get());
        r.object->setWorldTransform(pose);
        r.object->setInterpolationWorldTransform(pose);
        int flags = 0;
        if (owner) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            r.object->setActivationState(DISABLE_DEACTIVATION);
            owner->followers.push_back(&r);
            // Sharing the body pointer is what lets shouldPair reject a trigger against the body
            // it moves with.
            r.actor.body = owner;
        } else {
            flags |= btCollisionObject::CF_STATIC_OBJECT;
            r.object->setActivationState(ISLAND_SLEEPING);
        }
        if (r.trigger)
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        r.object->setCollisionFlags(flags);
    }
    r.object->setFriction(0.6f);
    r.object->setUserPointer(&r.actor);
    addToWorld(r);
    // Sleeping bodies do not look for new contacts by themselves, so a static collider appearing
    // among them has to wake them.
    if (!owner && !r.controller)
        wakeAround(*r.object);
}

void WorldState::unplace(ColliderRecord& r) {
    if (!r.placed)
        return;
    if (r.inCompound && r.owner) {
        BodyRecord& b = *r.owner;
        // Out of the compound now: the shape goes away with the record.
        b.compound->removeChildShape(r.built.shape.get());
        auto at = std::find(b.members.begin(), b.members.end(), &r);
        TW_ASSERT(at != b.members.end(), "a collider placed in a body's compound is not among its members: place "
                                         "and unplace colliders only through place()/unplace()");
        b.members.erase(at);
        b.shapeDirty = true;
    } else if (r.object) {
        removeFromWorld(r);
        if (r.owner) {
            auto& f = r.owner->followers;
            auto at = std::find(f.begin(), f.end(), &r);
            TW_ASSERT(at != f.end(), "a collider following a body is not among its followers: place and unplace "
                                     "colliders only through place()/unplace()");
            f.erase(at);
        }
        r.object.reset();
    }
    r.owner = nullptr;
    r.actor.body = nullptr;
    r.inCompound = false;
    r.placed = false;
    r.built = BuiltShape{};
    structureDirty = true;
}

namespace {

constexpr float kTriggerSlack = 0.25f; // metres a lone trigger's broadphase box is grown by when it moves on

// updateSingleAabb for a lone trigger, with a looser box. Bullet's own box follows each move but reaches
// only 5 cm past the shape, so a trigger that moves every frame (a soldier's hit boxes move with each
// step and each animation frame, and are brought up to date for the queries in between) goes back into
// the tree and looks for new pairs each time. Here the box Bullet keeps is grown by the slack when the
// trigger leaves it, and moves within it cost neither. Queries and contacts still use the exact shape.
void updateTriggerAabb(btCollisionWorld& world, btCollisionObject& o) {
    auto* proxy = static_cast<btDbvtProxy*>(o.getBroadphaseHandle());
    if (!proxy || !proxy->leaf) {
        world.updateSingleAabb(&o);
        return;
    }
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    const btVector3 contact(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    lo -= contact;
    hi += contact;
    if (!proxy->leaf->volume.Contain(btDbvtVolume::FromMM(lo, hi))) {
        const btVector3 slack(kTriggerSlack, kTriggerSlack, kTriggerSlack);
        world.getBroadphase()->setAabb(proxy, lo - slack, hi + slack, world.getDispatcher());
    }
    world.getBroadphase()->setAabb(proxy, lo, hi, world.getDispatcher());
}

} // namespace

void WorldState::updateLone(ColliderRecord& r, bool moved) {
    if (!r.object)
        return;
    // Bodies asleep where a static solid was or now is have to notice it moved. A trigger needs no
    // waking: Bullet keeps testing a lone trigger against sleeping bodies.
    const bool wake = moved && !r.owner && !r.controller && !r.trigger;
    if (wake)
        wakeAround(*r.object);
    btTransform pose = colliderPose(r);
    r.object->setWorldTransform(pose);
    if (r.inWorld) {
        if (r.trigger)
            updateTriggerAabb(*world, *r.object);
        else
            world->updateSingleAabb(r.object.get());
    }
    if (wake)
        wakeAround(*r.object);
}

// --- Bodies ----------------------------------------------------------------------------------------------

void WorldState::updateBodySettings(BodyRecord& b) {
    Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    if (rb.useGravity != b.gravity || !b.everPlaced) {
        b.gravity = rb.useGravity;
        if (b.gravity) {
            // The flag matters as well as the value: without it Bullet writes the world's gravity
            // into a dynamic body whenever it is added to the world, which rebuildBody does.
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(world->getGravity());
        } else {
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
        body.activate(true);
    }
    if (rb.constraints != b.constraints || rb.freezeRotation != b.freeze || !b.everPlaced) {
        b.constraints = rb.constraints;
        b.freeze = rb.freezeRotation;
        using namespace RigidbodyConstraints;
        int c = b.constraints;
        // A factor of 0 cancels motion along that axis and 1 leaves it alone. freezeRotation
        // overrides the separate rotation bits.
        body.setLinearFactor(
            btVector3((c & FreezePositionX) ? 0 : 1, (c & FreezePositionY) ? 0 : 1, (c & FreezePositionZ) ? 0 : 1));
        if (b.freeze)
            body.setAngularFactor(0);
        else
            body.setAngularFactor(
                btVector3((c & FreezeRotationX) ? 0 : 1, (c & FreezeRotationY) ? 0 : 1, (c & FreezeRotationZ) ? 0 : 1));
        body.activate(true);
    }
}

// Brings shape, centre of mass, mass, pose and settings up to date together, because they depend
// on each other: a moved member shifts the centre of mass, which shifts every child, the inertia
// and the body's own transform. The cheaper placeBodyFromTransform serves when only the body's
// transform changed.
void WorldState::rebuildBody(BodyRecord& b) {
    Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    const btTransform objPose = bodyObjectPose(b);
    const btTransform toBody = objPose.inverse();
    // Poses relative to the unscaled body object. They stay valid while the body and its members
    // move as one, so they are worked out again only when a member was added, removed or moved.
    if (b.shapeDirty || b.membersMoved)
        for (ColliderRecord* m : b.members)
            m->relPose = toBody * objectPose(m->collider->transform()) * m->built.offset;

    // Centre of mass: explicit, or the members' centres weighted by volume.
    glm::vec3 com = rb.com_;
    if (!rb.explicitCom_) {
        float total = 0;
        btVector3 sum(0, 0, 0);
        // Volumes 1 at x = 0 and 3 at x = 4 give (0 * 1 + 4 * 3) / 4 = 3. The small floor on the
        // volume keeps the total above zero for flat shapes.
        for (ColliderRecord* m : b.members) {
            btVector3 lo, hi;
            m->built.shape->getAabb(btTransform::getIdentity(), lo, hi);
            float w = std::max(m->built.volume, 1e-9f);
            sum += (m->relPose * ((lo + hi) * 0.5f)) * w;
            total += w;
        }
        com = total > 0 ? toGlm(sum / total) : glm::vec3(0.0f);
        // The derived centre is stored in the component too, while explicitCom_ stays false so
        // that it is derived again next time.
        rb.com_ = com;
    }
    b.com = com;
    b.comApplied = rb.explicitCom_;
    // Bullet puts a body's origin at its centre of mass, so children are shifted back by it: with
    // com (0, 1, 0), a part at (0, 1, 0) ends up at the origin.
    const btTransform fromCom = comFrame(com).inverse();

    if (b.shapeDirty) {
        // Contacts cached for the body's pairs refer to the old shape; leaving the world drops
        // them. addToWorld near the end puts the body back and the filter judges its pairs afresh.
        removeFromWorld(b);
        // A tree over the parts pays off for many parts; for a few a plain list is faster and its ray
        // tests allocate nothing.
        auto compound = std::make_unique<btCompoundShape>(b.members.size() > 4, int(b.members.size()));
        for (ColliderRecord* m : b.members)
            compound->addChildShape(fromCom * m->relPose, m->built.shape.get());
        // The body must point at the new shape before the old compound is destroyed by the
        // assignment below.
        body.setCollisionShape(b.members.empty() ? static_cast<btCollisionShape*>(b.empty.get()) : compound.get());
        b.compound = std::move(compound);
    } else {
        // Reached only with an unchanged member list, so child i is still member i. Passing false
        // puts off the bounding box, which is then worked out once for all children.
        for (size_t i = 0; i < b.members.size(); ++i)
            b.compound->updateChildTransform(int(i), fromCom * b.members[i]->relPose, false);
        b.compound->recalculateLocalAabb();
    }

    // Mass and inertia; kinematic bodies have neither.
    b.kinematic = rb.isKinematic;
    b.mass = rb.mass;
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.kinematic) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(flags);
        // Bullet takes a mass of zero to mean an immovable body, so a dynamic one is kept above
        // it.
        float mass = std::max(rb.mass, 1e-4f);
        btVector3 inertia(0, 0, 0);
        float total = 0;
        for (ColliderRecord* m : b.members)
            total += std::max(m->built.volume, 1e-9f);
        // Each part gets mass in proportion to its volume: 10 kg over volumes 1 and 4 makes 2 kg
        // and 8 kg.
        for (ColliderRecord* m : b.members)
            inertia +=
                partInertia(*m->built.shape, m->relPose, mass * std::max(m->built.volume, 1e-9f) / total, toBt(com));
        if (b.members.empty())
            inertia = btVector3(0.1f, 0.1f, 0.1f) * mass; // a solid ball of 0.5 m
        // Bullet stores inverse inertia and turns a zero into zero, which would stop the body from
        // turning about that axis.
        inertia.setMax(btVector3(1e-6f, 1e-6f, 1e-6f));
        body.setMassProps(mass, inertia);
        // setActivationState has no effect on a body in DISABLE_DEACTIVATION, so one that was
        // kinematic has to be forced back before it can sleep again.
        if (body.getActivationState() == DISABLE_DEACTIVATION)
            body.forceActivationState(ACTIVE_TAG);
        // Continuous collision for anything that can cover more than half its own size in one step.
        btVector3 lo, hi;
        body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 d = hi - lo;
        float smallest = b.members.empty() ? 0.0f : std::min(d.x(), std::min(d.y(), d.z()));
        // A 1 x 0.2 x 2 box gets a threshold of 0.1 m per step and a swept sphere of radius 0.04
        // m. A threshold of 0, used for a body without colliders, turns the continuous test off.
        body.setCcdMotionThreshold(smallest > 0 ? 0.5f * smallest : 0.0f);
        body.setCcdSweptSphereRadius(0.2f * smallest);
    }
    body.updateInertiaTensor();
    updateBodySettings(b);

    const btTransform pose = objPose * comFrame(com);
    if (!b.everPlaced || !b.kinematic)
        body.setCenterOfMassTransform(pose);
    else
        body.setWorldTransform(pose);
    // Velocities held on the component until now are handed over once and cleared, so later
    // rebuilds keep the velocity the simulation has reached.
    if (!b.everPlaced) {
        body.setLinearVelocity(toBt(rb.pendingVelocity_));
        body.setAngularVelocity(toBt(rb.pendingAngularVelocity_));
        rb.pendingVelocity_ = rb.pendingAngularVelocity_ = glm::vec3(0.0f);
        b.everPlaced = true;
    }
    addToWorld(b);
    world->updateSingleAabb(&body);
    body.activate(true);
    for (ColliderRecord* f : b.followers)
        updateLone(*f, true);
    b.shapeDirty = b.massDirty = b.moved = b.membersMoved = false;
    // Recording the version keeps the next sync from taking this same pose for a new move.
    b.version = rb.transform().version();
}

// Moves a body whose shape and mass are unchanged. It relies on b.com and the compound from the
// last rebuildBody, so sync calls it only when none of the other flags is set.
void WorldState::placeBodyFromTransform(BodyRecord& b) {
    btRigidBody& body = *b.body;
    const btTransform pose = bodyObjectPose(b) * comFrame(b.com);
    if (b.kinematic) {
        body.setWorldTransform(pose);
    } else {
        body.setCenterOfMassTransform(pose);
        // A sleeping body would otherwise stay asleep at its new place, even in mid-air.
        body.activate(true);
    }
    if (b.inWorld)
        world->updateSingleAabb(&body);
    for (ColliderRecord* f : b.followers)
        updateLone(*f, true);
    b.moved = false;
    b.version = b.rigidbody->transform().version();
}

// --- The sync --------------------------------------------------------------------------------------------

void WorldState::syncCollider(ColliderRecord& r, bool hierarchyMoved) {
    Collider& c = *r.collider;
    const Transform& t = c.transform();
    const unsigned long long v = t.version();
    const bool moved = v != r.version;
    BodyRecord* owner = r.owner;
    // Which body a collider belongs to changes only with the hierarchy or the set of bodies.
    if (structureDirty || hierarchyMoved || !r.placed) {
        BodyRecord* above = bodyAbove(c);
        owner = r.controller ? nullptr : above;
        r.onBody = r.controller && above;
    }
    ShapeDesc desc = c.shapeDesc();
    const bool trigger = !r.controller && c.isTrigger;
    const glm::vec3 scale = moved || !r.placed ? t.lossyScale() : r.scale;
    const bool forDynamic = owner && !owner->kinematic && !trigger;
    if (!r.placed || owner != r.owner || trigger != r.trigger || desc != r.desc || scale != r.scale ||
        forDynamic != r.builtForDynamic) {
        unplace(r);
        r.desc = std::move(desc);
        r.scale = scale;
        r.trigger = trigger;
        r.builtForDynamic = forDynamic;
        r.built = buildShape(r.desc, scale, forDynamic, c);
        place(r, owner);
    } else if (moved) {
        if (r.inCompound)
            r.owner->membersMoved = true;
        else
            updateLone(r, true);
    }
    r.version = v;
}

void WorldState::sync() {
    // Bodies first: their kind decides how their colliders are built.
    for (auto& bp : bodies) {
        BodyRecord& b = *bp;
        Rigidbody& rb = *b.rigidbody;
        if (rb.isKinematic != b.kinematic) {
            b.kinematic = rb.isKinematic;
            b.shapeDirty = true;
        }
        if (rb.mass != b.mass || rb.explicitCom_ != b.comApplied || (rb.explicitCom_ && rb.com_ != b.com))
            b.massDirty = true;
        if (b.everPlaced)
            updateBodySettings(b);
        unsigned long long v = rb.transform().version();
        if (v != b.version) {
            b.moved = true;
            int d = depthOf(rb.transform());
            if (d != b.depth) {
                b.depth = d;
                depthsDirty = true;
            }
        }
    }

    const bool hierarchyMoved = seenHierarchy != Transform::hierarchyCounter();
    controllersOnBodies = false;
    for (auto& rp : colliders) {
        syncCollider(*rp, hierarchyMoved);
        controllersOnBodies = controllersOnBodies || rp->onBody;
    }

    placeBodies();

    orderBodies();
    structureDirty = false;
    clearMoved();
    seenHierarchy = Transform::hierarchyCounter();
    seenMeshes = MeshShapes::generation();
}

void WorldState::placeBodies() {
    for (auto& bp : bodies) {
        BodyRecord& b = *bp;
        if (b.shapeDirty || b.massDirty || b.membersMoved || !b.everPlaced)
            rebuildBody(b);
        else if (b.moved)
            placeBodyFromTransform(b);
    }
}

void WorldState::orderBodies() {
    if (!depthsDirty)
        return;
    writeOrder.clear();
    for (auto& b : bodies)
        writeOrder.push_back(b.get());
    std::stable_sort(writeOrder.begin(), writeOrder.end(),
                     [](const BodyRecord* x, const BodyRecord* y) { return x->depth < y->depth; });
    depthsDirty = false;
}

bool WorldState::mayWait(const ColliderRecord& r, Need need, int layerMask) {
    if (need == Need::All || !r.placed || r.inCompound || !r.object)
        return false;
    if (need == Need::Solids)
        return r.trigger;
    return !((unsigned(layerMask) >> unsigned(r.collider->gameObject().layer())) & 1u);
}

void WorldState::syncIfChanged(Need need, int layerMask, const Reach* reach) {
    if (needsWholeSync()) {
        sync();
        return;
    }
    if (movedColliders.empty() && movedBodies.empty())
        return;
    // Only what moved, in the whole sync's order: bodies first, their colliders, then the bodies' poses.
    // Fields changed without a move wait for the next step's whole sync.
    bool bodiesTouched = false;
    for (BodyRecord* bp : movedBodies) {
        BodyRecord& b = *bp;
        b.queued = false;
        Rigidbody& rb = *b.rigidbody;
        if (rb.isKinematic != b.kinematic) {
            b.kinematic = rb.isKinematic;
            b.shapeDirty = true;
            bodiesTouched = true;
        }
        if (rb.transform().version() != b.version) {
            b.moved = true;
            bodiesTouched = true;
            int d = depthOf(rb.transform());
            if (d != b.depth) {
                b.depth = d;
                depthsDirty = true;
            }
        }
    }
    movedBodies.clear();

    // Lone colliders a query cannot see stay queued for a later sync. A soldier's hit boxes move with
    // the soldier's step and again with its animation; a ray in between that passes far from where the
    // step carried them leaves them for the next query after the animation.
    size_t kept = 0;
    for (size_t i = 0; i < movedColliders.size(); ++i) {
        ColliderRecord& r = *movedColliders[i];
        if (mayWait(r, need, layerMask) || (reach && outOfReach(r, *reach))) {
            movedColliders[kept++] = &r;
            continue;
        }
        r.queued = false;
        bodiesTouched = bodiesTouched || r.inCompound;
        syncCollider(r, false);
        bodiesTouched = bodiesTouched || r.inCompound;
        controllersOnBodies = controllersOnBodies || r.onBody;
    }
    movedColliders.resize(kept);

    if (bodiesTouched)
        placeBodies();
    orderBodies();
    // A collider rebuilt in another place (a new shape, a trigger now) can change who owns what.
    if (structureDirty)
        sync();
}

bool WorldState::writeBack() {
    // A body with no children and no riding triggers moves nothing but itself and the colliders on its
    // own object, whose versions are taken here; when every written body is like that, the sync after
    // the step has nothing to do.
    bool others = !inSync() || controllersOnBodies;
    bool asleep = false;
    for (BodyRecord* b : writeOrder) {
        if (!b->kinematic && b->inWorld && !b->body->isActive())
            asleep = true;
        if (b->kinematic || !b->inWorld || !b->body->isActive())
            continue;
        btTransform t = b->body->getWorldTransform() * comFrame(b->com).inverse();
        Transform& tr = b->rigidbody->transform();
        tr.setPositionAndRotation(toGlm(t.getOrigin()), toGlm(t.getRotation()));
        b->version = tr.version();
        for (ColliderRecord* m : b->members)
            m->version = m->collider->transform().version();
        others = others || !tr.children().empty() || !b->followers.empty();
    }
    // Only a step or Rigidbody::sleep puts a body to sleep.
    bodiesAsleep = asleep;
    if (!others)
        clearMoved();
    return others;
}

} // namespace tw::physics_detail
