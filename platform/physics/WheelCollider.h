#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>

#include "platform/physics/Collider.h"
#include "platform/scene/FieldCodec.h"

namespace tw {

namespace physics_detail {
struct WorldState;
struct WheelRecord;
} // namespace physics_detail

/// A tyre's grip against its slip, measured as the speed at which the tyre slides over the ground
/// (metres per second) along one direction. Grip is a multiple of the load on the wheel: 1 gives as
/// much force as the weight on it. Up to `extremumSlip` the tyre holds with up to `extremumValue`; past
/// it the grip moves smoothly to `asymptoteValue`, reached at `asymptoteSlip` and kept beyond. The
/// whole curve is multiplied by `stiffness`.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    /// Grip (times the load) at this slip speed, for the curve's shape from 0 upwards.
    float evaluate(float slip) const;
    /// The most grip the tyre gives before it slides at this slip speed: the extremum while the tyre
    /// slips less than extremumSlip, the curve beyond.
    float limit(float slip) const;

    static void describe(RecordFields<WheelFrictionCurve>& r);
};

/// The suspension spring: `spring` newtons per metre of compression past the rest point, `damper`
/// newton seconds per metre, `targetPosition` the rest point along the travel (0 fully extended, 1 fully
/// compressed).
struct JointSpring {
    float spring = 35000.0f;
    float damper = 4500.0f;
    float targetPosition = 0.5f;

    static void describe(RecordFields<JointSpring>& r);
};

/// Where a wheel touches the ground.
struct WheelHit {
    glm::vec3 point{0.0f};  // world, the contact on the ground
    glm::vec3 normal{0.0f}; // of the ground
    Collider* collider = nullptr;
    glm::vec3 forwardDir{0.0f}; // the rolling direction on the ground
    glm::vec3 sidewaysDir{0.0f};
    float forwardSlip = 0.0f;  // m/s: ground speed minus the tyre's rolling speed (braking is positive)
    float sidewaysSlip = 0.0f; // m/s: sliding speed to the wheel's right
    float force = 0.0f;        // newtons the suspension pushes with
};

/// A wheel on a rigid body, simulated as a ray-cast suspension: each physics step a ray from the wheel's
/// mount (its object's position plus `center`) goes down the object's -y for `suspensionDistance` plus
/// `radius`; when it strikes something solid the spring and damper push the body up at the contact, and
/// the tyre's grip, along and across its rolling direction, follows the friction curves. Motor torque
/// turns the wheel, brake torque holds it, the steer angle (degrees about the object's +y, positive turns
/// towards +x) turns its rolling direction. The wheel is not a solid: it touches nothing else and ray
/// casts do not see it. On a kinematic body, or none, it still finds the ground but pushes nothing.
class WheelCollider : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;             // metres
    float suspensionDistance = 0.3f; // metres of travel below the mount
    JointSpring suspensionSpring;
    float mass = 20.0f;             // kilograms, gives the wheel's inertia
    float wheelDampingRate = 0.25f; // newton metre seconds slowing a free-spinning wheel
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};

    float motorTorque = 0.0f; // newton metres, positive drives forwards
    float brakeTorque = 0.0f; // newton metres, never negative
    float steerAngle = 0.0f;  // degrees

    /// Turns per minute, positive rolling forwards.
    float rpm() const { return rpm_; }
    bool isGrounded() const { return grounded_; }
    /// Where it touched the ground in the last step, if it did.
    std::optional<WheelHit> groundHit() const;
    bool getGroundHit(WheelHit& hit) const;
    /// World position of the wheel's centre (the suspension's current length below the mount) and the
    /// wheel's rotation (steer and spin included), for placing a visible wheel.
    glm::vec3 worldPosition() const;
    glm::quat worldRotation() const;

    ShapeDesc shapeDesc() const override;
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    friend struct physics_detail::WorldState;
    physics_detail::WheelRecord* wheel_ = nullptr;
    float rpm_ = 0.0f;
    bool grounded_ = false;
    WheelHit hit_;
    float travel_ = 0.0f;    // metres from the mount down to the wheel's centre
    float spinAngle_ = 0.0f; // degrees
};

} // namespace tw
