#pragma once
#include <array>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"

namespace tw {

namespace physics_detail {
struct WorldState;
struct BodyRecord;
} // namespace physics_detail

/// How addForce and addTorque treat their amount.
enum class ForceMode {
    Force,         // newtons (newton metres), spread over the next physics step
    Acceleration,  // metres per second squared, whatever the mass
    Impulse,       // newton seconds, at once
    VelocityChange // metres per second, at once, whatever the mass
};
template <> struct EnumNames<ForceMode> {
    static constexpr std::array<const char*, 4> names{"Force", "Acceleration", "Impulse", "VelocityChange"};
};

/// Bits of Rigidbody::constraints: world axes along which the body does not move or about which it
/// does not turn.
namespace RigidbodyConstraints {
constexpr int None = 0;
constexpr int FreezePositionX = 1 << 1;
constexpr int FreezePositionY = 1 << 2;
constexpr int FreezePositionZ = 1 << 3;
constexpr int FreezeRotationX = 1 << 4;
constexpr int FreezeRotationY = 1 << 5;
constexpr int FreezeRotationZ = 1 << 6;
constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
constexpr int FreezeAll = FreezePosition | FreezeRotation;
} // namespace RigidbodyConstraints

/// The centre of mass as scene files give it: null for "worked out from the colliders", or [x, y, z].
struct CenterOfMassSetting {
    bool automatic = true;
    glm::vec3 value{0.0f};
};
template <> struct FieldCodec<CenterOfMassSetting> {
    static constexpr const char* name = "vec3";
    static void decode(const Json& j, CenterOfMassSetting& v, RefResolver&) {
        v.automatic = j.is_null();
        if (!v.automatic)
            decodeFloats<3>(j, &v.value.x, "[x, y, z] or null");
    }
    static Json encode(const CenterOfMassSetting& v, RefWriter&) {
        return v.automatic ? Json() : Json::array({v.value.x, v.value.y, v.value.z});
    }
};

/// Makes its object a moving body. The colliders on the object and below it (down to the next rigid
/// body) form its shape. A dynamic body is moved by the simulation, which writes its pose back to the
/// transform after every step; a kinematic one follows its transform (set it, or movePosition) and pushes
/// dynamic bodies out of its way. Fields may be changed at any time; they take effect at the next step.
/// Disabling the component (or deactivating the object) takes the body out of the world; its colliders
/// are static meanwhile.
class Rigidbody : public Behaviour {
public:
    float mass = 1.0f;         // kilograms
    float drag = 0.0f;         // linear slowing, 1/s: each step velocity *= 1 - drag * dt
    float angularDrag = 0.05f; // the same for the angular velocity
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false; // no turning at all (on top of `constraints`)
    int constraints = RigidbodyConstraints::None;

    /// Centre of mass in the object's local frame (metres, unscaled). Until set it is worked out from the
    /// colliders (their centres weighted by volume).
    glm::vec3 centerOfMass() const;
    void setCenterOfMass(glm::vec3 local);
    /// Back to the centre worked out from the colliders.
    void resetCenterOfMass();
    glm::vec3 worldCenterOfMass() const;

    /// Metres per second (of the centre of mass); radians per second about world axes.
    glm::vec3 velocity() const;
    void setVelocity(glm::vec3 v);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(glm::vec3 w);
    /// Velocity of the body at a world point.
    glm::vec3 pointVelocity(glm::vec3 worldPoint) const;

    void addForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    /// The force in the body's own axes.
    void addRelativeForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    /// A force at a world point, which also turns the body.
    void addForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);

    /// The body's pose as the simulation has it (the transform's after each step).
    glm::vec3 position() const;
    glm::quat rotation() const;
    /// Moves the object there (a kinematic body pushes what is in the way; a dynamic one is placed).
    void movePosition(glm::vec3 p);
    void moveRotation(glm::quat q);

    bool isSleeping() const;
    void wakeUp();
    void sleep();

    void onEnable() override;
    void onDisable() override;

    bool explicitCenterOfMass() const { return explicitCom_; }
    /// The setting behind the "centerOfMass" field (copies of an object keep automatic centres automatic).
    CenterOfMassSetting centerOfMassSetting() const { return {!explicitCom_, com_}; }
    void setCenterOfMassSetting(CenterOfMassSetting s);

private:
    friend class PhysicsWorld;
    friend struct physics_detail::WorldState;
    physics_detail::BodyRecord* record_ = nullptr;
    glm::vec3 com_{0.0f};
    bool explicitCom_ = false;
    // Asked for while the body is out of the world; given to it when it joins.
    glm::vec3 pendingVelocity_{0.0f};
    glm::vec3 pendingAngularVelocity_{0.0f};
};

} // namespace tw
