#include "platform/render/mesh/MeshLibrary.h"

#include "platform/render/mesh/MeshPrimitives.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace tw {

namespace {

// The widest facet of a round shape of diameter 1 with `segments` around it: the chord between two
// neighbouring corners of its widest ring. (Along the shape a sphere's facets are no wider than this for
// as many rings as half its segments, and a cylinder's long sides keep their outline whatever the segments.)
float facetAround(int segments) { return std::sin(glm::pi<float>() / float(segments)); }

} // namespace

MeshLibrary::MeshLibrary() {
    add("box", makeBox());
    addWithCoarser("sphere", makeSphere(), {{makeSphere(8, 6), facetAround(8)}, {makeSphere(6, 4), facetAround(6)},
                                            {makeSphere(4, 3), facetAround(4)}});
    // Rocks and bushes: big facets.
    addWithCoarser("sphereLow", makeSphere(8, 6), {{makeSphere(6, 4), facetAround(6)}, {makeSphere(4, 3), facetAround(4)}});
    addWithCoarser("capsule", makeCapsule(), {{makeCapsule(8, 2), facetAround(8)}, {makeCapsule(4, 1), facetAround(4)}});
    addWithCoarser("cylinder", makeCylinder(), {{makeCylinder(8), facetAround(8)}, {makeCylinder(4), facetAround(4)}});
    // Trunks and posts: too thin for their facets to show.
    addWithCoarser("cylinderLow", makeCylinder(8), {{makeCylinder(5), facetAround(5)}, {makeCylinder(4), facetAround(4)}});
    addWithCoarser("cone", makeCone(), {{makeCone(8), facetAround(8)}, {makeCone(4), facetAround(4)}});
    add("pyramid", makeCone(4));
    add("plane", makePlane());
    add("quad", makeQuad());
    add("wedge", makeWedge());
    // The sea's grid in 4 x 4 pieces of 12 x 12 cells: an even count keeps the diagonals' pattern.
    Mesh piece = makeWaterGrid(12);
    piece.name = "water (piece)";
    auto tile = std::make_shared<const Mesh>(std::move(piece));
    standIns_.push_back(tile);
    Mesh water = makeWaterGrid(48);
    water.tile = tile.get();
    water.tilesAcross = 4;
    add("water", std::move(water));
}

const Mesh* MeshLibrary::addWithCoarser(const std::string& name, Mesh mesh, std::vector<std::pair<Mesh, float>> levels) {
    // From the coarsest up, each level standing in for the one before it.
    const Mesh* next = nullptr;
    float nextFacet = 0.0f;
    for (size_t i = levels.size(); i-- > 0;) {
        Mesh& level = levels[i].first;
        level.name = name + " (coarser " + std::to_string(i + 1) + ")";
        level.coarser = next;
        level.coarserFacet = nextFacet;
        auto standIn = std::make_shared<const Mesh>(std::move(level));
        standIns_.push_back(standIn);
        next = standIn.get();
        nextFacet = levels[i].second;
    }
    mesh.coarser = next;
    mesh.coarserFacet = nextFacet;
    return add(name, std::move(mesh));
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
