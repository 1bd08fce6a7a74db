// Contacts of a step: read from Bullet's manifolds once the step is over, compared with the previous
// step's, then sent to the behaviours of both objects. Nothing here runs inside Bullet's call-backs.
#include <algorithm>

#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/WorldState.h"
#include "platform/scene/GameObject.h"

namespace tw::physics_detail {
namespace {

constexpr float kTouchDistance = 0.01f;  // metres: solids this close count as touching
constexpr float kTriggerDistance = 0.0f; // triggers need a real overlap

// Velocity of the collider at world point p, from the values saved before the step, because the
// solver has already changed the live ones. Spin adds its cross product: turning at 2 rad/s about
// y, a point 1 m along x from the centre of mass moves at 2 m/s along -z.
btVector3 velocityAt(const ColliderRecord& r, const btVector3& p) {
    if (r.owner) {
        const BodyRecord& b = *r.owner;
        return b.preLinear + b.preAngular.cross(p - b.body->getCenterOfMassPosition());
    }
    // The cast relies on a controller's object being a btRigidBody. A collider with neither body
    // nor controller counts as standing still.
    if (r.controller && r.object)
        return static_cast<const btRigidBody*>(r.object.get())->getLinearVelocity();
    return btVector3(0, 0, 0);
}

constexpr size_t kManifoldPoints = 4; // the most points one Bullet manifold holds

Rigidbody* rigidbodyOf(const ColliderRecord& r) {
    return r.owner ? r.owner->rigidbody : nullptr;
}

// The contact as side `self` sees it; `selfIsBody0` says which end of Bullet's manifold it is.
void fill(Collision& out, const ColliderRecord& self, const ColliderRecord& other, const ContactTouch* begin,
          const ContactTouch* end, bool selfIsA) {
    out.collider = other.collider;
    out.gameObject = &other.collider->gameObject();
    out.transform = &other.collider->transform();
    out.rigidbody = rigidbodyOf(other);
    out.contacts.clear();
    out.impulse = glm::vec3(0.0f);
    for (const ContactTouch* t = begin; t != end; ++t) {
        const btManifoldPoint& p = *t->point;
        bool selfIsBody0 = selfIsA == t->aIsBody0;
        // Bullet's normal lies on body 1 and points towards body 0.
        btVector3 n = selfIsBody0 ? p.m_normalWorldOnB : -p.m_normalWorldOnB;
        ContactPoint c;
        c.point = toGlm((p.m_positionWorldOnA + p.m_positionWorldOnB) * 0.5f);
        c.normal = toGlm(n);
        c.thisCollider = self.collider;
        c.otherCollider = other.collider;
        c.separation = p.getDistance();
        out.contacts.push_back(c);
        out.impulse += toGlm(n * p.getAppliedImpulse());
    }
    if (begin != end) {
        btVector3 at = (begin->point->m_positionWorldOnA + begin->point->m_positionWorldOnB) * 0.5f;
        out.relativeVelocity = toGlm(velocityAt(other, at) - velocityAt(self, at));
    } else {
        out.relativeVelocity = glm::vec3(0.0f);
    }
}

// Tells whether a record saved in an event still stands for the same collider. The record is
// dereferenced last, after the live collider has confirmed that address as its own; the serial
// then catches an address taken over by a newer record.
bool current(const ColliderRecord* r, unsigned long long serial, const std::weak_ptr<Component>& c) {
    auto alive = c.lock();
    return alive && alive->alive() && WorldState::recordOf(*static_cast<Collider*>(alive.get())) == r &&
           r->serial == serial;
}

bool mayListen(const GameObject& o, const Component* collider, const Component* body) {
    for (const auto& c : o.components())
        if (c->isBehaviour() && c.get() != collider && c.get() != body)
            return true;
    return false;
}

// Some behaviour besides the physics components themselves sits where deliver() calls: on the collider's
// object or its body's. Most bodies and static solids have none, and building their contacts is most of
// the dispatch. An object with a second collider counts as listening, which only costs the building.
bool mayListen(const ColliderRecord& r) {
    const Rigidbody* rb = rigidbodyOf(r);
    const Component* collider = r.collider;
    const Component* body = rb;
    const GameObject& o = r.collider->gameObject();
    if (mayListen(o, collider, body))
        return true;
    return rb && &rb->gameObject() != &o && mayListen(rb->gameObject(), collider, body);
}

template <class F> void callOn(GameObject& o, std::vector<std::shared_ptr<Component>>& comps, F&& call) {
    if (!o.activeInHierarchy() || o.destroyPending())
        return;
    comps.assign(o.components().begin(), o.components().end()); // call-backs may add or remove components
    for (auto& c : comps) {
        if (!c->isBehaviour() || !c->alive())
            continue;
        auto& b = static_cast<Behaviour&>(*c);
        if (b.isActiveAndEnabled())
            call(b);
        if (!o.activeInHierarchy() || o.destroyPending())
            return;
    }
}

// Both the collider's object and, when it differs, the object of its rigid body hear of the contact.
template <class F>
void deliver(const ColliderRecord& r, std::vector<std::shared_ptr<Component>>& comps, F&& call) {
    GameObject& o = r.collider->gameObject();
    Rigidbody* rb = rigidbodyOf(r);
    GameObject* bodyObject = rb ? &rb->gameObject() : nullptr;
    auto keep = o.shared_from_this();
    callOn(o, comps, call);
    if (bodyObject && bodyObject != &o)
        callOn(*bodyObject, comps, call);
    comps.clear(); // holds nothing alive past the call-backs; the capacity stays
}

} // namespace

// Must run before the step. Afterwards a ball that hit the floor at 5 m/s may already be at rest,
// and velocityAt() would report 0 instead of 5.
void WorldState::recordPreStepVelocities() {
    for (auto& b : bodies) {
        b->preLinear = b->body->getLinearVelocity();
        b->preAngular = b->body->getAngularVelocity();
    }
}

void WorldState::dispatchContacts(bool resync) {
    // 1. What touches now. The buffers are the world's, kept from step to step with their capacity.
    std::vector<ContactTouch>& touches = contactScratch.touches;
    touches.clear();
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            ColliderRecord* c0 = colliderOf(o0, p.m_index0);
            ColliderRecord* c1 = colliderOf(o1, p.m_index1);
            if (!c0 || !c1 || c0 == c1)
                continue;
            bool trigger = c0->trigger || c1->trigger;
            if (p.getDistance() > (trigger ? kTriggerDistance : kTouchDistance))
                continue;
            // Parts of one body may sit on layers the matrix keeps apart while others meet.
            if (!usable(c0) || !usable(c1) || !layersMeet(*c0, *c1) || ignoredColliders(c0->collider, c1->collider))
                continue;
            const size_t order = touches.size();
            if (c0->serial < c1->serial)
                touches.push_back({c0->serial, c1->serial, c0, c1, trigger, &p, true, order});
            else
                touches.push_back({c1->serial, c0->serial, c1, c0, trigger, &p, false, order});
        }
    }
    // Manifold order breaks ties, so the sort is stable without stable_sort's buffer from the heap.
    std::sort(touches.begin(), touches.end(), [](const ContactTouch& x, const ContactTouch& y) {
        if (x.a != y.a)
            return x.a < y.a;
        return x.b != y.b ? x.b < y.b : x.order < y.order;
    });

    // 2. Compared with the last step: enter, stay, exit, in pair order.
    std::vector<PairState>& now = pairsNow;
    now.clear();
    std::vector<ContactEvent>& events = contactScratch.events;
    size_t eventCount = 0;
    // Whether anyone may hear it is judged as the event is built; a behaviour added by another call-back
    // of this step hears from the next step on.
    auto event = [&](ContactPhase phase, const PairState& p, const ContactTouch* begin, const ContactTouch* end) {
        const bool toA = mayListen(*p.ra);
        const bool toB = mayListen(*p.rb);
        if (!toA && !toB)
            return;
        if (eventCount == events.size()) {
            // Room for a full manifold on each side from the start, so a slot does not grow point by point.
            ContactEvent& fresh = events.emplace_back();
            fresh.forA.contacts.reserve(kManifoldPoints);
            fresh.forB.contacts.reserve(kManifoldPoints);
        }
        ContactEvent& e = events[eventCount++]; // reused with the capacity of its contact lists
        e.phase = phase;
        e.trigger = p.trigger;
        e.ra = p.ra;
        e.rb = p.rb;
        e.sa = p.a;
        e.sb = p.b;
        e.ca = p.ra->collider->weak_from_this();
        e.cb = p.rb->collider->weak_from_this();
        e.toA = toA;
        e.toB = toB;
        if (!p.trigger) {
            if (toA)
                fill(e.forA, *p.ra, *p.rb, begin, end, true);
            if (toB)
                fill(e.forB, *p.rb, *p.ra, begin, end, false);
        }
    };
    size_t prev = 0;
    for (size_t i = 0; i < touches.size();) {
        size_t j = i;
        while (j < touches.size() && touches[j].a == touches[i].a && touches[j].b == touches[i].b)
            ++j;
        PairState p{touches[i].a, touches[i].b, touches[i].ra, touches[i].rb, touches[i].trigger};
        for (size_t k = i; k < j; ++k)
            p.trigger = p.trigger || touches[k].trigger;
        while (prev < pairs.size() && (pairs[prev].a < p.a || (pairs[prev].a == p.a && pairs[prev].b < p.b)))
            event(ContactPhase::Exit, pairs[prev++], nullptr, nullptr);
        bool seen = prev < pairs.size() && pairs[prev].a == p.a && pairs[prev].b == p.b;
        if (seen && pairs[prev].trigger != p.trigger) {
            event(ContactPhase::Exit, pairs[prev], nullptr, nullptr);
            seen = false;
        }
        if (seen)
            ++prev;
        event(seen ? ContactPhase::Stay : ContactPhase::Enter, p, &touches[i], &touches[j]);
        now.push_back(p);
        i = j;
    }
    while (prev < pairs.size())
        event(ContactPhase::Exit, pairs[prev++], nullptr, nullptr);
    pairs.swap(now);

    // The poses written back moved triggers and controllers riding on bodies; bring them along before
    // any call-back can cast a ray.
    if (resync)
        syncIfChanged();

    // 3. Deliver. Call-backs may deactivate, disable or destroy anything; each delivery checks again.
    dispatching = true;
    for (size_t ei = 0; ei < eventCount; ++ei) {
        ContactEvent& e = events[ei];
        for (int side = 0; side < 2; ++side) {
            if (!current(e.ra, e.sa, e.ca) || !current(e.rb, e.sb, e.cb))
                break;
            ColliderRecord& self = side == 0 ? *e.ra : *e.rb;
            ColliderRecord& other = side == 0 ? *e.rb : *e.ra;
            if (e.phase != ContactPhase::Exit && (!usable(&self) || !usable(&other)))
                break;
            if (!(side == 0 ? e.toA : e.toB))
                continue;
            Collider& otherCollider = *other.collider;
            const Collision& c = side == 0 ? e.forA : e.forB;
            if (e.trigger) {
                switch (e.phase) {
                case ContactPhase::Enter:
                    deliver(self, contactScratch.components, [&](Behaviour& b) { b.onTriggerEnter(otherCollider); });
                    break;
                case ContactPhase::Stay:
                    deliver(self, contactScratch.components, [&](Behaviour& b) { b.onTriggerStay(otherCollider); });
                    break;
                case ContactPhase::Exit:
                    deliver(self, contactScratch.components, [&](Behaviour& b) { b.onTriggerExit(otherCollider); });
                    break;
                }
            } else {
                switch (e.phase) {
                case ContactPhase::Enter:
                    deliver(self, contactScratch.components, [&](Behaviour& b) { b.onCollisionEnter(c); });
                    break;
                case ContactPhase::Stay:
                    deliver(self, contactScratch.components, [&](Behaviour& b) { b.onCollisionStay(c); });
                    break;
                case ContactPhase::Exit:
                    deliver(self, contactScratch.components, [&](Behaviour& b) { b.onCollisionExit(c); });
                    break;
                }
            }
        }
    }
    dispatching = false;
}

} // namespace tw::physics_detail
