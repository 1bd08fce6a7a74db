/*
 * Generates the built-in shapes around the origin. The round ones describe a profile of (radius,
 * height) points and hand it to revolve(), which sweeps it about the y axis; the flat-sided ones
 * list their faces directly. Both go through the mesh's addTriangle() and addQuad(), which settle
 * the winding from an outward direction, so corner order matters only around a quad's edge. The
 * water grid instead shares its vertices and writes its indices itself, so its winding has to be
 * right as written. Each builder computes the bounds after its last vertex.
 */
#include "platform/render/mesh/MeshPrimitives.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace tw {
namespace {

MeshVertex vtx(glm::vec3 p, glm::vec3 n, glm::vec2 uv) { return MeshVertex{p, n, uv}; }

// A surface of revolution about y: `profile` runs from bottom to top as (radius, height) pairs; caps close
// the ends where the radius is not zero.
Mesh revolve(const std::vector<glm::vec2>& profile, int segments) {
    Mesh m;
    const float step = glm::two_pi<float>() / float(segments);
    // A segment number equal to `segments` is allowed and lands on the full turn, back at segment
    // 0 apart from rounding.
    auto at = [&](int ring, int seg) {
        float a = float(seg) * step;
        return glm::vec3(std::cos(a) * profile[size_t(ring)].x, profile[size_t(ring)].y, std::sin(a) * profile[size_t(ring)].x);
    };
    const int rings = int(profile.size());
    for (int r = 0; r + 1 < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            glm::vec3 a = at(r, s), b = at(r, s + 1), c = at(r + 1, s + 1), d = at(r + 1, s);
            glm::vec3 mid = (a + b + c + d) * 0.25f;
            // The horizontal direction from the axis to the middle of the face; its height is
            // dropped because the slope is added below.
            glm::vec3 out = glm::vec3(mid.x, 0.0f, mid.z);
            // Slanted faces lean outward by the profile's slope.
            float dr = profile[size_t(r + 1)].x - profile[size_t(r)].x;
            float dy = profile[size_t(r + 1)].y - profile[size_t(r)].y;
            // The radial part is made unit length first so that dy and dr weigh correctly against
            // it. For the cone dr is -0.5 and dy is 1, which gives one part outward to half a part
            // up. The tiny offset keeps normalize() from dividing by zero when the middle lies on
            // the axis. The profile must run upward, since a negative dy would turn the side
            // normals inward.
            out = glm::normalize(glm::normalize(out + glm::vec3(1e-6f)) * dy - glm::vec3(0, dr, 0));
            // The last segment ends at u = 1 instead of wrapping to 0, so the texture does not run
            // backwards across the seam.
            float u0 = float(s) / float(segments), u1 = float(s + 1) / float(segments);
            // v advances evenly by ring, not by height, so rings at uneven heights stretch the
            // texture.
            float v0 = float(r) / float(rings - 1), v1 = float(r + 1) / float(rings - 1);
            // On a zero radius a and b are the same point (c and d at the top), and half of the
            // quad would have no area. One triangle is enough there.
            if (profile[size_t(r)].x < 1e-6f) {
                m.addTriangle(vtx(a, out, {u0, v0}), vtx(c, out, {u1, v1}), vtx(d, out, {u0, v1}), out);
            } else if (profile[size_t(r + 1)].x < 1e-6f) {
                m.addTriangle(vtx(a, out, {u0, v0}), vtx(b, out, {u1, v0}), vtx(d, out, {u0, v1}), out);
            } else {
                m.addQuad(vtx(a, out, {u0, v0}), vtx(b, out, {u1, v0}), vtx(c, out, {u1, v1}), vtx(d, out, {u0, v1}), out);
            }
        }
    }
    // Closes an end with a fan of triangles around its centre. The texture is laid flat over it: a
    // radius of 0.5 spans exactly 0..1 around the middle at 0.5.
    auto cap = [&](int ring, float dir) {
        if (profile[size_t(ring)].x < 1e-6f)
            return;
        glm::vec3 n(0, dir, 0), centre(0, profile[size_t(ring)].y, 0);
        for (int s = 0; s < segments; ++s) {
            glm::vec3 a = at(ring, s), b = at(ring, s + 1);
            m.addTriangle(vtx(centre, n, {0.5f, 0.5f}), vtx(a, n, {0.5f + a.x, 0.5f + a.z}),
                          vtx(b, n, {0.5f + b.x, 0.5f + b.z}), n);
        }
    };
    cap(0, -1.0f);
    cap(rings - 1, 1.0f);
    m.recalculateBounds();
    return m;
}

} // namespace

