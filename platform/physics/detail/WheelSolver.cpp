// Wheels: a ray-cast suspension per wheel and the tyres' grip, solved together for each body as a few
// rounds of impulses against the velocity the body will have after this step's gravity and forces, so
// a braked vehicle holds still on a slope instead of creeping.
#include <algorithm>
#include <cmath>

#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/detail/WorldState.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace tw::physics_detail {
namespace {

// All rounds run on every step, with no early exit, so the cost depends only on the number of
// wheels.
constexpr int kIterations = 16;
constexpr float kBumpStopBias = 0.2f; // share of a bottomed suspension's overlap removed per step
constexpr float kMaxOmega = 2000.0f;  // radians per second a wheel may spin at
constexpr float kDegToRad = 0.0174532925f;

// Closest-hit ray for one wheel. Whole objects are turned away in needsCollision before any shape
// is tested; addSingleResult then judges the single collider that was struck, since one body can
// hold several.
struct GroundRay : btCollisionWorld::RayResultCallback {
    GroundRay() { m_flags = kRayFlags; }
    const btCollisionObject* own = nullptr;
    ColliderRecord* hit = nullptr;
    btVector3 normal{0, 1, 0};
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!o || o == own || !o->hasContactResponse())
            return false;
        auto* a = static_cast<const Actor*>(o->getUserPointer());
        // Only a lone trigger collider can be refused here. An actor without a collider of its own
        // passes, and its parts are checked on each hit.
        return a && !(a->collider && a->collider->trigger);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        if (r.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        ColliderRecord* c =
            WorldState::colliderOf(r.m_collisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
        // Leaving the closest fraction untouched lets the ray go on to whatever lies behind the
        // refused collider.
        if (!WorldState::usable(c))
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hit = c;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

// Both the point and the result are in world space.
btVector3 velocityOf(const btRigidBody& b, const btVector3& at) {
    return b.getLinearVelocity() + b.getAngularVelocity().cross(at - b.getCenterOfMassPosition());
}

} // namespace

// Casts a ray per wheel and groups the wheels by body, then for each group updates spin and
// springs, solves the grip in rounds on a predicted velocity, and applies the summed impulses to
// the real body. It has to run before Bullet integrates the step, because the prediction adds
// gravity and the accumulated forces itself. A dt of 0 must not get past the check, as later steps
// divide by it.
void WorldState::stepWheels(float dt) {
    if (wheels.empty() || dt <= 0)
        return;
    // Wheels grouped by body, in the order the wheels joined; the groups are the world's, kept from step
    // to step with their capacity, and the first `used` of them hold this step's wheels.
    std::vector<WheelGroup>& groups = wheelGroups;
    size_t used = 0;
    for (auto& rp : wheels) {
        WheelRecord& rec = *rp;
        WheelCollider& w = *rec.wheel;
        BodyRecord* owner = bodyAbove(w);
        const Transform& t = w.transform();
        WheelState s;
        s.rec = &rec;
        s.w = &w;
        s.up = toBt(glm::normalize(t.up()));
        glm::vec3 f = glm::angleAxis(w.steerAngle * kDegToRad, glm::normalize(t.up())) * t.forward();
        s.forward = toBt(glm::normalize(f));
        // The lower bound keeps later divisions by the radius and by the inertia finite.
        const float radius = std::max(w.radius, 1e-3f);
        const float travelMax = std::max(w.suspensionDistance, 0.0f);
        const btVector3 mount = toBt(t.transformPoint(w.center));
        const btVector3 end = mount - s.up * (travelMax + radius);
        GroundRay ray;
        // The ray starts within reach of the vehicle's own colliders, so its body is left out;
        // otherwise the wheel could stand on its own chassis.
        ray.own = owner && owner->inWorld ? owner->body.get() : nullptr;
        world->rayTest(mount, end, ray);
        s.travel = travelMax;
        if (ray.hit) {
            // The ray covers travel plus radius. With the defaults, 0.3 + 0.5, a hit at fraction
            // 0.75 is 0.6 m below the mount and leaves the wheel's centre 0.1 m down.
            float dist = ray.m_closestHitFraction * (travelMax + radius);
            s.grounded = true;
            s.ground = ray.hit;
            s.point = mount - s.up * dist;
            s.normal = ray.normal.fuzzyZero() ? s.up : ray.normal.normalized();
            s.travel = std::clamp(dist - radius, 0.0f, travelMax);
            // Ground nearer than one radius means the suspension has no travel left. At 0.45 m
            // with a radius of 0.5 the overlap is 0.05 m.
            s.bottomed = dist - radius < 0;
            s.overlap = s.bottomed ? radius - dist : 0;
            if (auto* gb = btRigidBody::upcast(const_cast<btCollisionObject*>(ray.m_collisionObject))) {
                s.groundVelocity = velocityOf(*gb, s.point);
                // Moving kinematic ground still counts in the slip through its velocity, but only
                // a dynamic body is kept to receive the reaction.
                if (!gb->isStaticOrKinematicObject())
                    s.groundBody = gb;
            }
        }
        const auto last = groups.begin() + std::ptrdiff_t(used);
        // Wheels with no body above them share the group whose owner is null. The search stops at
        // `last`, so groups left from an earlier step are not matched.
        auto it = std::find_if(groups.begin(), last, [owner](const WheelGroup& g) { return g.owner == owner; });
        if (it == last) {
            if (used == groups.size())
                groups.emplace_back();
            // Taken afresh from begin(), because emplace_back may have moved the groups and made
            // the old iterator invalid.
            it = groups.begin() + std::ptrdiff_t(used++);
            it->owner = owner;
            it->states.clear();
        }
        it->states.push_back(s);
    }

    for (size_t gi = 0; gi < used; ++gi) {
        BodyRecord* owner = groups[gi].owner;
        std::vector<WheelState>& states = groups[gi].states;
        // Null for a missing, unplaced or non-dynamic body. Such wheels still get spin, slip and
        // ground data, but the solving rounds are skipped.
        btRigidBody* body = owner && owner->inWorld && owner->dynamic() ? owner->body.get() : nullptr;
        float invMass = body ? body->getInvMass() : 0;
        btMatrix3x3 invI = body ? body->getInvInertiaTensorWorld() : btMatrix3x3::getIdentity();
        // The velocity the body will have after this step's gravity and accumulated forces.
        btVector3 v(0, 0, 0), av(0, 0, 0), com(0, 0, 0);
        if (body) {
            com = body->getCenterOfMassPosition();
            // Gravity is an acceleration here, so only the force is multiplied by the inverse
            // mass. A body at rest under -9.81 starts the solve at -0.1962 m/s for a step of 0.02
            // s, and the tyres work against that motion before it happens.
            v = body->getLinearVelocity() +
                (body->getTotalForce() * invMass + body->getGravity()) * body->getLinearFactor() * dt;
            av = body->getAngularVelocity() + invI * body->getTotalTorque() * body->getAngularFactor() * dt;
        }
        // Changes only the predicted v and av; the real body is left alone until the rounds are
        // over. It reads `body`, so it may be called only when there is one.
        auto applyImpulse = [&](const btVector3& impulse, const btVector3& r) {
            v += impulse * body->getLinearFactor() * invMass;
            av += invI * r.cross(impulse) * body->getAngularFactor();
        };
        // Gives the speed gained at r along dir per unit of impulse, which is an inverse mass.
        // Callers therefore divide a wanted speed change by it to get the impulse.
        auto effectiveMass = [&](const btVector3& r, const btVector3& dir) {
            btVector3 rd = r.cross(dir);
            return invMass + (invI * rd).dot(rd);
        };

        for (WheelState& s : states) {
            WheelCollider& w = *s.w;
            const float radius = std::max(w.radius, 1e-3f);
            // Inertia of a solid disc: 20 kg at a radius of 0.5 m gives 2.5, so the inverse is
            // 0.4.
            const float inertia = 0.5f * std::max(w.mass, 1e-3f) * radius * radius;
            s.invInertia = 1.0f / inertia;
            float& omega = s.rec->omega;
            omega += w.motorTorque * dt * s.invInertia;
            // The share removed is capped at 1, so strong damping stops the wheel but cannot
            // reverse it.
            omega -= omega * std::min(1.0f, std::max(w.wheelDampingRate, 0.0f) * dt * s.invInertia);
            float brake = std::max(w.brakeTorque, 0.0f) * dt * s.invInertia;
            // A brake can stop the wheel within the step but not turn it backwards. With an
            // inverse inertia of 0.4, 100 N m over 0.02 s takes off up to 0.8 rad/s. A wheel
            // already at rest with no brake also comes through here, hence the separate test for
            // locked.
            if (std::abs(omega) <= brake) {
                omega = 0;
                s.locked = w.brakeTorque > 0;
            } else {
                omega -= std::copysign(brake, omega);
            }
            if (!s.grounded)
                continue;
            s.r = s.point - com;
            btVector3 vp = body ? v + av.cross(s.r) - s.groundVelocity : -s.groundVelocity;
            // Suspension: spring past the rest point plus damper, never pulling the wheel down. The damper
            // sees how fast the wheel closes on the ground now, before this step's gravity.
            const btVector3 vNow = body ? velocityOf(*body, s.point) - s.groundVelocity : -s.groundVelocity;
            const float travelMax = std::max(w.suspensionDistance, 0.0f);
            const float compression = travelMax - s.travel;
            const float rate = -vNow.dot(s.up);
            // With the default spring and 0.3 m of travel, the rest point is at 0.15 m of
            // compression. At 0.2 m the spring gives 35000 * 0.05 = 1750 N before damping. A wheel
            // that extends fast enough makes the sum negative, and it is cut to 0.
            s.spring = std::max(0.0f, w.suspensionSpring.spring *
                                              (compression - w.suspensionSpring.targetPosition * travelMax) +
                                          w.suspensionSpring.damper * rate);
            // Lays the rolling direction flat on the ground. If it points straight along the
            // normal nothing is left to normalize, and the unprojected direction stays.
            btVector3 f = s.forward - s.normal * s.forward.dot(s.normal);
            s.forward = f.fuzzyZero() ? s.forward : f.normalized();
            s.side = s.normal.cross(s.forward).normalized();
            // Slip and grip limits are taken once, before the rounds, and stay fixed through them.
            // These are also the slips reported in the wheel hit.
            s.slipF = vp.dot(s.forward) - omega * radius;
            s.slipS = vp.dot(s.side);
            s.limF = w.forwardFriction.limit(s.slipF);
            s.limS = w.sidewaysFriction.limit(s.slipS);
            if (!body)
                continue;
            // The spring push goes into the prediction at once, so wheels later in the group see
            // it in their slip. The order of the wheels therefore affects the result.
            applyImpulse(s.up * (s.spring * dt), s.r);
            s.kN = effectiveMass(s.r, s.up);
            s.kF = effectiveMass(s.r, s.forward);
            s.kS = effectiveMass(s.r, s.side);
        }

        if (body) {
            // Each wheel corrects the velocity left by the ones before it, and repeated rounds
            // bring them into agreement. The limits apply to the running totals (lamBump, lamS,
            // lamF), not to single corrections, so a later round can take back what an earlier one
            // gave too much of.
            for (int it = 0; it < kIterations; ++it) {
                for (WheelState& s : states) {
                    if (!s.grounded)
                        continue;
                    WheelCollider& w = *s.w;
                    const float radius = std::max(w.radius, 1e-3f);
                    float& omega = s.rec->omega;
                    auto pointVelocity = [&] { return v + av.cross(s.r) - s.groundVelocity; };
                    if (s.bottomed && s.kN > 0) {
                        // Fully compressed: the wheel is a hard stop, and pushes its overlap out.
                        float vn = pointVelocity().dot(s.up);
                        // An overlap of 0.05 m over a step of 0.02 s asks for 0.5 m/s outwards,
                        // which clears a fifth of it. Removing it all at once would throw the body
                        // upwards.
                        float target = kBumpStopBias * s.overlap / dt;
                        float total = std::max(0.0f, s.lamBump + (target - vn) / s.kN);
                        applyImpulse(s.up * (total - s.lamBump), s.r);
                        s.lamBump = total;
                    }
                    // Worked out anew each round, because the bump impulse can grow or shrink and
                    // the grip bounds follow it.
                    const float load = s.spring * dt + s.lamBump; // newton seconds this step
                    if (s.kS > 0) {
                        float vs = pointVelocity().dot(s.side);
                        float bound = s.limS * load;
                        // Asks for the impulse that stops the sideways motion, then cuts it to the
                        // grip. With nothing applied yet, 0.1 m/s at a kS of 0.001 asks for -100 N
                        // s, and a bound of 49 allows -49.
                        float total = std::clamp(s.lamS - vs / s.kS, -bound, bound);
                        applyImpulse(s.side * (total - s.lamS), s.r);
                        s.lamS = total;
                    }
                    if (s.kF > 0) {
                        float vf = pointVelocity().dot(s.forward);
                        float bound = s.limF * load;
                        float total;
                        if (s.locked) {
                            // A held wheel passes at most what the brake can take.
                            bound = std::min(bound, std::max(w.brakeTorque, 0.0f) * dt / radius);
                            total = std::clamp(s.lamF - vf / s.kF, -bound, bound);
                        } else {
                            // A free wheel gives way too: an impulse changes the ground speed
                            // through kF and the rim speed through the wheel's inertia, so both
                            // count. A rim faster than the ground pushes the body forwards and
                            // loses spin in return.
                            float k = s.kF + radius * radius * s.invInertia;
                            total = std::clamp(s.lamF + (omega * radius - vf) / k, -bound, bound);
                            omega -= (total - s.lamF) * radius * s.invInertia;
                        }
                        applyImpulse(s.forward * (total - s.lamF), s.r);
                        s.lamF = total;
                    }
                }
            }
        }

        for (WheelState& s : states) {
            WheelCollider& w = *s.w;
            const float radius = std::max(w.radius, 1e-3f);
            float& omega = s.rec->omega;
            if (s.grounded && body) {
                // Only the totals reach the real body. The predicted velocity is dropped, since
                // Bullet adds gravity and forces itself when it steps.
                btVector3 impulse = s.up * (s.spring * dt + s.lamBump) + s.forward * s.lamF + s.side * s.lamS;
                body->applyImpulse(impulse, s.r);
                // A sleeping body would ignore the impulse. This also means that a dynamic body
                // with a wheel on the ground is woken on every step.
                body->activate(true);
                if (s.groundBody) {
                    // The opposite impulse at the same point, so a vehicle pushes down and back on
                    // loose ground it drives over.
                    s.groundBody->applyImpulse(-impulse, s.point - s.groundBody->getCenterOfMassPosition());
                    s.groundBody->activate(true);
                }
                if (s.locked)
                    omega = 0;
            } else if (s.grounded && !s.locked) {
                // No body to push: the wheel just rolls along at the ground's speed.
                omega += s.slipF / radius;
            }
            omega = std::clamp(omega, -kMaxOmega, kMaxOmega);
            w.rpm_ = omega * 60.0f / (2.0f * 3.14159265f);
            w.grounded_ = s.grounded;
            w.travel_ = s.travel;
            // Wrapping keeps the angle small enough to stay precise as a float. The sign is kept,
            // so a wheel rolling backwards has negative angles.
            w.spinAngle_ = std::fmod(w.spinAngle_ + omega * dt / kDegToRad, 360.0f);
            if (s.grounded) {
                w.hit_.point = toGlm(s.point);
                w.hit_.normal = toGlm(s.normal);
                w.hit_.collider = s.ground->collider;
                w.hit_.forwardDir = toGlm(s.forward);
                w.hit_.sidewaysDir = toGlm(s.side);
                w.hit_.forwardSlip = s.slipF;
                w.hit_.sidewaysSlip = s.slipS;
                // The bump total is an impulse, so it is divided by dt to join the spring force in
                // newtons.
                w.hit_.force = s.spring + s.lamBump / dt;
            } else {
                // Resets the whole hit, so that no collider pointer from an earlier step stays
                // behind while the wheel is in the air.
                w.hit_ = WheelHit{};
            }
        }
    }
}

} // namespace tw::physics_detail
