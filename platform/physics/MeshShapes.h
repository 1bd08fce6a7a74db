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

/// Named meshes that mesh colliders can stand on, independent of the renderer: the primitive shapes are
/// built in ("Cube" 1 m, "Sphere" radius 0.5, "Capsule" radius 0.5 height 2, "Cylinder" radius 0.5
/// height 2, "Plane" 10 x 10 in x/z, "Quad" 1 x 1 in x/y), and whoever loads meshes (the renderer's
/// mesh library, a tool) may define more by name. Names match exactly first, then ignoring case.
/// Main thread and loaders may both call it; it locks.
class MeshShapes {
public:
    /// The mesh of that name, or null when none is defined.
    static std::shared_ptr<const MeshData> find(std::string_view name);
    static bool exists(std::string_view name) { return find(name) != nullptr; }
    /// Defines (or replaces) a mesh; colliders built afterwards use the new one.
    static void define(std::string name, MeshData mesh);
    /// Every defined name, sorted.
    static std::vector<std::string> names();
    /// Moves on each define(), so holders of a looked-up mesh know when to look again.
    static unsigned generation();
};

} // namespace tw