Mesh makeBox() {
    Mesh m;
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // Two axes spanning the face.
        glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        // Perpendicular to both and of unit length: for n = (1, 0, 0), u is (0, 1, 0) and v is (0,
        // 0, 1). The sense of the corners may differ between faces, which is why n is passed as
        // the outward direction.
        glm::vec3 v = glm::cross(n, u);
        glm::vec3 c = n * 0.5f;
        m.addQuad(vtx(c - u * 0.5f - v * 0.5f, n, {0, 0}), vtx(c + u * 0.5f - v * 0.5f, n, {1, 0}),
                  vtx(c + u * 0.5f + v * 0.5f, n, {1, 1}), vtx(c - u * 0.5f + v * 0.5f, n, {0, 1}), n);
    }
    m.recalculateBounds();
    return m;
}

// The profile is a half circle of radius 0.5 from the bottom pole to the top one, with rings + 1
// points. Four rings give angles of -90, -45, 0, 45 and 90 degrees and radii of 0, 0.354, 0.5,
// 0.354 and 0.
Mesh makeSphere(int segments, int rings) {
    std::vector<glm::vec2> profile;
    for (int r = 0; r <= rings; ++r) {
        float a = -glm::half_pi<float>() + glm::pi<float>() * float(r) / float(rings);
        profile.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
    }
    // The cosine of a rounded half pi is not exactly zero. Setting the radius makes all segments
    // meet in a single point at each pole.
    profile.front().x = 0.0f;
    profile.back().x = 0.0f;
    return revolve(profile, segments);
}

