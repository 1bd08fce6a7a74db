/*
 * Keeps the records that tie colliders and rigid bodies to their Bullet objects, and decides which
 * of those objects may meet. Components join through addCollider() and addBody(), which start
 * watching their transform; each move then queues the record once, until clearMoved() empties the
 * queues. Joining and leaving only mark the structure dirty, leaving owners to be worked out at
 * the next sync. Bullet's broadphase asks PairFilter, which follows the user pointers back to
 * Actors and applies the trigger, motion, layer and ignore rules of shouldPair().
 */
#include "platform/physics/detail/WorldState.h"

#include <algorithm>
#include <bit>

#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace tw::physics_detail {
namespace {
constexpr float kSleepLinear = 0.05f;  // m/s a body stays under for two seconds before it sleeps
constexpr float kSleepAngular = 0.05f; // rad/s
} // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    auto* a = o0 ? static_cast<const Actor*>(o0->getUserPointer()) : nullptr;
    auto* b = o1 ? static_cast<const Actor*>(o1->getUserPointer()) : nullptr;
    // An object without an Actor has no rules to apply, so it pairs with everything.
    if (!a || !b)
        return true;
    return state->shouldPair(*a, *b);
}

WorldState::WorldState(Engine& e) : engine(&e), mainThread(std::this_thread::get_id()), dispatcher(&config) {
    world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
    world->setGravity(btVector3(0, PhysicsWorld::kGravity, 0));
    filter.state = this;
    world->getPairCache()->setOverlapFilterCallback(&filter);
}

// Takes every object out of Bullet's world before its record is freed, since the world holds plain
// pointers to them. Components may outlive this state, so their watches end and their record
// pointers become null.
WorldState::~WorldState() {
    for (auto& r : colliders) {
        removeFromWorld(*r);
        if (r->collider) {
            r->collider->transform().watch(*r, false);
            r->collider->record_ = nullptr;
        }
    }
    for (auto& b : bodies) {
        removeFromWorld(*b);
        if (b->rigidbody) {
            b->rigidbody->transform().watch(*b, false);
            b->rigidbody->record_ = nullptr;
        }
    }
    for (auto& w : wheels)
        if (w->wheel)
            w->wheel->wheel_ = nullptr;
    colliders.clear();
    bodies.clear();
    // Reset by hand because `filter` is declared after `world` and would otherwise be destroyed
    // first, while the pair cache still points at it.
    world.reset();
}

bool WorldState::onMainThread(const char* what) const {
    if (std::this_thread::get_id() == mainThread)
        return true;
    Log::error(std::string("Physics: ") + what + " called off the main thread; physics runs on the main thread only");
    return false;
}

// --- Records ---------------------------------------------------------------------------------------------

void ColliderRecord::transformMoved() {
    // The cached box belongs to the old position, so every move drops it, even when the record is
    // already queued.
    reachKnown = false;
    const btVector3* carried = world->carrying;
    if (!queued) {
        // The first move since the last sync decides the starting state: a carry starts a shift,
        // any other move rules one out.
        queued = true;
        world->movedColliders.push_back(this);
        shiftOnly = carried != nullptr;
        shift = carried ? *carried : btVector3(0, 0, 0);
        lastCarry = world->carries;
        return;
    }
    if (!carried) {
        // One move of its own makes the summed shift useless as a bound. Nothing sets shiftOnly
        // again until the record has left the queue and is queued anew.
        shiftOnly = false;
    } else if (shiftOnly && lastCarry != world->carries) {
        // Counted once per carry, however often that carry notifies this record: two carries of
        // 0.1 m give a shift of 0.2 m, even if each reports twice.
        shift += *carried;
        lastCarry = world->carries;
    }
}

void BodyRecord::transformMoved() {
    if (queued)
        return;
    queued = true;
    world->movedBodies.push_back(this);
}

// Flags and lists must be cleared together: a record left flagged but unlisted would return early
// from transformMoved() and never be queued again.
void WorldState::clearMoved() {
    for (ColliderRecord* r : movedColliders)
        r->queued = false;
    for (BodyRecord* b : movedBodies)
        b->queued = false;
    movedColliders.clear();
    movedBodies.clear();
}

