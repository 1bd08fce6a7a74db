// Ray casts, overlaps and sweeps against the world, filtered by layer and by what is alive.
#include <algorithm>
#include <cmath>

#include "platform/physics/detail/WorldState.h"
#include "platform/scene/GameObject.h"

namespace tw::physics_detail {
namespace {

bool onLayer(const ColliderRecord& r, int mask) {
    return (unsigned(mask) >> unsigned(r.collider->gameObject().layer())) & 1u;
}

// Whether any usable collider of the object is on the mask's layers.
bool objectWanted(const btCollisionObject* o, int mask) {
    auto* a = o ? static_cast<const Actor*>(o->getUserPointer()) : nullptr;
    if (!a)
        return false;
    if (!a->isBody())
        return WorldState::usable(a->collider) && onLayer(*a->collider, mask);
    for (const ColliderRecord* m : a->body->members)
        if (WorldState::usable(m) && onLayer(*m, mask))
            return true;
    return false;
}

struct RayCallback : btCollisionWorld::RayResultCallback {
    RayCallback() { m_flags = kRayFlags; }
    int mask = -1;
    ColliderRecord* hit = nullptr;
    btVector3 normal{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return objectWanted(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        if (r.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* c = WorldState::colliderOf(r.m_collisionObject, part);
        if (!WorldState::usable(c) || !onLayer(*c, mask))
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hit = c;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

// Where a ray leaves the box [lo, hi], or nothing when it misses it; rays of unlimited length are cut
// there, since nothing lies beyond.
std::optional<float> exitDistance(const btVector3& o, const btVector3& d, const btVector3& lo, const btVector3& hi) {
    float tmin = 0, tmax = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i])
                return std::nullopt;
            continue;
        }
        float t0 = (lo[i] - o[i]) / d[i], t1 = (hi[i] - o[i]) / d[i];
        if (t0 > t1)
            std::swap(t0, t1);
        tmin = std::max(tmin, t0);
        tmax = std::min(tmax, t1);
        if (tmin > tmax)
            return std::nullopt;
    }
    return tmax;
}

bool sweepWanted(const btCollisionObject* o, const ColliderRecord& self, const WorldState& w) {
    if (!o || o == self.object.get() || !o->hasContactResponse())
        return false;
    auto* a = static_cast<const Actor*>(o->getUserPointer());
    if (!a)
        return false;
    if (!a->isBody()) {
        // Colliders riding on the controller's own object move with it; they never block it.
        const Collider& other = *a->collider->collider;
        return WorldState::usable(a->collider) && !a->collider->trigger && w.layersMeet(self, *a->collider) &&
               !w.ignoredColliders(self.collider, &other) && !other.transform().isChildOf(self.collider->transform());
    }
    bool any = false;
    for (const ColliderRecord* m : a->body->members)
        if (WorldState::usable(m) && w.layersMeet(self, *m) && !w.ignoredColliders(self.collider, m->collider))
            any = true;
    return any;
}

} // namespace

std::optional<RaycastHit> WorldState::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                              int layerMask) {
    if (!onMainThread("raycast"))
        return std::nullopt;
    float len2 = glm::dot(direction, direction);
    if (!(len2 > 1e-12f) || !(maxDistance > 0))
        return std::nullopt;
    syncIfChanged();
    const btVector3 from = toBt(origin);
    const btVector3 dir = toBt(direction / std::sqrt(len2));
    float length = maxDistance;
    if (!std::isfinite(length) || length > 1e4f) {
        btVector3 lo, hi;
        broadphase.getBroadphaseAabb(lo, hi);
        auto exit = exitDistance(from, dir, lo, hi);
        if (!exit)
            return std::nullopt;
        length = std::min(length, *exit + 1.0f);
    }
    const btVector3 to = from + dir * length;
    RayCallback cb;
    cb.mask = layerMask;
    world->rayTest(from, to, cb);
    if (!cb.hit)
        return std::nullopt;
    RaycastHit h;
    h.collider = cb.hit->collider;
    h.distance = cb.m_closestHitFraction * length;
    h.point = toGlm(from + dir * h.distance);
    h.normal = cb.normal.fuzzyZero() ? glm::vec3(0.0f) : toGlm(cb.normal.normalized());
    return h;
}

