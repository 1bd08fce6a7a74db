// Ray casts, overlaps and sweeps against the world, filtered by layer and by what is alive.
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/physics/detail/WorldState.h"
#include "platform/scene/GameObject.h"

namespace tw::physics_detail {
namespace {

// Bit n of the mask stands for layer n: layer 3 with mask 8 gives 8 >> 3 = 1. The layer must lie
// in 0 to 31, or the shift is undefined.
bool onLayer(const ColliderRecord& r, int mask) {
    return (unsigned(mask) >> unsigned(r.collider->gameObject().layer())) & 1u;
}

// Whether any usable collider of the object is on the mask's layers. A lone collider still waiting for
// its move to reach Bullet is elsewhere now, out of the query's reach: where Bullet has it is not hit.
bool objectWanted(const btCollisionObject* o, int mask) {
    auto* a = o ? static_cast<const Actor*>(o->getUserPointer()) : nullptr;
    if (!a)
        return false;
    if (!a->isBody())
        return !a->collider->queued && WorldState::usable(a->collider) && onLayer(*a->collider, mask);
    for (const ColliderRecord* m : a->body->members)
        if (WorldState::usable(m) && onLayer(*m, mask))
            return true;
    return false;
}

// Keeps the nearest hit on a usable collider of the wanted layers. m_closestHitFraction is the
// ray's current end, so returning it unchanged refuses a hit without shortening the ray, and a
// wanted collider behind an unwanted one is still found.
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
        // Simple shapes come without shape info and pass -1. For a compound, Bullet puts the
        // child's index here, which lets colliderOf() tell a body's colliders apart.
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

// The stretch of a ray of direction `d` from `o` inside the box [lo, hi]: where it enters (0 when it
// starts inside) and where it leaves, in units of `d`; nothing when it misses.
std::optional<std::pair<float, float>> boxSpan(const btVector3& o, const btVector3& d, const btVector3& lo,
                                               const btVector3& hi) {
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
    return std::pair{tmin, tmax};
}

enum class RayOutcome { Hit, Miss, OtherShape };

// First entry of the ray o + t d (t in [0, 1]) into the sphere of radius r about c; the ray starts
// outside it.
std::optional<float> sphereEntry(const btVector3& o, const btVector3& d, const btVector3& c, float r) {
    const btVector3 m = o - c;
    const float a = d.length2(), b = m.dot(d), cc = m.length2() - r * r;
    if (b >= 0 || !(a > 0))
        return std::nullopt;
    const float disc = b * b - a * cc;
    if (disc < 0)
        return std::nullopt;
    const float t = std::max((-b - std::sqrt(disc)) / a, 0.0f);
    if (t > 1)
        return std::nullopt;
    return t;
}

// First entry t in [0, 1] of the ray o + t d into the capsule about the origin along axis `up` (cap
// centres at +-h, radius r), with its normal; the ray starts outside it. The earliest entry into its
// side (the cylinder between the cap centres) or either cap.
bool capsuleEntry(const btVector3& o, const btVector3& d, int up, float h, float r, float& t, btVector3& normal) {
    float best = 2;
    btVector3 op = o, dp = d;
    op[up] = 0;
    dp[up] = 0;
    const float a = dp.length2(), b = op.dot(dp), c = op.length2() - r * r;
    if (a > 1e-12f && c > 0 && b < 0 && b * b - a * c >= 0) {
        const float s = (-b - std::sqrt(b * b - a * c)) / a;
        if (s <= 1 && std::abs(o[up] + s * d[up]) <= h) {
            best = s;
            normal = (op + dp * s) / r;
        }
    }
    for (float end : {-h, h}) {
        btVector3 centre(0, 0, 0);
        centre[up] = end;
        if (auto s = sphereEntry(o, d, centre, r); s && *s < best) {
            best = *s;
            normal = (o + d * *s - centre).normalized();
        }
    }
    if (best > 1)
        return false;
    t = best;
    return true;
}

// Where the ray o + t d (t in (0, 1]) first enters the box [lo, hi] from outside it, and the face's normal.
bool slabEntry(const btVector3& o, const btVector3& d, const btVector3& lo, const btVector3& hi, float& t,
               btVector3& normal) {
    float tmin = 0, tmax = 1;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i])
                return false;
            continue;
        }
        float t0 = (lo[i] - o[i]) / d[i], t1 = (hi[i] - o[i]) / d[i];
        if (t0 > t1)
            std::swap(t0, t1);
        if (t0 > tmin) {
            tmin = t0;
            axis = i;
        }
        tmax = std::min(tmax, t1);
        if (tmin > tmax)
            return false;
    }
    if (axis < 0)
        return false; // starts inside
    t = tmin;
    normal = btVector3(0, 0, 0);
    normal[axis] = d[axis] > 0 ? -1.0f : 1.0f;
    return true;
}

