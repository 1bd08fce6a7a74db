// The built-in collision meshes have the renderer's names and sizes; defined meshes reach colliders.
#include "PhysicsFixture.h"

namespace tw::test {
namespace {

class MeshShapesTest : public PhysicsFixture {};

TEST_F(MeshShapesTest, BuiltInShapesByTheRenderersNames) {
    // lo and hi are opposite corners of the expected bounds. Capsule and cylinder are 2 high and
    // the plane is 10 by 10, while the others measure 1 along their sides. Flat meshes have equal
    // values on one axis.
    struct Case {
        const char* name;
        glm::vec3 lo, hi;
    } cases[] = {
        {"box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"Cube", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"sphereLow", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"capsule", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        {"cylinder", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        {"cone", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"plane", {-5, 0, -5}, {5, 0, 5}},
        {"quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
        {"wedge", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"water", {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = MeshShapes::find(c.name);
        ASSERT_NE(m, nullptr);
        ASSERT_GT(m->triangleCount(), 0);
        // Starts with the bounds inside out, so the first vertex replaces both.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const glm::vec3& v : m->vertices) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        EXPECT_LT(glm::length(lo - c.lo), 1e-4f);
        EXPECT_LT(glm::length(hi - c.hi), 1e-4f);
        // An index past the vertices would make a triangle read outside the list.
        for (unsigned i : m->indices)
            ASSERT_LT(i, m->vertices.size());
    }
    // An unknown name gives null and not some default shape.
    EXPECT_EQ(MeshShapes::find("NoSuchMesh"), nullptr);
}

TEST_F(MeshShapesTest, DefinedMeshesReachColliders) {
    MeshData ramp;
    // Two triangles rise from y = 0 at z = -1 to y = 2 at z = 1, so a ray down through the middle
    // hits at y = 1.
    ramp.vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 2, 1}, {-1, 2, 1}};
    ramp.indices = {0, 1, 2, 0, 2, 3};
    MeshShapes::define("TestRamp", ramp);
    auto* c = object("Ramp", {0, 0, 0})->addComponent<MeshCollider>();
    c->mesh.name = "TestRamp";
    auto hit = Physics::raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, 1.0f, 1e-3f);

    ramp.vertices[2].y = ramp.vertices[3].y = 0; // flattened: colliders built afterwards see it
    MeshShapes::define("TestRamp", ramp);
    // The collider is the one made above and nothing on it was changed, so the new definition has
    // to reach it through the name alone.
    hit = Physics::raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-3f);

    // Listens from before the collider exists, so the message is caught whenever the mesh is
    // looked up. At x = 5 the ray is clear of the ramp.
    LogCapture log;
    auto* missing = object("Missing", {5, 0, 0})->addComponent<MeshCollider>();
    missing->mesh.name = "NotThere";
    EXPECT_FALSE(Physics::raycast({5, 10, 0}, {0, -1, 0}).has_value());
    EXPECT_TRUE(log.contains("no mesh named \"NotThere\""));
}

} // namespace
} // namespace tw::test