// Two quarter circles centred at heights -0.5 and 0.5, so the capsule is 2 high and 1 across. Both
// loops include the equator, and the span between those two rings of radius 0.5 becomes the
// straight side; capRings = 2 gives 6 profile points.
Mesh makeCapsule(int segments, int capRings) {
    std::vector<glm::vec2> profile;
    for (int r = 0; r <= capRings; ++r) {
        float a = -glm::half_pi<float>() + glm::half_pi<float>() * float(r) / float(capRings);
        profile.push_back({0.5f * std::cos(a), -0.5f + 0.5f * std::sin(a)});
    }
    for (int r = 0; r <= capRings; ++r) {
        float a = glm::half_pi<float>() * float(r) / float(capRings);
        profile.push_back({0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    profile.front().x = 0.0f;
    profile.back().x = 0.0f;
    return revolve(profile, segments);
}

// Two points are enough: one band of quads, 2 high and 1 across, with both ends capped by
// revolve().
Mesh makeCylinder(int segments) { return revolve({{0.5f, -1.0f}, {0.5f, 1.0f}}, segments); }

// The zero radius at the tip gets triangles and no cap. With 4 segments this is a pyramid whose
// base corners lie on the x and z axes.
Mesh makeCone(int segments) { return revolve({{0.5f, -0.5f}, {0.0f, 0.5f}}, segments); }

Mesh makePlane() {
    Mesh m;
    glm::vec3 n(0, 1, 0);
    m.addQuad(vtx({-5, 0, -5}, n, {0, 0}), vtx({5, 0, -5}, n, {1, 0}), vtx({5, 0, 5}, n, {1, 1}),
              vtx({-5, 0, 5}, n, {0, 1}), n);
    m.recalculateBounds();
    // Holds because the single quad is level, faces up and fills the whole 10 by 10 square of the
    // bounds.
    m.sheet = true;
    return m;
}

Mesh makeQuad() {
    Mesh m;
    // Stands upright in the x-y plane and faces -z, so it does not qualify as a sheet.
    glm::vec3 n(0, 0, -1);
    m.addQuad(vtx({-0.5f, -0.5f, 0}, n, {0, 0}), vtx({0.5f, -0.5f, 0}, n, {1, 0}), vtx({0.5f, 0.5f, 0}, n, {1, 1}),
              vtx({-0.5f, 0.5f, 0}, n, {0, 1}), n);
    m.recalculateBounds();
    return m;
}

Mesh makeWedge() {
    Mesh m;
    // b0 to b3 go around the base and t0, t1 form the top edge above the back at z = -0.5. The
    // slope falls from there to the front edge b3, b2 along y + z = 0, hence its normal (0, 1, 1).
    const glm::vec3 b0{-0.5f, -0.5f, -0.5f}, b1{0.5f, -0.5f, -0.5f}, b2{0.5f, -0.5f, 0.5f}, b3{-0.5f, -0.5f, 0.5f};
    const glm::vec3 t0{-0.5f, 0.5f, -0.5f}, t1{0.5f, 0.5f, -0.5f};
    glm::vec3 down(0, -1, 0), back(0, 0, -1), slope = glm::normalize(glm::vec3(0, 1, 1));
    m.addQuad(vtx(b0, down, {0, 0}), vtx(b1, down, {1, 0}), vtx(b2, down, {1, 1}), vtx(b3, down, {0, 1}), down);
    m.addQuad(vtx(b0, back, {0, 0}), vtx(b1, back, {1, 0}), vtx(t1, back, {1, 1}), vtx(t0, back, {0, 1}), back);
    m.addQuad(vtx(b3, slope, {0, 0}), vtx(b2, slope, {1, 0}), vtx(t1, slope, {1, 1}), vtx(t0, slope, {0, 1}), slope);
    m.addTriangle(vtx(b0, {-1, 0, 0}, {0, 0}), vtx(b3, {-1, 0, 0}, {1, 0}), vtx(t0, {-1, 0, 0}, {0, 1}), {-1, 0, 0});
    m.addTriangle(vtx(b1, {1, 0, 0}, {0, 0}), vtx(b2, {1, 0, 0}, {1, 0}), vtx(t1, {1, 0, 0}, {0, 1}), {1, 0, 0});
    m.recalculateBounds();
    return m;
}

Mesh makeWaterGrid(int cells) {
    Mesh m;
    // One more vertex than cells along each side: 12 cells need 13 x 13 = 169 vertices, shared by
    // neighbouring cells.
    const int n = cells + 1;
    glm::vec3 up(0, 1, 0);
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            float u = float(x) / float(cells), v = float(z) / float(cells);
            m.vertices.push_back(vtx({u - 0.5f, 0.0f, v - 0.5f}, up, {u, v}));
        }
    // Seen from above (looking down -y, +x to the right, +z up the screen) each triangle must run
    // counter-clockwise: (x, z) -> (x + 1, z) -> (x + 1, z + 1) does.
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            // Must match the order in which the vertices were pushed, row by row along x: with 12
            // cells, (1, 2) is 2 * 13 + 1 = 27.
            auto i = [n](int xx, int zz) { return uint32_t(zz * n + xx); };
            // Alternate the diagonal so the facets do not line up in stripes.
            if ((x + z) % 2 == 0) {
                // Even cells are cut from (x, z) to (x + 1, z + 1), odd ones along the other
                // diagonal. With an even number of cells, copies laid side by side continue the
                // alternation across their border.
                m.indices.insert(m.indices.end(), {i(x, z), i(x + 1, z), i(x + 1, z + 1)});
                m.indices.insert(m.indices.end(), {i(x, z), i(x + 1, z + 1), i(x, z + 1)});
            } else {
                m.indices.insert(m.indices.end(), {i(x, z), i(x + 1, z), i(x, z + 1)});
                m.indices.insert(m.indices.end(), {i(x + 1, z), i(x + 1, z + 1), i(x, z + 1)});
            }
        }
    m.recalculateBounds();
    // All vertices lie at y = 0 and the cells leave no gaps, as a sheet requires.
    m.sheet = true;
    return m;
}

} // namespace tw