// First entry t in [0, 1] of the ray o + t d into the box of core half extents `h` rounded by `m` (the
// core grown by a ball of that radius: the shape Bullet's cast sees for a box with a margin), with its
// normal; nothing when it misses or starts inside. The flat faces answer most rays at once; a ray that
// meets the sharp box by an edge or a corner tries the pieces the rounded one is made of: the core grown
// along each axis alone, and a capsule along each of the twelve edges.
bool roundedBoxEntry(const btVector3& o, const btVector3& d, const btVector3& h, float m, float& t,
                     btVector3& normal) {
    btVector3 outside(std::max(std::abs(o.x()) - h.x(), 0.0f), std::max(std::abs(o.y()) - h.y(), 0.0f),
                      std::max(std::abs(o.z()) - h.z(), 0.0f));
    if (outside.length2() <= m * m)
        return false; // starts inside
    const btVector3 full = h + btVector3(m, m, m);
    float at = 0;
    btVector3 n(0, 0, 0);
    // The pieces are solved from where the ray enters the sharp box: from far off, the round ones' sums
    // would lose the centimetres they are after.
    float base = 0;
    btVector3 start = o;
    if (slabEntry(o, d, -full, full, at, n)) {
        const btVector3 p = o + d * at;
        int beyond = 0;
        for (int i = 0; i < 3; ++i)
            beyond += std::abs(p[i]) > h[i] ? 1 : 0;
        if (beyond <= 1) {
            t = at;
            normal = n;
            return true;
        }
        base = at;
        start = p;
    } else if (!boxSpan(o, d, -full, full)) {
        return false; // misses the sharp box, and the rounded one lies inside it
    }
    float best = 2;
    for (int i = 0; i < 3; ++i) {
        btVector3 grown = h;
        grown[i] += m;
        if (slabEntry(start, d, -grown, grown, at, n) && at < best) {
            best = at;
            normal = n;
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        const int b = (axis + 1) % 3, c = (axis + 2) % 3;
        for (float sb : {-1.0f, 1.0f})
            for (float sc : {-1.0f, 1.0f}) {
                btVector3 edge(0, 0, 0);
                edge[b] = sb * h[b];
                edge[c] = sc * h[c];
                if (capsuleEntry(start - edge, d, axis, h[axis], m, at, n) && at < best) {
                    best = at;
                    normal = n;
                }
            }
    }
    if (base + best > 1)
        return false;
    t = base + best;
    return true;
}

// A slab much thinner than it is wide, such as the sea.
bool thinSlab(const btBoxShape& box) {
    constexpr float kThin = 0.01f; // thickness over width
    const btVector3 h = box.getHalfExtentsWithMargin();
    return h[h.minAxis()] < kThin * h[h.maxAxis()];
}

// The exact ray test of the round shapes, spheres and capsules (Bullet's iterative cast stops some
// millimetres short of them on long rays) and of boxes, rounded by their margin as Bullet's cast sees
// them; other shapes answer OtherShape and go to Bullet. Thin slabs go there too: its cast misses one
// such as the sea at grazing angles, and the fights with the helicopters are tuned to what it hits.
// `delta` runs from the ray's start to its end, `fraction` along it. A ray that starts inside the shape
// does not hit it, as with Bullet's test.
RayOutcome rayPrimitive(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                        const btVector3& delta, float& fraction, btVector3& normal) {
    switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
        const auto& box = static_cast<const btBoxShape&>(shape);
        if (thinSlab(box))
            return RayOutcome::OtherShape;
        const btMatrix3x3& basis = pose.getBasis();
        btVector3 n(0, 0, 0);
        if (!roundedBoxEntry((from - pose.getOrigin()) * basis, delta * basis, box.getHalfExtentsWithoutMargin(),
                             box.getMargin(), fraction, n))
            return RayOutcome::Miss;
        normal = basis * n;
        return RayOutcome::Hit;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
        const float r = static_cast<const btSphereShape&>(shape).getRadius();
        if ((from - pose.getOrigin()).length2() <= r * r)
            return RayOutcome::Miss;
        auto t = sphereEntry(from, delta, pose.getOrigin(), r);
        if (!t)
            return RayOutcome::Miss;
        fraction = *t;
        normal = (from + delta * fraction - pose.getOrigin()).normalized();
        return RayOutcome::Hit;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        const int up = capsule.getUpAxis();
        const float r = capsule.getRadius(), h = capsule.getHalfHeight();
        const btMatrix3x3& basis = pose.getBasis();
        const btVector3 o = (from - pose.getOrigin()) * basis;
        const btVector3 d = delta * basis;
        btVector3 axial(0, 0, 0);
        axial[up] = std::clamp(o[up], -h, h);
        if ((o - axial).length2() <= r * r)
            return RayOutcome::Miss; // starts inside
        btVector3 n(0, 0, 0);
        if (!capsuleEntry(o, d, up, h, r, fraction, n))
            return RayOutcome::Miss;
        normal = basis * n;
        return RayOutcome::Hit;
    }
    default:
        return RayOutcome::OtherShape;
    }
}

