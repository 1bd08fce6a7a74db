#pragma once
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

/// A triangle list in an object's local space (metres before the object's scale): three indices per
/// triangle into `vertices`.
struct MeshData {
    std::vector<glm::vec3> vertices;
    std::vector<unsigned> indices;

    int triangleCount() const { return int(indices.size() / 3); }
};

/// Named meshes that mesh colliders can stand on, independent of the renderer. The primitive shapes are
/// built in, with the renderer's names and sizes: "Box" (also "Cube") 1 m, "Sphere" and "SphereLow"
/// diameter 1, "Capsule" and "Cylinder" diameter 1 height 2, "Cone" and "Pyramid" base 1 height 1, "Plane"
/// 10 x 10 and "Water" 1 x 1 in x/z, "Quad" 1 x 1 in x/y, "Wedge" 1 m sloping down towards +z. Whoever
/// loads other meshes (the renderer's mesh library, a tool) may define them here by name. Names match
/// exactly first, then ignoring case ("box" finds "Box").
/// Main thread and loaders may both call it; it locks.
class MeshShapes {
public:
    /// The mesh of that name, or null when none is defined.
    static std::shared_ptr<const MeshData> find(std::string_view name);
    static bool exists(std::string_view name) { return find(name) != nullptr; }
    /// Defines (or replaces) a mesh; mesh colliders naming it take the new one at the next step or query.
    static void define(std::string name, MeshData mesh);
    /// Every defined name, sorted.
    static std::vector<std::string> names();
    /// Moves on each define(), so holders of a looked-up mesh know when to look again.
    static unsigned generation();
};

} // namespace tw
