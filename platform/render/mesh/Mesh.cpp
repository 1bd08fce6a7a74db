/*
 * Appends flat triangles and quads to a mesh and measures its extent. Adding geometry leaves the
 * bounds as they were, so a builder adds everything first and calls recalculateBounds() last.
 */
#include "platform/render/mesh/Mesh.h"

namespace tw {

void Mesh::recalculateBounds() {
    if (vertices.empty()) {
        bounds_ = Bounds{};
        return;
    }
    glm::vec3 lo = vertices[0].position, hi = lo;
    for (const auto& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    bounds_ = Bounds::fromMinMax(lo, hi);
}

void Mesh::addTriangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, const glm::vec3& outward) {
    // Taken before the corners are appended: with 6 vertices present the new triangle uses 6, 7
    // and 8, in the order 6, 8, 7 when it has to be turned.
    const auto base = uint32_t(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::dot(n, outward) > 0.0f) { // counter-clockwise on screen needs the cross product inward
        indices.insert(indices.end(), {base, base + 2, base + 1});
    } else {
        indices.insert(indices.end(), {base, base + 1, base + 2});
    }
}

void Mesh::addQuad(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, const MeshVertex& d,
                   const glm::vec3& outward) {
    // Split along the diagonal a to c. Each half is wound on its own and has its own corners, so a
    // quad adds 6 vertices.
    addTriangle(a, b, c, outward);
    addTriangle(a, c, d, outward);
}

} // namespace tw
