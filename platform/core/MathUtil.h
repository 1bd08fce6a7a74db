#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tw {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

/// Rotation from Euler angles in degrees (x pitch, y yaw, z roll), applied roll, then pitch, then yaw.
glm::quat eulerToQuat(const glm::vec3& degrees);
/// The Euler angles of a rotation, each in [0, 360).
glm::vec3 quatToEuler(const glm::quat& q);
/// Wraps an angle in degrees into [0, 360).
float wrapAngle(float degrees);
/// Rotation whose forward (+z) points along `forward` with `up` as up; identity for a zero direction.
glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});
/// Signed shortest difference b - a of two angles in degrees, in (-180, 180].
float deltaAngle(float a, float b);
/// Angle in degrees between two directions.
float angleBetween(const glm::vec3& a, const glm::vec3& b);
/// Moves `current` toward `target` by at most `maxDelta`.
glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);
float moveTowards(float current, float target, float maxDelta);
/// Turns `from` toward `to` by at most `maxDegrees`.
glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
/// Turns the direction `current` toward `target` by at most `maxRadians`, keeping the length of `current`
/// (a zero `target` leaves it as it is; opposite directions turn about an axis square to `current`).
glm::vec3 rotateTowards(const glm::vec3& current, const glm::vec3& target, float maxRadians);
/// Squared-distance equality with the engine's 1e-10 tolerance.
inline bool nearlyEqual(const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}
inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }

} // namespace tw
