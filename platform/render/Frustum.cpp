/*
 * Builds six inward planes from the matrix rows once, then answers box and point queries by signed
 * distance to each plane.
 */
#include "platform/render/Frustum.h"

namespace tw {

Frustum::Frustum(const glm::mat4& m) {
    // Rows of the matrix (glm is column-major: m[col][row]).
    auto row = [&](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // Clip space keeps -w <= x <= w, so row 3 plus or minus row 0 bounds x; y and z follow alike.
    planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (auto& p : planes_) {
        float len = glm::length(glm::vec3(p));
        if (len > 0)
            p /= len;
    }
}

bool Frustum::intersects(const Bounds& b) const {
    for (const auto& p : planes_) {
        glm::vec3 n(p);
        // The box's reach along the normal: only a box wholly behind the plane fails.
        float r = glm::dot(glm::abs(n), b.extents);
        if (glm::dot(n, b.center) + p.w + r < 0)
            return false;
    }
    return true;
}

bool Frustum::encloses(const Bounds& b) const {
    for (const auto& p : planes_) {
        glm::vec3 n(p);
        if (glm::dot(n, b.center) + p.w - glm::dot(glm::abs(n), b.extents) < 0)
            return false;
    }
    return true;
}

bool Frustum::contains(const glm::vec3& q) const {
    for (const auto& p : planes_)
        if (glm::dot(glm::vec3(p), q) + p.w < 0)
            return false;
    return true;
}

} // namespace tw