ColliderRecord* WorldState::addCollider(Collider& c) {
    auto r = std::make_unique<ColliderRecord>();
    r->collider = &c;
    // Colliders and bodies draw from one rising counter and serials are not reused, so they order
    // records the same way on each run, which pointers would not.
    r->serial = nextSerial++;
    r->controller = dynamic_cast<CharacterController*>(&c) != nullptr;
    r->world = this;
    r->actor.collider = r.get();
    c.transform().watch(*r, true);
    // The list owns the record. Its heap address stays put when the vector grows, so the raw
    // pointers held elsewhere remain valid until removeCollider().
    ColliderRecord* raw = r.get();
    colliders.push_back(std::move(r));
    structureDirty = true;
    return raw;
}

void WorldState::removeCollider(ColliderRecord* r) {
    // Pairs hold raw record pointers, so they have to go before the record is freed.
    dropPairsOf(r);
    unplace(*r);
    r->collider->transform().watch(*r, false);
    if (r->queued)
        movedColliders.erase(std::find(movedColliders.begin(), movedColliders.end(), r));
    r->collider->record_ = nullptr;
    auto at = std::find_if(colliders.begin(), colliders.end(), [r](auto& p) { return p.get() == r; });
    TW_ASSERT(at != colliders.end(), "a collider record removed twice or from another world: remove it only "
                                     "through the collider's own world, once");
    colliders.erase(at);
    structureDirty = true;
}

BodyRecord* WorldState::addBody(Rigidbody& rb) {
    auto b = std::make_unique<BodyRecord>();
    b->rigidbody = &rb;
    b->serial = nextSerial++;
    b->world = this;
    // Only `body` is set; the null `collider` is what makes isBody() true.
    b->actor.body = b.get();
    b->compound = std::make_unique<btCompoundShape>(false);
    b->empty = std::make_unique<btEmptyShape>();
    // A non-zero mass makes Bullet treat the body as dynamic from the start. Mass and inertia here
    // are provisional: massDirty starts true, so they are worked out later.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b->empty.get(), btVector3(0.1f, 0.1f, 0.1f));
    info.m_friction = 0.6f;
    info.m_restitution = 0.0f;
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserPointer(&b->actor);
    b->body->setDamping(0, 0); // drag is applied by us, per step, as the fields say
    // Bullet's own thresholds (0.8 m/s, 1 rad/s) would put slowly rolling or sinking things to sleep.
    b->body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    b->kinematic = rb.isKinematic;
    rb.transform().watch(*b, true);
    BodyRecord* raw = b.get();
    bodies.push_back(std::move(b));
    // Must stay index for index with `bodies`; removeBody() relies on it.
    bodyObjects.push_back(&rb.gameObject());
    structureDirty = true;
    depthsDirty = true;
    return raw;
}

void WorldState::removeBody(BodyRecord* b) {
    removeFromWorld(*b);
    // Copies, so the loops stay valid if unplacing a collider edits the body's own lists.
    auto members = b->members;
    auto followers = b->followers;
    for (ColliderRecord* m : members)
        unplace(*m);
    for (ColliderRecord* f : followers)
        unplace(*f);
    b->rigidbody->transform().watch(*b, false);
    if (b->queued)
        movedBodies.erase(std::find(movedBodies.begin(), movedBodies.end(), b));
    b->rigidbody->record_ = nullptr;
    writeOrder.erase(std::remove(writeOrder.begin(), writeOrder.end(), b), writeOrder.end());
    depthsDirty = true;
    auto at = std::find_if(bodies.begin(), bodies.end(), [b](auto& p) { return p.get() == b; });
    TW_ASSERT(at != bodies.end(), "a body record removed twice or from another world: remove it only through the "
                                  "rigidbody's own world, once");
    // Erased by the index of `at`, so this has to come before `bodies.erase(at)` invalidates the
    // iterator.
    bodyObjects.erase(bodyObjects.begin() + (at - bodies.begin()));
    bodies.erase(at);
    structureDirty = true;
}

void WorldState::dropPairsOf(const ColliderRecord* r) {
    pairs.erase(std::remove_if(pairs.begin(), pairs.end(), [r](const PairState& p) { return p.ra == r || p.rb == r; }),
                pairs.end());
}

// --- Who meets whom --------------------------------------------------------------------------------------

bool WorldState::actorHasBody(const Actor& a) {
    return a.isBody() || a.collider->controller || a.collider->owner != nullptr;
}

bool WorldState::actorDynamic(const Actor& a) {
    return a.isBody() && a.body->dynamic();
}

bool WorldState::actorTrigger(const Actor& a) {
    return !a.isBody() && a.collider->trigger;
}

