#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/MathUtil.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/WorldState.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace tw {

using physics_detail::toBt;
using physics_detail::toGlm;

namespace {

constexpr int kSlideIterations = 5;
constexpr int kRecoverIterations = 4;
constexpr float kBelowNormal = 0.2f; // a hit normal with more up than this is ground, with less down a ceiling
constexpr float kNearbyMargin = 0.25f; // metres around a move's reach in which its solids are gathered at once

using Sweep = physics_detail::WorldState::SweepHit;

int classify(const btVector3& n) {
    if (n.y() > kBelowNormal)
        return CollisionFlags::Below;
    if (n.y() < -kBelowNormal)
        return CollisionFlags::Above;
    return CollisionFlags::Sides;
}

struct Mover {
    physics_detail::WorldState& world;
    physics_detail::ColliderRecord& self;
    const btConvexShape& shape;
    float skin;
    float walkableY; // cos of the slope limit
    const physics_detail::WorldState::Nearby* nearby;
    int flags = 0;

    // Moves the capsule from `at` by `delta` in one sweep, stopping `skin` short of what it hits.
    std::optional<Sweep> stepOnce(btVector3& at, const btVector3& delta) {
        float len = delta.length();
        if (len < 1e-6f)
            return std::nullopt;
        btVector3 dir = delta / len;
        auto hit = world.sweep(shape, at, at + dir * (len + skin), self, nearby);
        if (!hit) {
            at += delta;
            return std::nullopt;
        }
        // Stop where the gap along the surface's normal is one skin; a glancing hit barely moves.
        float facing = std::max(-dir.dot(hit->normal), 0.1f);
        float travel = hit->fraction * (len + skin) - skin / facing;
        at += dir * std::clamp(travel, 0.0f, len);
        return hit;
    }

    // Collide and slide: what a hit stops is projected onto the surface and tried again.
    void slide(btVector3& at, btVector3 delta, bool walking) {
        for (int i = 0; i < kSlideIterations && delta.length2() > 1e-12f; ++i) {
            btVector3 start = at;
            auto hit = stepOnce(at, delta);
            if (!hit)
                return;
            btVector3 n = hit->normal;
            flags |= classify(n);
            if (walking && n.y() < walkableY) {
                // Too steep to walk up (or overhanging): a wall, so no sliding up or down it.
                btVector3 h(n.x(), 0, n.z());
                n = h.fuzzyZero() ? n : h.normalized();
            }
            btVector3 left = delta - (at - start);
            delta = left - n * left.dot(n);
        }
    }
};

} // namespace

ShapeDesc CharacterController::shapeDesc() const {
    ShapeDesc s;
    s.kind = ShapeDesc::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.axis = 1;
    return s;
}