bool primitive(const btCollisionShape& shape) {
    const int type = shape.getShapeType();
    return type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

// Walks the broadphase along a ray as Bullet's own ray test does, but skips the objects whose bounds
// start beyond the nearest hit found so far (their exact test could not give a nearer one), and tests
// spheres and capsules, alone or as all the parts of a body, without Bullet's iterative cast.
struct RayWalk : btBroadphaseRayCallback {
    RayWalk(const btVector3& from, const btVector3& to, RayCallback& result)
        : from(from), delta(to - from), fromPose(btMatrix3x3::getIdentity(), from),
          toPose(btMatrix3x3::getIdentity(), to), result(result) {
        btVector3 dir = delta.normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(delta);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        if (result.m_closestHitFraction == 0)
            return false;
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!result.needsCollision(o->getBroadphaseHandle()))
            return true;
        if (result.hit) {
            auto span = boxSpan(from, delta, proxy->m_aabbMin, proxy->m_aabbMax);
            if (!span || span->first > result.m_closestHitFraction)
                return true;
        }
        const btCollisionShape& shape = *o->getCollisionShape();
        const btTransform& pose = o->getWorldTransform();
        float fraction = 1;
        btVector3 normal(0, 0, 0);
        if (shape.getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            bool simple = true;
            for (int i = 0; i < compound.getNumChildShapes() && simple; ++i)
                simple = primitive(*compound.getChildShape(i));
            if (simple) {
                for (int i = 0; i < compound.getNumChildShapes(); ++i)
                    if (rayPrimitive(*compound.getChildShape(i), pose * compound.getChildTransform(i), from, delta,
                                     fraction, normal) == RayOutcome::Hit)
                        report(o, i, fraction, normal);
                return true;
            }
        } else if (RayOutcome out = rayPrimitive(shape, pose, from, delta, fraction, normal);
                   out != RayOutcome::OtherShape) {
            if (out == RayOutcome::Hit)
                report(o, -1, fraction, normal);
            return true;
        }
        btCollisionWorld::rayTestSingle(fromPose, toPose, o, &shape, pose, result);
        return true;
    }
    void report(const btCollisionObject* o, int part, float fraction, const btVector3& normal) {
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = -1;
        info.m_triangleIndex = part;
        btCollisionWorld::LocalRayResult hit(o, part >= 0 ? &info : nullptr, normal, fraction);
        result.addSingleResult(hit, true);
    }
    btVector3 from, delta;
    btTransform fromPose, toPose;
    RayCallback& result;
};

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

