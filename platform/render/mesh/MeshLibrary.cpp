#include "platform/render/mesh/MeshLibrary.h"

#include "platform/render/mesh/MeshPrimitives.h"

namespace tw {

MeshLibrary::MeshLibrary() {
    add("box", makeBox());
    add("sphere", makeSphere());
    add("sphereLow", makeSphere(8, 6)); // rocks and bushes: big facets
    add("capsule", makeCapsule());
    add("cylinder", makeCylinder());
    add("cylinderLow", makeCylinder(8)); // trunks and posts: too thin for their facets to show
    add("cone", makeCone());
    add("pyramid", makeCone(4));
    add("plane", makePlane());
    add("quad", makeQuad());
    add("wedge", makeWedge());
    add("water", makeWaterGrid());
}

const Mesh* MeshLibrary::find(const std::string& name) const {
    auto it = meshes_.find(name);
    return it == meshes_.end() ? nullptr : it->second.get();
}

const Mesh* MeshLibrary::add(const std::string& name, Mesh mesh) {
    auto it = meshes_.find(name);
    if (it != meshes_.end())
        return it->second.get();
    mesh.name = name;
    auto stored = std::make_shared<const Mesh>(std::move(mesh));
    meshes_[name] = stored;
    return stored.get();
}

std::vector<std::string> MeshLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, mesh] : meshes_)
        out.push_back(name);
    return out;
}

} // namespace tw
