/*
 * Turns the named or inline mesh into a ShapeDesc and keeps the resulting data between calls.
 * ShapeDesc compares its mesh by pointer, so fresh data on each call would look like a changed
 * shape.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace tw {

ShapeDesc MeshCollider::shapeDesc() const {
    ShapeDesc s;
    s.convex = convex;
    if (!mesh.empty()) {
        // Read before find(): a define() landing in between leaves the older number cached, so the
        // next call looks again. Read afterwards, the new number could be paired with the old
        // mesh.
        unsigned gen = MeshShapes::generation();
        if (mesh.name != cachedName_ || gen != cachedGeneration_ || !cachedVertices_.empty()) {
            cached_ = MeshShapes::find(mesh.name);
            cachedName_ = mesh.name;
            cachedGeneration_ = gen;
            cachedVertices_.clear();
            cachedTriangles_.clear();
            if (!cached_ && !warned_) {
                warned_ = true;
                Log::warning("MeshCollider on \"" + gameObject().name() + "\": no mesh named \"" + mesh.name + "\"");
            }
        }
    } else if (vertices != cachedVertices_ || triangles != cachedTriangles_ || !cachedName_.empty() || !cached_) {
        cachedName_.clear();
        cachedVertices_ = vertices;
        cachedTriangles_ = triangles;
        cached_.reset();
        MeshData data;
        data.vertices = vertices;
        bool bad = false;
        // Leftover indices are ignored: of seven, the triangles at 0 and 3 are read and index 6 is
        // dropped.
        for (size_t i = 0; i + 2 < triangles.size(); i += 3)
            for (size_t k = 0; k < 3; ++k) {
                int v = triangles[i + k];
                if (v < 0 || size_t(v) >= vertices.size())
                    bad = true;
                else
                    data.indices.push_back(unsigned(v));
            }
        // One bad index rejects the whole mesh, not just its triangle.
        if (bad) {
            if (!warned_) {
                warned_ = true;
                Log::warning("MeshCollider on \"" + gameObject().name() +
                             "\": a triangle names a vertex that is not there");
            }
        } else if (!vertices.empty() && (convex || !data.indices.empty())) {
            // A convex hull needs only points, so triangles may be missing then.
            cached_ = std::make_shared<const MeshData>(std::move(data));
        }
    }
    if (!cached_)
        return s;
    s.kind = ShapeDesc::Kind::Mesh;
    s.mesh = cached_;
    return s;
}

} // namespace tw
