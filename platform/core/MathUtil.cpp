/*
 * Converts between Euler degrees, quaternions and direction vectors, and moves values toward a
 * target by a bounded step. The conversions share one convention (forward +z, up +y, product yaw *
 * pitch * roll), so eulerToQuat and quatToEuler have to change together. Both quatToEuler and
 * deltaAngle rely on wrapAngle for their ranges. Near-zero vectors are answered early, before a
 * division by their length could yield NaN.
 */
#include "platform/core/MathUtil.h"

#include <cmath>

namespace tw {

glm::quat eulerToQuat(const glm::vec3& d) {
    glm::quat yaw = glm::angleAxis(d.y * kDegToRad, glm::vec3(0, 1, 0));
    glm::quat pitch = glm::angleAxis(d.x * kDegToRad, glm::vec3(1, 0, 0));
    glm::quat roll = glm::angleAxis(d.z * kDegToRad, glm::vec3(0, 0, 1));
    return yaw * pitch * roll;
}

float wrapAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0)
        a += 360.0f;
    // A tiny negative such as -1e-9 plus 360 rounds to exactly 360.0f, so this second check is
    // needed to keep the result below 360.
    if (a >= 360.0f)
        a -= 360.0f;
    return a;
}

glm::vec3 quatToEuler(const glm::quat& q) {
    glm::vec3 f = q * glm::vec3(0, 0, 1);
    glm::vec3 r = q * glm::vec3(1, 0, 0);
    glm::vec3 u = q * glm::vec3(0, 1, 0);
    float x, y, z;
    // Pitch turns forward's y into -sin(x); rounding may carry it just past 1, where asin gives
    // NaN.
    float sx = glm::clamp(-f.y, -1.0f, 1.0f);
    if (std::abs(sx) > 0.99999f) {
        // Looking straight up or down: yaw and roll turn about the same axis; put it all in yaw.
        x = sx > 0 ? 90.0f : -90.0f;
        z = 0.0f;
        // Forward has almost no x or z left here, so yaw is read from the right vector, which is
        // (cos y, 0, -sin y) without roll.
        y = std::atan2(-r.z, r.x) * kRadToDeg;
    } else {
        x = std::asin(sx) * kRadToDeg;
        y = std::atan2(f.x, f.z) * kRadToDeg;
        // r.y is cos x * sin z and u.y is cos x * cos z; the shared factor is positive here and
        // drops out.
        z = std::atan2(r.y, u.y) * kRadToDeg;
    }
    return {wrapAngle(x), wrapAngle(y), wrapAngle(z)};
}

glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up) {
    float len = glm::length(forward);
    if (len < 1e-12f)
        return glm::quat(1, 0, 0, 0);
    glm::vec3 f = forward / len;
    glm::vec3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) {
        // Forward parallel to up: pick any right vector perpendicular to forward.
        r = glm::cross(glm::vec3(0, 0, 1), f);
        if (glm::dot(r, r) < 1e-12f)
            r = glm::cross(glm::vec3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

float deltaAngle(float a, float b) {
    // From 350 to 10, b - a is -340, wrapped to 20; from 10 to 350 it is 340, returned as -20.
    float d = wrapAngle(b - a);
    return d > 180.0f ? d - 360.0f : d;
}

float angleBetween(const glm::vec3& a, const glm::vec3& b) {
    float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-12f || lb < 1e-12f)
        return 0.0f;
    float c = glm::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
    return std::acos(c) * kRadToDeg;
}

glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
    glm::vec3 d = target - current;
    float dist = glm::length(d);
    if (dist <= maxDelta || dist < 1e-12f)
        return target;
    return current + d / dist * maxDelta;
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    float d = glm::dot(from, to);
    // q and -q are the same rotation, hence the abs; the dot product is the cosine of half the
    // angle, hence the doubling.
    float angle = std::acos(glm::clamp(std::abs(d), 0.0f, 1.0f)) * 2.0f * kRadToDeg;
    if (angle < 1e-6f)
        return to;
    float t = glm::min(1.0f, maxDegrees / angle);
    return glm::slerp(from, to, t);
}

glm::vec3 rotateTowards(const glm::vec3& current, const glm::vec3& target, float maxRadians) {
    const float length = glm::length(current);
    const float targetLength = glm::length(target);
    if (length < 1e-9f || targetLength < 1e-9f)
        return current;
    const glm::vec3 from = current / length;
    const glm::vec3 to = target / targetLength;
    const float angle = std::acos(glm::clamp(glm::dot(from, to), -1.0f, 1.0f));
    if (angle <= maxRadians)
        return to * length;
    glm::vec3 axis = glm::cross(from, to);
    if (glm::dot(axis, axis) < 1e-12f) { // opposite: any axis square to `from` will do
        axis = glm::cross(from, glm::vec3(0, 1, 0));
        if (glm::dot(axis, axis) < 1e-12f)
            axis = glm::cross(from, glm::vec3(1, 0, 0));
    }
    return glm::angleAxis(maxRadians, glm::normalize(axis)) * from * length;
}

} // namespace tw
