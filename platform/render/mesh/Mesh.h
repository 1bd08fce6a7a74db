#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/render/Bounds.h"

namespace tw {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
};

/// Triangles in the object's own space. Front faces wind counter-clockwise as seen on screen; in our
/// left-handed world that makes cross(b - a, c - a) point into the solid. Shading is flat (faceted), so
/// normals only matter for the winding helpers; they are kept for tools and a smooth look later.
class Mesh {
public:
    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices; // three per triangle

    /// A stand-in with fewer facets for when the mesh is small on screen (null: none). `coarserFacet` is the
    /// widest facet of the stand-in across its surface, in the mesh's own units: the renderer draws the
    /// stand-in only while that facet covers too few pixels for the difference to show.
    const Mesh* coarser = nullptr;
    float coarserFacet = 0.0f;
    /// The same surface in `tilesAcross` x `tilesAcross` pieces (null: none): `tile` stretched over each
    /// square of the mesh's own -0.5..0.5 on x and z has exactly the mesh's corners there, so the renderer can
    /// leave out the pieces a view does not see.
    const Mesh* tile = nullptr;
    int tilesAcross = 0;
    /// Flat, facing up and without holes: the mesh covers the whole x-z square of its bounds (a plane, the
    /// sea's grid), so a ray falling onto it there always meets it.
    bool sheet = false;

    int triangleCount() const { return int(indices.size() / 3); }
    const Bounds& bounds() const { return bounds_; }
    /// Recomputes the bounds from the vertices; call after changing them.
    void recalculateBounds();

    /// Adds a triangle, turning it so its front faces along `outward`.
    void addTriangle(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, const glm::vec3& outward);
    /// Adds a quad a b c d (in order around its edge) facing along `outward`, as two triangles.
    void addQuad(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, const MeshVertex& d,
                 const glm::vec3& outward);

private:
    Bounds bounds_;
};

} // namespace tw
