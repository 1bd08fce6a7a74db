// Bullet shapes from collider descriptions.
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/physics/detail/WorldState.h"
#include "platform/scene/GameObject.h"

namespace tw::physics_detail {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kMinExtent = 1e-4f;     // metres; degenerate sizes are clamped to this
constexpr float kDefaultMargin = 0.04f; // Bullet's usual collision margin, metres
constexpr float kHullMargin = 0.005f;   // hulls grow by their margin, so keep it small

float maxOf(const glm::vec3& v) {
    return std::max(v.x, std::max(v.y, v.z));
}

} // namespace

// Builds the Bullet shape for a description, with its offset in the object's frame and a volume.
// `shape` stays null for kind None, for a mesh without vertices and for a triangle mesh without a
// full triangle, so callers must expect that.
BuiltShape WorldState::buildShape(const ShapeDesc& desc, const glm::vec3& scale, bool forDynamic,
                                  const Collider& owner) {
    BuiltShape out;
    // Sizes use the absolute scale, positions the signed one: with scale -2 on x, centre 1 lands
    // at -2, while size 1 still gives a half extent of 1.
    const glm::vec3 s = glm::abs(scale);
    out.offset.setOrigin(toBt(desc.center * scale));
    switch (desc.kind) {
    case ShapeDesc::Kind::None:
        break;
    case ShapeDesc::Kind::Box: {
        glm::vec3 half = glm::max(glm::abs(desc.size) * s * 0.5f, glm::vec3(kMinExtent));
        auto box = std::make_unique<btBoxShape>(toBt(half));
        // The margin may take at most half of the thinnest half extent: 0.02 gives 0.01, while 1
        // gives the usual 0.04.
        box->setMargin(std::min(kDefaultMargin, 0.5f * std::min(half.x, std::min(half.y, half.z))));
        out.volume = 8.0f * half.x * half.y * half.z;
        out.shape = std::move(box);
        break;
    }
    case ShapeDesc::Kind::Sphere: {
        // A sphere cannot stretch, so the largest axis decides: radius 0.5 at scale (1, 3, 2)
        // gives 1.5.
        float r = std::max(std::abs(desc.radius) * maxOf(s), kMinExtent);
        out.shape = std::make_unique<btSphereShape>(r);
        out.volume = 4.0f / 3.0f * kPi * r * r * r;
        break;
    }
    case ShapeDesc::Kind::Capsule: {
        int a = desc.axis;
        float across = a == 0 ? std::max(s.y, s.z) : (a == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
        float r = std::max(std::abs(desc.radius) * across, kMinExtent);
        // desc.height includes both caps, Bullet's height does not: height 2 with radius 0.5
        // leaves 1. A capsule shorter than its two caps ends as a sphere.
        float cylinder = std::max(0.0f, std::abs(desc.height) * s[a] - 2.0f * r);
        if (a == 0)
            out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
        else if (a == 2)
            out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
        else
            out.shape = std::make_unique<btCapsuleShape>(r, cylinder);
        out.volume = kPi * r * r * cylinder + 4.0f / 3.0f * kPi * r * r * r;
        break;
    }
    case ShapeDesc::Kind::Plane: {
        // A thin slab whose top face is the plane, so things resting on it sit exactly on the surface.
        float half = 0.5f * PlaneCollider::kThickness;
        glm::vec3 extent{std::max(std::abs(desc.size.x) * s.x * 0.5f, kMinExtent), half,
                         std::max(std::abs(desc.size.z) * s.z * 0.5f, kMinExtent)};
        auto box = std::make_unique<btBoxShape>(toBt(extent));
        box->setMargin(std::min(kDefaultMargin, 0.5f * half));
        out.offset.setOrigin(toBt(desc.center * scale + glm::vec3(0, -half, 0)));
        out.volume = 8.0f * extent.x * extent.y * extent.z;
        out.shape = std::move(box);
        break;
    }
    case ShapeDesc::Kind::Mesh: {
        if (!desc.mesh || desc.mesh->vertices.empty())
            break;
        out.offset.setIdentity(); // vertices are already in the object's frame
        const MeshData& m = *desc.mesh;
        // Bullet's triangle mesh shapes serve static objects only, so a moving body must take the
        // hull.
        if (desc.convex || forDynamic) {
            if (!desc.convex)
                Log::debug("MeshCollider on \"" + owner.gameObject().name() +
                           "\": a moving body uses the mesh's convex hull");
            auto hull = std::make_unique<btConvexHullShape>();
            // Passing false puts off the bounding box update, so recalcLocalAabb() must follow the
            // loop.
            for (const glm::vec3& v : m.vertices)
                hull->addPoint(toBt(v * scale), false);
            hull->recalcLocalAabb();
            hull->optimizeConvexHull();
            hull->setMargin(kHullMargin);
            btVector3 lo, hi;
            hull->getAabb(btTransform::getIdentity(), lo, hi);
            btVector3 d = hi - lo;
            // The bounding box stands in for the hull's true volume; the clamp keeps a flat mesh
            // above zero.
            out.volume = std::max(d.x(), kMinExtent) * std::max(d.y(), kMinExtent) * std::max(d.z(), kMinExtent);
            out.shape = std::move(hull);
            break;
        }
        if (m.indices.size() < 3)
            break;
        // Colliders of one mesh share a tree, cached weakly so that it goes with its last user.
        // The tree holds the mesh data, so the address used as key cannot be reused while the
        // entry is live.
        std::shared_ptr<MeshBvh> bvh = bvhCache[&m].lock();
        if (!bvh) {
            bvh = std::make_shared<MeshBvh>();
            // Bullet reads the vertex and index arrays in place; this reference keeps them from
            // being freed.
            bvh->data = desc.mesh;
            btIndexedMesh part;
            // Counts whole triangles: 8 indices make 2.
            part.m_numTriangles = int(m.indices.size() / 3);
            part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m.indices.data());
            part.m_triangleIndexStride = int(3 * sizeof(unsigned));
            part.m_numVertices = int(m.vertices.size());
            part.m_vertexBase = reinterpret_cast<const unsigned char*>(m.vertices.data());
            part.m_vertexStride = int(sizeof(glm::vec3));
            part.m_indexType = PHY_INTEGER;
            part.m_vertexType = PHY_FLOAT;
            bvh->triangles = std::make_unique<btTriangleIndexVertexArray>();
            bvh->triangles->addIndexedMesh(part, PHY_INTEGER);
            bvh->shape = std::make_unique<btBvhTriangleMeshShape>(bvh->triangles.get(), true);
            bvhCache[&m] = bvh;
        }
        // The tree is built unscaled, and each collider wraps it with its own scale. The wrapper
        // keeps a bare pointer, so out.bvh must live as long as out.shape.
        out.bvh = bvh;
        out.shape = std::make_unique<btScaledBvhTriangleMeshShape>(bvh->shape.get(), toBt(scale));
        btVector3 lo, hi;
        out.shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 d = hi - lo;
        out.volume = std::max(d.x(), kMinExtent) * std::max(d.y(), kMinExtent) * std::max(d.z(), kMinExtent);
        break;
    }
    }
    if (!out.shape)
        out.offset.setIdentity();
    return out;
}

} // namespace tw::physics_detail