// A lone box whose top face is level (turned about the vertical at most): the ground and walls the
// character controllers walk on and against. Its top height and horizontal half extents of the flat
// part of that face (inside the edges Bullet rounds by the margin) come back with it.
struct LevelBox {
    float top;
    float flatX, flatZ;
};
std::optional<LevelBox> levelBox(const btCollisionObject& o) {
    const btCollisionShape* shape = o.getCollisionShape();
    if (!shape || shape->getShapeType() != BOX_SHAPE_PROXYTYPE)
        return std::nullopt;
    const btMatrix3x3& basis = o.getWorldTransform().getBasis();
    if (basis[1][1] < 1.0f - 1e-6f)
        return std::nullopt;
    const auto& box = static_cast<const btBoxShape&>(*shape);
    const btVector3 half = box.getHalfExtentsWithMargin();
    const float margin = box.getMargin();
    return LevelBox{o.getWorldTransform().getOrigin().y() + half.y(), half.x() - margin, half.z() - margin};
}

// The fraction at which an upright capsule moving straight down from `from` first touches the level
// box `o` on its flat top, or nothing when it may meet the box elsewhere (Bullet's cast decides then).
// The box lies wholly below its top, so the capsule's lowest point touches first when it is over the
// flat part of the face.
std::optional<float> dropOntoBox(const btCapsuleShape& capsule, const btVector3& from, const btVector3& to,
                                 const btCollisionObject& o) {
    auto box = levelBox(o);
    if (!box)
        return std::nullopt;
    const float bottom = from.y() - capsule.getHalfHeight() - capsule.getRadius();
    const float drop = from.y() - to.y();
    if (!(bottom > box->top) || !(drop > 0))
        return std::nullopt;
    const btVector3 local = (btVector3(from.x(), box->top, from.z()) - o.getWorldTransform().getOrigin()) *
                            o.getWorldTransform().getBasis();
    if (std::abs(local.x()) > box->flatX || std::abs(local.z()) > box->flatZ)
        return std::nullopt;
    return std::min((bottom - box->top) / drop, 2.0f);
}

// Distance in the plane from the point `p` to the rectangle [-hx, hx] x [-hz, hz].
float pointToRect(float px, float pz, float hx, float hz) {
    const float dx = std::max(std::abs(px) - hx, 0.0f), dz = std::max(std::abs(pz) - hz, 0.0f);
    return std::sqrt(dx * dx + dz * dz);
}

// Distance in the plane from the segment a-b to the rectangle [-hx, hx] x [-hz, hz].
float segmentToRect(float ax, float az, float bx, float bz, float hx, float hz) {
    // Crossing it: nothing between them.
    float t0 = 0, t1 = 1;
    const float d[2] = {bx - ax, bz - az}, o[2] = {ax, az}, h[2] = {hx, hz};
    bool crosses = true;
    for (int i = 0; i < 2 && crosses; ++i) {
        if (std::abs(d[i]) < 1e-12f) {
            crosses = std::abs(o[i]) <= h[i];
            continue;
        }
        float u = (-h[i] - o[i]) / d[i], v = (h[i] - o[i]) / d[i];
        if (u > v)
            std::swap(u, v);
        t0 = std::max(t0, u);
        t1 = std::min(t1, v);
        crosses = t0 <= t1;
    }
    if (crosses)
        return 0;
    // Otherwise the nearest pair has an end of the segment or a corner of the rectangle in it.
    float best = std::min(pointToRect(ax, az, hx, hz), pointToRect(bx, bz, hx, hz));
    const float len2 = d[0] * d[0] + d[1] * d[1];
    for (float cx : {-hx, hx})
        for (float cz : {-hz, hz}) {
            float t = len2 > 0 ? std::clamp(((cx - ax) * d[0] + (cz - az) * d[1]) / len2, 0.0f, 1.0f) : 0.0f;
            best = std::min(best, std::hypot(ax + t * d[0] - cx, az + t * d[1] - cz));
        }
    return best;
}

