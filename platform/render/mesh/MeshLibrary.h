#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/mesh/Mesh.h"

namespace tw {

/// Meshes by name: the built-in shapes ("box", "sphere", "sphereLow", "capsule", "cylinder", "cylinderLow",
/// "cone", "pyramid", "plane", "quad", "wedge", "water") and any added at run time. Meshes never change once
/// added, so renderers and the GPU cache hold plain pointers to them. The round shapes come with coarser
/// stand-ins (Mesh::coarser) for when they are small on screen; the stand-ins have no names of their own.
class MeshLibrary {
public:
    MeshLibrary();

    bool contains(const std::string& name) const { return meshes_.count(name) > 0; }
    /// The mesh, or null for an unknown name.
    const Mesh* find(const std::string& name) const;
    /// Adds a mesh under `name`; an existing mesh of that name stays (meshes are never replaced).
    const Mesh* add(const std::string& name, Mesh mesh);
    std::vector<std::string> names() const;

private:
    /// Adds `mesh` with stand-ins (kept here, unnamed), each with its widest facet, from finer to coarser.
    const Mesh* addWithCoarser(const std::string& name, Mesh mesh, std::vector<std::pair<Mesh, float>> levels);

    std::map<std::string, std::shared_ptr<const Mesh>> meshes_;
    std::vector<std::shared_ptr<const Mesh>> standIns_;
};

} // namespace tw
