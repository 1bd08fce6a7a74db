/*
 * Builds the primitive meshes and keeps them, with those added through define(), in one registry
 * guarded by a mutex. The registry fills itself on first use. Meshes are handed out as shared
 * pointers to const data, so replacing a name leaves the old mesh intact for whoever still holds
 * it. A separate atomic counter lets holders check for changes without taking the lock.
 */
#include "platform/physics/MeshShapes.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <map>
#include <mutex>

namespace tw {
namespace {

constexpr float kPi = 3.14159265358979f;

// Corners go round the outline, and the quad is split along a-c. Counter-clockwise order seen from
// outside makes both triangles face outwards.
void addQuad(MeshData& m, unsigned a, unsigned b, unsigned c, unsigned d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

MeshData makeCube() {
    MeshData m;
    // The bits of i pick the sides: bit 0 for x, bit 1 for y, bit 2 for z. Vertex 5 (binary 101)
    // is (0.5, -0.5, 0.5).
    for (int i = 0; i < 8; ++i)
        m.vertices.push_back({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
    addQuad(m, 0, 2, 3, 1); // -z
    addQuad(m, 4, 5, 7, 6); // +z
    addQuad(m, 0, 4, 6, 2); // -x
    addQuad(m, 1, 3, 7, 5); // +x
    addQuad(m, 0, 1, 5, 4); // -y
    addQuad(m, 2, 6, 7, 3); // +y
    return m;
}

// Rings of a body of revolution about y: each ring is (radius, height); the first and last ring may be
// a point (radius 0), which becomes a single pole vertex.
MeshData makeRevolution(const std::vector<std::pair<float, float>>& rings, int segments) {
    // Rings must run from low y to high y, or the triangles face inwards.
    MeshData m;
    std::vector<unsigned> start;
    for (auto [r, y] : rings) {
        start.push_back(unsigned(m.vertices.size()));
        // Less-than matters: kPi as a float is slightly above pi, so the sphere's last ring gets a
        // tiny negative radius and must still become a pole.
        if (r <= 0) {
            m.vertices.push_back({0, y, 0});
            continue;
        }
        for (int s = 0; s < segments; ++s) {
            float a = 2 * kPi * float(s) / float(segments);
            m.vertices.push_back({r * std::sin(a), y, r * std::cos(a)});
        }
    }
    for (size_t i = 0; i + 1 < rings.size(); ++i) {
        bool pole0 = rings[i].first <= 0, pole1 = rings[i + 1].first <= 0;
        for (int s = 0; s < segments; ++s) {
            // The last segment wraps to the ring's first vertex (15 goes to 0 of 16), so the seam
            // has no duplicate vertices.
            unsigned s1 = unsigned((s + 1) % segments);
            // a and b lie on the lower ring, c and d above b and a. At a pole two corners
            // coincide, so one half of the quad would have no area and only the other is added.
            unsigned a = pole0 ? start[i] : start[i] + unsigned(s), b = pole0 ? start[i] : start[i] + s1;
            unsigned c = pole1 ? start[i + 1] : start[i + 1] + s1,
                     d = pole1 ? start[i + 1] : start[i + 1] + unsigned(s);
            if (pole0)
                m.indices.insert(m.indices.end(), {a, c, d});
            else if (pole1)
                m.indices.insert(m.indices.end(), {a, b, c});
            else
                addQuad(m, a, b, c, d);
        }
    }
    return m;
}

MeshData makeSphere(int segments, int n) {
    std::vector<std::pair<float, float>> rings;
    for (int i = 0; i <= n; ++i) {
        float a = kPi * float(i) / float(n);
        rings.push_back({0.5f * std::sin(a), -0.5f * std::cos(a)});
    }
    return makeRevolution(rings, segments);
}

MeshData makeCapsule() {
    std::vector<std::pair<float, float>> rings;
    const int n = 6;
    // Bottom cap, centred at y = -0.5, from the pole at -1 up to its full-width ring. The second
    // loop starts with a full-width ring at +0.5, and the band between the two is the straight
    // side.
    for (int i = 0; i <= n; ++i) {
        float a = 0.5f * kPi * float(i) / float(n);
        rings.push_back({0.5f * std::sin(a), -0.5f - 0.5f * std::cos(a)});
    }
    for (int i = 0; i <= n; ++i) {
        float a = 0.5f * kPi * float(i) / float(n);
        rings.push_back({0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    return makeRevolution(rings, 16);
}

MeshData makeCylinder() {
    // A pole at the same height as the ring next to it gives a flat end cap.
    return makeRevolution({{0, -1}, {0.5f, -1}, {0.5f, 1}, {0, 1}}, 16);
}

MeshData makeCone(int segments) {
    // With 4 segments the base corners lie on the x and z axes, 0.5 from the centre, so the base's
    // diagonal is 1.
    return makeRevolution({{0, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}}, segments);
}

// Full height at the back (z = -0.5), sloping to nothing at the front.
MeshData makeWedge() {
    MeshData m;
    // Only vertices 2 and 3 are at the top, both at the back, so each side is a single triangle.
    m.vertices = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f},
                  {-0.5f, 0.5f, -0.5f},  {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}};
    addQuad(m, 0, 3, 2, 1);                                // back
    addQuad(m, 0, 1, 5, 4);                                // bottom
    addQuad(m, 3, 4, 5, 2);                                // slope
    m.indices.insert(m.indices.end(), {0, 4, 3, 1, 2, 5}); // sides
    return m;
}

MeshData makePlane(float size) {
    MeshData m;
    float h = 0.5f * size;
    m.vertices = {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}};
    // This order makes the face point to +y.
    addQuad(m, 0, 3, 2, 1);
    return m;
}

MeshData makeQuad() {
    MeshData m;
    m.vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    // This order makes the face point to -z.
    addQuad(m, 0, 3, 2, 1);
    return m;
}

struct Registry {
    std::mutex mutex;
    // std::less<> lets find() search with a string_view without building a string.
    std::map<std::string, std::shared_ptr<const MeshData>, std::less<>> meshes;

    Registry() {
        auto add = [this](const char* name, MeshData m) {
            meshes[name] = std::make_shared<const MeshData>(std::move(m));
        };
        add("Box", makeCube());
        // Shares Box's data, but a later define("Box") does not change Cube.
        meshes["Cube"] = meshes["Box"];
        add("Sphere", makeSphere(16, 12));
        add("SphereLow", makeSphere(8, 6));
        add("Capsule", makeCapsule());
        add("Cylinder", makeCylinder());
        add("Cone", makeCone(16));
        add("Pyramid", makeCone(4));
        add("Plane", makePlane(10));
        add("Quad", makeQuad());
        add("Wedge", makeWedge());
        add("Water", makePlane(1));
    }
};

// Starts at 1 while a MeshCollider's cached number starts at 0, so its first lookup is never
// skipped.
std::atomic<unsigned> g_generation{1};

Registry& registry() {
    static Registry r;
    return r;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values other than EOF, which a plain char can
               // hold, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

std::shared_ptr<const MeshData> MeshShapes::find(std::string_view name) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    if (auto it = r.meshes.find(name); it != r.meshes.end())
        return it->second;
    // Runs in key order: with "Rock" and "rock" both defined, "ROCK" finds "Rock".
    for (auto& [key, mesh] : r.meshes)
        if (sameIgnoringCase(key, name))
            return mesh;
    return nullptr;
}

void MeshShapes::define(std::string name, MeshData mesh) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.meshes[std::move(name)] = std::make_shared<const MeshData>(std::move(mesh));
    // Raised after the mesh is stored, so whoever sees the new number finds the new mesh.
    ++g_generation;
}

unsigned MeshShapes::generation() {
    return g_generation.load();
}

std::vector<std::string> MeshShapes::names() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    std::vector<std::string> out;
    for (auto& [key, mesh] : r.meshes)
        out.push_back(key);
    return out;
}

} // namespace tw