// Whether an upright capsule moving straight up, straight down or level from `from` to `to` stays
// clear of the level box `o` by more than a centimetre, so that Bullet's cast would find no hit. The
// rounded box Bullet casts against lies inside the sharp one measured here.
bool clearOfLevelBox(const btCapsuleShape& capsule, const btVector3& from, const btVector3& to,
                     const btCollisionObject& o) {
    constexpr float kClear = 0.01f; // metres
    auto box = levelBox(o);
    if (!box)
        return false;
    const btVector3 delta = to - from;
    const bool vertical = delta.x() == 0 && delta.z() == 0, level = delta.y() == 0;
    if (!vertical && !level)
        return false;
    const btTransform& pose = o.getWorldTransform();
    const btVector3 half = static_cast<const btBoxShape&>(*o.getCollisionShape()).getHalfExtentsWithMargin();
    const float r = capsule.getRadius(), reach = capsule.getHalfHeight() + r;
    const float lowest = std::min(from.y(), to.y()) - reach, highest = std::max(from.y(), to.y()) + reach;
    const float boxBottom = pose.getOrigin().y() - half.y();
    if (lowest > box->top + kClear || highest < boxBottom - kClear)
        return true; // wholly above or below it
    const btVector3 a = (from - pose.getOrigin()) * pose.getBasis();
    if (vertical)
        return pointToRect(a.x(), a.z(), half.x(), half.z()) > r + kClear;
    const btVector3 b = (to - pose.getOrigin()) * pose.getBasis();
    return segmentToRect(a.x(), a.z(), b.x(), b.z(), half.x(), half.z()) > r + kClear;
}

// Walks the broadphase along a sweep as Bullet's own convex sweep does; for a controller's upright
// capsule, level boxes it passes clear of and level ground it drops straight onto are worked out
// exactly, without Bullet's iterative cast.
struct SweepWalk : btBroadphaseRayCallback {
    SweepWalk(const btConvexShape& shape, const btVector3& from, const btVector3& to,
              btCollisionWorld::ClosestConvexResultCallback& result)
        : shape(shape), from(from), to(to), fromPose(btMatrix3x3::getIdentity(), from),
          toPose(btMatrix3x3::getIdentity(), to), result(result) {
        const btVector3 delta = to - from;
        const btVector3 dir = delta.fuzzyZero() ? btVector3(0, 0, 0) : delta.normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(delta);
        if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE &&
            static_cast<const btCapsuleShape&>(shape).getUpAxis() == 1 && delta.x() == 0 && delta.z() == 0 &&
            delta.y() < 0)
            dropping = static_cast<const btCapsuleShape*>(&shape);
        if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE &&
            static_cast<const btCapsuleShape&>(shape).getUpAxis() == 1)
            upright = static_cast<const btCapsuleShape*>(&shape);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        if (result.m_closestHitFraction == 0)
            return false;
        test(*static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    // What Bullet's sweep does for one object the sweep's box meets.
    void test(btCollisionObject& object) {
        btCollisionObject* o = &object;
        if (!result.needsCollision(o->getBroadphaseHandle()))
            return;
        if (dropping) {
            if (auto t = dropOntoBox(*dropping, from, to, *o)) {
                if (*t <= 1 && *t < result.m_closestHitFraction) {
                    const btVector3 at = from.lerp(to, *t);
                    const btVector3 point(at.x(), at.y() - dropping->getHalfHeight() - dropping->getRadius(), at.z());
                    btCollisionWorld::LocalConvexResult hit(o, nullptr, btVector3(0, 1, 0), point, *t);
                    result.addSingleResult(hit, true);
                }
                return;
            }
        }
        if (upright && clearOfLevelBox(*upright, from, to, *o))
            return;
        btCollisionWorld::objectQuerySingle(&shape, fromPose, toPose, o, o->getCollisionShape(), o->getWorldTransform(),
                                            result, 0.0f);
    }
    const btConvexShape& shape;
    const btCapsuleShape* upright = nullptr;  // the shape, when it is an upright capsule
    const btCapsuleShape* dropping = nullptr; // the same, when it moves straight down
    btVector3 from, to;
    btTransform fromPose, toPose;
    btCollisionWorld::ClosestConvexResultCallback& result;
};

} // namespace

