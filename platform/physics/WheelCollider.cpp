/*
 * Evaluates tyre grip curves and exposes what the last physics step found for a wheel. Enabling
 * registers it as a wheel, not as a solid collider; the step then writes its ground contact,
 * travel and spin, which the getters read.
 */
#include "platform/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace tw {

float WheelFrictionCurve::evaluate(float slip) const {
    float s = std::abs(slip);
    // Keeps the division below finite when extremumSlip is 0.
    float ext = std::max(extremumSlip, 1e-6f);
    float v;
    if (s <= ext) {
        float t = s / ext;
        // With the default curve a slip of 0.2 gives t = 0.5 and a grip of 0.5 * 1.5 = 0.75.
        v = extremumValue * t * (2.0f - t); // rises to the extremum and levels off there
    } else if (s < asymptoteSlip) {
        float t = (s - ext) / (asymptoteSlip - ext);
        // A smooth step, flat at both ends: by default a slip of 0.6 gives t = 0.5 and a grip of
        // 0.75.
        v = extremumValue + (asymptoteValue - extremumValue) * t * t * (3.0f - 2.0f * t);
    } else {
        v = asymptoteValue;
    }
    return std::max(0.0f, v * stiffness);
}

float WheelFrictionCurve::limit(float slip) const {
    // evaluate() is 0 at zero slip, which would leave a standing tyre nothing to hold with; the
    // full extremum is allowed instead.
    if (std::abs(slip) <= extremumSlip)
        return std::max(0.0f, extremumValue * stiffness);
    return evaluate(slip);
}

void WheelFrictionCurve::describe(RecordFields<WheelFrictionCurve>& r) {
    r.field("extremumSlip", &WheelFrictionCurve::extremumSlip)
        .field("extremumValue", &WheelFrictionCurve::extremumValue)
        .field("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip)
        .field("asymptoteValue", &WheelFrictionCurve::asymptoteValue)
        .field("stiffness", &WheelFrictionCurve::stiffness);
}

void JointSpring::describe(RecordFields<JointSpring>& r) {
    r.field("spring", &JointSpring::spring)
        .field("damper", &JointSpring::damper)
        .field("targetPosition", &JointSpring::targetPosition);
}

ShapeDesc WheelCollider::shapeDesc() const {
    return ShapeDesc{};
}

void WheelCollider::onEnable() {
    if (auto* w = engine().service<PhysicsWorld>())
        w->addWheel(*this);
}

void WheelCollider::onDisable() {
    if (auto* w = engine().service<PhysicsWorld>())
        w->removeWheel(*this);
    // Clearing the flag makes the ground queries report no contact while the wheel is disabled.
    grounded_ = false;
    rpm_ = 0;
}

std::optional<WheelHit> WheelCollider::groundHit() const {
    if (!grounded_)
        return std::nullopt;
    return hit_;
}

bool WheelCollider::getGroundHit(WheelHit& hit) const {
    if (!grounded_)
        return false;
    hit = hit_;
    return true;
}

glm::vec3 WheelCollider::worldPosition() const {
    const Transform& t = transform();
    // Up is normalised because travel_ is in world metres and must not be scaled again.
    return t.transformPoint(center) - glm::normalize(t.up()) * travel_;
}

glm::quat WheelCollider::worldRotation() const {
    const Transform& t = transform();
    glm::quat steer = glm::angleAxis(glm::radians(steerAngle), glm::vec3(0, 1, 0));
    glm::quat spin = glm::angleAxis(glm::radians(spinAngle_), glm::vec3(1, 0, 0));
    // Read from the right: spin about the axle, then steer, then the object's rotation. Steering
    // thus turns the axle along with the wheel.
    return t.rotation() * steer * spin;
}

} // namespace tw