int CharacterController::move(glm::vec3 displacement) {
    PhysicsWorld* pw = engine().service<PhysicsWorld>();
    if (!isActiveAndEnabled() || !pw || !physicsRecord())
        return CollisionFlags::None;
    physics_detail::WorldState& w = pw->state();
    if (!w.onMainThread("CharacterController::move"))
        return CollisionFlags::None;
    w.syncIfChanged(physics_detail::WorldState::Need::Solids);
    physics_detail::ColliderRecord& self = *physicsRecord();
    if (!self.object || !self.built.shape)
        return CollisionFlags::None;
    if (glm::length(displacement) < minMoveDistance)
        return flags_;

    const bool wasGrounded = isGrounded();
    const btTransform startPose = w.colliderPose(self);
    self.object->setWorldTransform(startPose);
    const auto& full = *static_cast<const btCapsuleShape*>(self.built.shape.get());
    const float skin = std::clamp(skinWidth, 1e-3f, 0.9f * full.getRadius());
    const btVector3 d = toBt(displacement);
    const btVector3 up(0, 1, 0);
    const float vertical = d.y();
    const btVector3 horizontal(d.x(), 0, d.z());
    const bool walking = horizontal.length2() > 1e-12f;

    // The push-out and the sweeps below all look at the solids within the move's reach: one walk of the
    // broadphase gathers them. A query that would leave the box walks the broadphase itself.
    physics_detail::WorldState::Nearby& nearby = w.nearbyScratch;
    {
        btVector3 lo, hi;
        full.getAabb(startPose, lo, hi);
        const float reach = horizontal.length() + std::max(stepOffset, 0.0f) + std::abs(vertical) + kNearbyMargin;
        const btVector3 grow(reach, reach, reach);
        w.gatherNearby(self, lo - grow, hi + grow, nearby);
    }
    btVector3 at = startPose.getOrigin() + w.depenetrate(self, kRecoverIterations, &nearby);

    // Sweeps use the capsule shrunk by the skin and stop a skin short, so the real capsule ends up
    // touching what it ran into while the sweeps never start in contact.
    btCapsuleShape sweepShape(full.getRadius() - skin, 2.0f * full.getHalfHeight());
    Mover m{w, self, sweepShape, skin, std::cos(std::clamp(slopeLimit, 0.0f, 90.0f) * kDegToRad), &nearby};

    // Up by the step offset (while walking on ground) and any upward part of the move, across with
    // sliding, then down to undo the step and make any downward part; landing on something is ground.
    // A step that ends on a surface too steep to walk is taken back and the move made without it.
    const btVector3 start = at;
    auto attempt = [&](float stepUp, bool& steepLanding) {
        m.flags = 0;
        steepLanding = false;
        at = start;
        const float upward = stepUp + std::max(vertical, 0.0f);
        float rose = 0;
        if (upward > 0) {
            btVector3 before = at;
            if (auto hit = m.stepOnce(at, up * upward); hit && vertical > 0)
                m.flags |= classify(hit->normal);
            rose = (at - before).y();
        }
        if (walking)
            m.slide(at, horizontal, true);
        const float downward = std::min(rose, stepUp) + std::max(-vertical, 0.0f);
        if (downward <= 0)
            return;
        btVector3 before = at;
        auto hit = m.stepOnce(at, -up * downward);
        if (!hit)
            return;
        m.flags |= classify(hit->normal);
        if (hit->normal.y() >= m.walkableY)
            return;
        steepLanding = stepUp > 0;
        if (vertical < 0 && !steepLanding) {
            // Landed on a steep surface: slide down along it with what is left of the fall.
            btVector3 left = -up * downward - (at - before);
            btVector3 n = hit->normal;
            m.slide(at, left - n * left.dot(n), false);
        }
    };
    const float stepUp = walking && wasGrounded ? std::max(stepOffset, 0.0f) : 0.0f;
    bool steep = false;
    attempt(stepUp, steep);
    if (steep)
        attempt(0.0f, steep);

    const btVector3 moved = at - startPose.getOrigin();
    Transform& t = transform();
    // What rides on it is carried along by as much: a ray that passes far from where Bullet has it,
    // moved on by that, need not wait for it to be brought up to date.
    ++w.carries;
    w.carrying = &moved;
    t.setPosition(t.position() + toGlm(moved));
    w.carrying = nullptr;
    self.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    w.world->updateSingleAabb(self.object.get());
    self.shift = btVector3(0, 0, 0); // Bullet has the capsule itself where it is now
    self.reachKnown = false;
    // Bullet has the capsule where it ended; what rides on it follows at the next sync that needs it
    // (the hit boxes a soldier carries are triggers, which no sweep sees).
    self.version = t.version();
    float dt = engine().time().deltaTime();
    velocity_ = dt > 0 ? toGlm(moved) / dt : glm::vec3(0.0f);
    flags_ = m.flags;
    return flags_;
}

bool CharacterController::simpleMove(glm::vec3 speed) {
    if (!isActiveAndEnabled())
        return false;
    float dt = engine().time().deltaTime();
    PhysicsWorld* pw = engine().service<PhysicsWorld>();
    if (isGrounded())
        fallSpeed_ = 0;
    fallSpeed_ += (pw ? pw->gravity().y : PhysicsWorld::kGravity) * dt;
    move(glm::vec3(speed.x * dt, fallSpeed_ * dt, speed.z * dt));
    if (isGrounded())
        fallSpeed_ = 0;
    return isGrounded();
}

} // namespace tw