std::optional<float> WorldState::rawRay(const glm::vec3& fromPoint, const glm::vec3& toPoint) {
    const btVector3 from = toBt(fromPoint), to = toBt(toPoint);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    cb.m_flags = kRayFlags;
    world->rayTest(from, to, cb);
    if (!cb.hasHit())
        return std::nullopt;
    return cb.m_closestHitFraction * (to - from).length();
}

std::vector<Collider*> WorldState::overlapSphere(const glm::vec3& center, float radius, int layerMask) {
    std::vector<Collider*> out;
    if (!onMainThread("overlapSphere") || !(radius >= 0))
        return out;
    syncIfChanged();
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));

    struct Callback : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* probe = nullptr;
        int mask = -1;
        std::vector<ColliderRecord*> found;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return objectWanted(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask);
        }
        btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            bool first = w0->getCollisionObject() != probe;
            ColliderRecord* c =
                colliderOf(first ? w0->getCollisionObject() : w1->getCollisionObject(), first ? index0 : index1);
            if (usable(c) && onLayer(*c, mask))
                found.push_back(c);
            return 0;
        }
    } cb;
    cb.probe = &probe;
    cb.mask = layerMask;
    world->contactTest(&probe, cb);
    std::sort(cb.found.begin(), cb.found.end(),
              [](const ColliderRecord* a, const ColliderRecord* b) { return a->serial < b->serial; });
    cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
    for (ColliderRecord* c : cb.found)
        out.push_back(c->collider);
    return out;
}

std::optional<WorldState::SweepHit> WorldState::sweep(const btConvexShape& shape, const btVector3& from,
                                                      const btVector3& to, const ColliderRecord& self) {
    struct Callback : btCollisionWorld::ClosestConvexResultCallback {
        Callback(const btVector3& a, const btVector3& b) : ClosestConvexResultCallback(a, b) {}
        const ColliderRecord* self = nullptr;
        const WorldState* world = nullptr;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return sweepWanted(static_cast<const btCollisionObject*>(proxy->m_clientObject), *self, *world);
        }
    } cb(from, to);
    cb.self = &self;
    cb.world = this;
    world->convexSweepTest(&shape, btTransform(btQuaternion::getIdentity(), from),
                           btTransform(btQuaternion::getIdentity(), to), cb, 0.0f);
    if (!cb.hasHit())
        return std::nullopt;
    SweepHit h;
    h.fraction = cb.m_closestHitFraction;
    h.normal = cb.m_hitNormalWorld.fuzzyZero() ? btVector3(0, 1, 0) : cb.m_hitNormalWorld.normalized();
    h.point = cb.m_hitPointWorld;
    h.object = cb.m_hitCollisionObject;
    return h;
}

btVector3 WorldState::depenetrate(ColliderRecord& self, int iterations) {
    btVector3 total(0, 0, 0);
    if (!self.object)
        return total;
    struct Callback : btCollisionWorld::ContactResultCallback {
        const ColliderRecord* self = nullptr;
        const WorldState* world = nullptr;
        float deepest = 0;
        btVector3 push{0, 0, 0};
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return sweepWanted(static_cast<const btCollisionObject*>(proxy->m_clientObject), *self, *world);
        }
        btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            float d = p.getDistance();
            if (d < deepest) {
                deepest = d;
                // The normal points from the second object towards the first.
                btVector3 n = w0->getCollisionObject() == self->object.get() ? p.m_normalWorldOnB : -p.m_normalWorldOnB;
                push = n * -d;
            }
            return 0;
        }
    };
    for (int i = 0; i < iterations; ++i) {
        Callback cb;
        cb.self = &self;
        cb.world = this;
        cb.deepest = -1e-3f; // touching is fine, overlapping is not
        world->contactTest(self.object.get(), cb);
        if (cb.push.fuzzyZero())
            break;
        btTransform t = self.object->getWorldTransform();
        t.setOrigin(t.getOrigin() + cb.push);
        self.object->setWorldTransform(t);
        total += cb.push;
    }
    return total;
}

} // namespace tw::physics_detail