bool WorldState::shouldPair(const Actor& a, const Actor& b) const {
    if (a.body && a.body == b.body)
        return false; // a body's own shape and the triggers moving with it
    // A trigger needs a body on at least one side, kinematic or not. Solids need a dynamic one:
    // two kinematic bodies, or a controller and a static collider, do not pair here.
    if (actorTrigger(a) || actorTrigger(b)) {
        if (!actorHasBody(a) && !actorHasBody(b))
            return false;
    } else if (!actorDynamic(a) && !actorDynamic(b)) {
        return false;
    }
    return layersMeet(a, b) && !pairIgnored(a, b);
}

unsigned WorldState::layerBits(const Actor& a) {
    if (!a.isBody())
        return 1u << unsigned(a.collider->collider->gameObject().layer());
    if (a.body->members.empty()) // no solid part yet (the compound is built at the next sync): meets all
        return ~0u;
    unsigned bits = 0;
    // Members on layers 3 and 5 give 8 + 32 = 40. The shift needs layers from 0 to 31.
    for (const ColliderRecord* m : a.body->members)
        bits |= 1u << unsigned(m->collider->gameObject().layer());
    return bits;
}

bool WorldState::layersMeet(const Actor& a, const Actor& b) const {
    const Layers& layers = engine->layers();
    const unsigned bitsB = layerBits(b);
    // Visits the set bits of A from the lowest up: 40 yields layer 3, then 40 & 39 = 32 yields
    // layer 5. One layer of A that meets any layer of B is enough.
    for (unsigned bitsA = layerBits(a); bitsA; bitsA &= bitsA - 1)
        if (layers.collisionMask(std::countr_zero(bitsA)) & bitsB)
            return true;
    return false;
}

bool WorldState::layersMeet(const ColliderRecord& a, const ColliderRecord& b) const {
    return engine->layers().collides(a.collider->gameObject().layer(), b.collider->gameObject().layer());
}

bool WorldState::ignoredColliders(const Collider* a, const Collider* b) const {
    if (ignored.empty())
        return false;
    // Each pair is looked up under one key, lower address first, so the order of the arguments
    // does not matter; entries must be stored the same way.
    return ignored.count(a < b ? std::pair(a, b) : std::pair(b, a)) > 0;
}

bool WorldState::pairIgnored(const Actor& a, const Actor& b) const {
    if (ignored.empty())
        return false;
    auto each = [](const Actor& x, auto&& f) {
        if (x.isBody()) {
            for (ColliderRecord* m : x.body->members)
                if (!f(m->collider))
                    return false;
            return true;
        }
        return f(x.collider->collider);
    };
    // Ignored only when every collider of one side ignores every collider of the other.
    bool any = false;
    // Stops at the first collider pair that is not ignored.
    bool all = each(a, [&](const Collider* ca) {
        return each(b, [&](const Collider* cb) {
            any = true;
            return ignoredColliders(ca, cb);
        });
    });
    // A body without members makes `all` true with nothing compared; `any` keeps such a pair from
    // counting as ignored.
    return any && all;
}

ColliderRecord* WorldState::colliderOf(const btCollisionObject* o, int childIndex) {
    auto* a = o ? static_cast<const Actor*>(o->getUserPointer()) : nullptr;
    if (!a)
        return nullptr;
    if (!a->isBody())
        return a->collider;
    const auto& m = a->body->members;
    if (m.empty())
        return nullptr;
    // The child index matches `members` because they are kept in compound child order. A negative
    // or out-of-range index falls back to the first member.
    if (childIndex >= 0 && childIndex < int(m.size()))
        return m[size_t(childIndex)];
    return m.front();
}

BodyRecord* WorldState::recordOf(const Rigidbody& b) {
    return b.record_;
}

ColliderRecord* WorldState::recordOf(const Collider& c) {
    return c.record_;
}

// Walks from the component's own object towards the root, so the nearest body wins. A Rigidbody
// whose record is null is passed over and the search goes on upwards.
BodyRecord* WorldState::bodyAbove(const Component& c) const {
    // The objects that hold a body are few and listed: only on one of them are the components looked
    // through, and the casts of every component up a deep hierarchy are saved.
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        const GameObject* o = &t->gameObject();
        if (std::find(bodyObjects.begin(), bodyObjects.end(), o) == bodyObjects.end())
            continue;
        for (const auto& comp : o->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->record_)
                return rb->record_;
    }
    return nullptr;
}

bool WorldState::usable(const ColliderRecord* r) {
    if (!r || !r->placed)
        return false;
    const Collider& c = *r->collider;
    return c.isActiveAndEnabled() && !c.gameObject().destroyPending();
}

} // namespace tw::physics_detail