std::optional<RaycastHit> WorldState::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                              int layerMask) {
    if (!onMainThread("raycast"))
        return std::nullopt;
    float len2 = glm::dot(direction, direction);
    if (!(len2 > 1e-12f) || !(maxDistance > 0))
        return std::nullopt;
    const btVector3 from = toBt(origin);
    const btVector3 dir = toBt(direction / std::sqrt(len2));
    const Reach reach{from, dir, maxDistance};
    syncIfChanged(Need::Layers, layerMask, &reach);
    float length = maxDistance;
    if (!std::isfinite(length) || length > 1e4f) {
        btVector3 lo, hi;
        broadphase.getBroadphaseAabb(lo, hi);
        auto span = boxSpan(from, dir, lo, hi);
        if (!span)
            return std::nullopt;
        length = std::min(length, span->second + 1.0f);
    }
    const btVector3 to = from + dir * length;
    RayCallback cb;
    cb.mask = layerMask;
    RayWalk walk(from, to, cb);
    broadphase.rayTest(from, to, walk);
    if (!cb.hit)
        return std::nullopt;
    RaycastHit h;
    h.collider = cb.hit->collider;
    h.distance = cb.m_closestHitFraction * length;
    h.point = toGlm(from + dir * h.distance);
    h.normal = cb.normal.fuzzyZero() ? glm::vec3(0.0f) : toGlm(cb.normal.normalized());
    return h;
}

bool WorldState::outOfReach(ColliderRecord& r, const Reach& reach) const {
    // Only what was carried along since Bullet last had it is bounded without working out its pose; for
    // anything else, bringing it up to date costs little more than finding where it is.
    if (!r.shiftOnly || !r.placed || r.inCompound || !r.object || !r.built.shape)
        return false;
    if (!r.reachKnown) {
        // Float slack between the box found here and the shape a ray would be tested against.
        constexpr float kPad = 0.01f; // metres
        const Collider& c = *r.collider;
        r.reachKnown = true;
        // Being carried changes no scale; the fields may have changed all the same.
        r.reachRebuild = (!r.controller && c.isTrigger) != r.trigger || c.shapeDesc() != r.desc;
        if (!r.reachRebuild) {
            const btVector3 pad(kPad, kPad, kPad);
            r.built.shape->getAabb(r.object->getWorldTransform(), r.reachLo, r.reachHi);
            r.reachLo += r.shift - pad;
            r.reachHi += r.shift + pad;
        }
    }
    return !r.reachRebuild && !reach.meets(r.reachLo, r.reachHi);
}

bool WorldState::Reach::meets(const btVector3& lo, const btVector3& hi) const {
    const auto span = boxSpan(from, dir, lo, hi);
    return span && span->first <= length;
}

// A plain cast between two points: no layer mask, no usable() test and no sync, so it sees the
// world as Bullet holds it at that moment. Returns the distance from fromPoint, not a fraction.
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
    syncIfChanged(Need::Layers, layerMask);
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

