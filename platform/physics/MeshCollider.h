#pragma once
#include <string>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/scene/FieldCodec.h"

namespace tw {

/// A collider shaped like a mesh: the named mesh (MeshShapes) or, when `mesh` is empty, the inline
/// `vertices` and `triangles` (three vertex indices each). With `convex` it is the mesh's convex hull,
/// which is what a moving (non-kinematic) rigid body uses anyway; otherwise the triangles themselves
/// (for static and kinematic use). A missing mesh leaves the collider without a shape and says so once in
/// the log.
class MeshCollider : public Collider {
public:
    MeshRef mesh;
    bool convex = false;
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;

    ShapeDesc shapeDesc() const override;

private:
    // The looked-up or built mesh, kept while its source is unchanged so the world sees the same data.
    mutable std::shared_ptr<const MeshData> cached_;
    mutable std::string cachedName_;
    mutable unsigned cachedGeneration_ = 0;
    mutable std::vector<glm::vec3> cachedVertices_;
    mutable std::vector<int> cachedTriangles_;
    mutable bool warned_ = false;
};

} // namespace tw
