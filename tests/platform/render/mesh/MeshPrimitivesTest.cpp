#include <gtest/gtest.h>

#include "platform/render/mesh/MeshLibrary.h"

namespace tw {
namespace {

// Every triangle of a built-in shape must face out of the shape: counter-clockwise on screen seen from
// outside, which in our left-handed world means cross(b - a, c - a) points into the solid. A flipped
// triangle is culled away and shows as a hole.
TEST(MeshPrimitives, EveryTriangleFacesOutwardAndBoundsMatchTheDocumentedSizes) {
    struct Case {
        const char* name;
        glm::vec3 size;
        bool flat; // faces point along +y (or -z for the quad) rather than away from the centre
        glm::vec3 inside{0.0f}; // a point inside the solid every face looks away from
    };
    const Case cases[] = {
        {"box", {1, 1, 1}, false},      {"sphere", {1, 1, 1}, false},   {"sphereLow", {1, 1, 1}, false},
        {"capsule", {1, 2, 1}, false},  {"cylinder", {1, 2, 1}, false}, {"cylinderLow", {1, 2, 1}, false},
        {"cone", {1, 1, 1}, false},
        {"pyramid", {1, 1, 1}, false},  {"wedge", {1, 1, 1}, false, {0, -0.25f, -0.25f}},    {"plane", {10, 0, 10}, true},
        {"quad", {1, 1, 0}, true},      {"water", {1, 0, 1}, true},
    };
    MeshLibrary library;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh* m = library.find(c.name);
        ASSERT_NE(m, nullptr);
        ASSERT_GT(m->triangleCount(), 0);
        EXPECT_NEAR(glm::length(m->bounds().size() - c.size), 0.0f, 0.02f);
        EXPECT_NEAR(glm::length(m->bounds().center), 0.0f, 1e-4f);
        const glm::vec3 flatOut = std::string(c.name) == "quad" ? glm::vec3(0, 0, -1) : glm::vec3(0, 1, 0);
        // The coarser stand-ins drawn in its place far away must face out as well.
        for (const Mesh* level = m; level; level = level->coarser) {
            SCOPED_TRACE(level->name);
            ASSERT_GT(level->triangleCount(), 0);
            int wrong = 0;
            for (size_t i = 0; i < level->indices.size(); i += 3) {
                glm::vec3 a = level->vertices[level->indices[i]].position,
                          b = level->vertices[level->indices[i + 1]].position,
                          d = level->vertices[level->indices[i + 2]].position;
                glm::vec3 n = glm::cross(b - a, d - a);
                glm::vec3 out = c.flat ? flatOut : (a + b + d) / 3.0f - c.inside; // the shapes are convex
                if (glm::dot(n, out) >= 0)
                    ++wrong;
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST(MeshPrimitives, WaterGridSharesCornersSoTheWavesStayClosed) {
    MeshLibrary library;
    const Mesh* water = library.find("water");
    ASSERT_NE(water, nullptr);
    const int cells = 48;
    EXPECT_EQ(water->triangleCount(), cells * cells * 2);
    EXPECT_EQ(int(water->vertices.size()), (cells + 1) * (cells + 1));
}

} // namespace
} // namespace tw