namespace {

bool boxesMeet(const btVector3& aLo, const btVector3& aHi, const btVector3& bLo, const btVector3& bHi) {
    return aLo.x() <= bHi.x() && aHi.x() >= bLo.x() && aLo.y() <= bHi.y() && aHi.y() >= bLo.y() &&
           aLo.z() <= bHi.z() && aHi.z() >= bLo.z();
}

bool proxyMeets(const btCollisionObject& o, const btVector3& lo, const btVector3& hi) {
    const btBroadphaseProxy* p = o.getBroadphaseHandle();
    return p && boxesMeet(p->m_aabbMin, p->m_aabbMax, lo, hi);
}

} // namespace

void WorldState::gatherNearby(const ColliderRecord& self, const btVector3& lo, const btVector3& hi,
                              Nearby& out) const {
    struct Gather : btBroadphaseAabbCallback {
        const ColliderRecord* self;
        const WorldState* world;
        std::vector<btCollisionObject*>* found;
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (sweepWanted(o, *self, *world))
                found->push_back(o);
            return true;
        }
    } gather;
    gather.self = &self;
    gather.world = this;
    gather.found = &out.objects;
    out.objects.clear();
    out.lo = lo;
    out.hi = hi;
    // The broadphase's own query is const in all but name.
    const_cast<btDbvtBroadphase&>(broadphase).aabbTest(lo, hi, gather);
}

std::optional<WorldState::SweepHit> WorldState::sweep(const btConvexShape& shape, const btVector3& from,
                                                      const btVector3& to, const ColliderRecord& self,
                                                      const Nearby* nearby) {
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
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    SweepWalk walk(shape, from, to, cb);
    btVector3 sweptLo = from, sweptHi = from;
    sweptLo.setMin(to);
    sweptHi.setMax(to);
    sweptLo += lo;
    sweptHi += hi;
    if (nearby && nearby->covers(sweptLo, sweptHi)) {
        for (btCollisionObject* o : nearby->objects) {
            if (cb.m_closestHitFraction == 0)
                break;
            if (proxyMeets(*o, sweptLo, sweptHi))
                walk.test(*o);
        }
    } else {
        broadphase.rayTest(from, to, walk, lo, hi);
    }
    if (!cb.hasHit())
        return std::nullopt;
    SweepHit h;
    h.fraction = cb.m_closestHitFraction;
    h.normal = cb.m_hitNormalWorld.fuzzyZero() ? btVector3(0, 1, 0) : cb.m_hitNormalWorld.normalized();
    h.point = cb.m_hitPointWorld;
    h.object = cb.m_hitCollisionObject;
    return h;
}

btVector3 WorldState::depenetrate(ColliderRecord& self, int iterations, const Nearby* nearby) {
    btVector3 total(0, 0, 0);
    if (!self.object)
        return total;
    struct Callback : btCollisionWorld::ContactResultCallback {
        const ColliderRecord* self = nullptr;
        const WorldState* world = nullptr;
        float deepest = 0;
        btVector3 push{0, 0, 0};
        float bottom = -std::numeric_limits<float>::infinity(); // of the capsule, for level ground below it
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (!sweepWanted(o, *self, *world))
                return false;
            // Level ground wholly below the capsule's lowest point, or less than the allowed overlap
            // above it, cannot push it out.
            auto box = levelBox(*o);
            return !box || box->top > bottom + 1e-3f;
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
        if (self.controller) {
            const auto& capsule = static_cast<const btCapsuleShape&>(*self.object->getCollisionShape());
            cb.bottom = self.object->getWorldTransform().getOrigin().y() - capsule.getHalfHeight() - capsule.getRadius();
        }
        btVector3 lo, hi;
        self.object->getCollisionShape()->getAabb(self.object->getWorldTransform(), lo, hi);
        if (nearby && nearby->covers(lo, hi)) {
            // What contactTest does, for the gathered solids its box meets.
            for (btCollisionObject* o : nearby->objects)
                if (proxyMeets(*o, lo, hi) && cb.needsCollision(o->getBroadphaseHandle()))
                    world->contactPairTest(self.object.get(), o, cb);
        } else {
            world->contactTest(self.object.get(), cb);
        }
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
