#pragma once
#include <array>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
}

/// Makes one water tile look endless under a moving object: nine copies of `plane` in a 3 x 3 block
/// centred where the tile lies; whenever `player` enters a tile of the outer ring, the far column (then
/// the far row) of three tiles jumps three tile sizes to the other side, so the player is over the centre
/// tile again. Tiles are made once, at start, and only ever moved (x or z) after that.
///
/// Grid [c][r]: c along world x (0 on the -x side), r against world z (0 on the +z side); tile [c][r] lies at
/// the centre tile + ((c - 1) x sizeOfPlaneX, 0, (1 - r) x sizeOfPlaneZ). The tile size is the world
/// bounds of `plane`'s renderer. Disabled (a crash), the water stays where it is.
class inifinteWater : public tw::Behaviour {
public:
    tw::ObjectRef plane;  // the tile copied; needs a MeshRenderer
    tw::ObjectRef player; // the object the water follows

    void start() override;
    void update() override;

    /// The tile at column c, row r (null before start).
    tw::GameObject* tile(int c, int r) const { return planes[size_t(c)][size_t(r)].get(); }
    float tileSizeX() const { return sizeOfPlaneX; }
    float tileSizeZ() const { return sizeOfPlaneZ; }

    static void registerType(tw::TypeRegistry& registry);

private:
    using Grid = std::array<std::array<tw::ObjectRef, 3>, 3>;
    void shiftColumns(int from); // 2: right, 0: left
    void shiftRows(int from);    // 2: down, 0: up

    float sizeOfPlaneX = 0.0f;
    float sizeOfPlaneZ = 0.0f;
    Grid planes;
    bool warned_ = false;
};
