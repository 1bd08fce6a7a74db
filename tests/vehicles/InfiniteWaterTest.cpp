/*
 * Lays a three-by-three block of water tiles round a followed object and checks that the block
 * re-centres as the object moves. A test calls lay first: until then the followed object and the
 * water component are null. After that moveTo places the object and runs one frame, and
 * expectBlock compares the tile positions with that of the centre tile. Expected positions derive
 * from one shared centre and from the tile size passed to lay.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <glm/glm.hpp>

#include "platform/render/mesh/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "support/EngineFixture.h"
#include "vehicles/RegisterVehicles.h"
#include "vehicles/inifinteWater.h"

namespace tw::test {
namespace {

// A tile of `sx` x `sz` (a box mesh scaled flat) centred at (100, 80, 200), and the object it follows.
class InfiniteWaterTest : public EngineFixture {
protected:
    // The frame run at the end lets the component lay its tiles, so tile(c, r) can be read as soon
    // as this returns.
    inifinteWater& lay(float sx, float sz) {
        registerVehicles(engine().registry());
        GameObject* tileObj = scene().createObject("Tile");
        tileObj->transform().setPosition(centre);
        tileObj->transform().setLocalScale({sx, 1, sz});
        tileObj->addComponent<MeshRenderer>()->mesh.name = "box";
        followed = scene().createObject("Follow");
        followed->transform().setPosition(centre);
        GameObject* w = scene().createObject("InfiteWater");
        water = w->addComponent<inifinteWater>();
        water->plane = tileObj;
        water->player = followed;
        step();
        return *water;
    }
    void moveTo(float x, float z) {
        followed->transform().setPosition({x, centre.y, z});
        step();
    }
    // Every tile where the grid says it is, relative to the centre tile.
    void expectBlock(const char* when) {
        const glm::vec3 mid = water->tile(1, 1)->transform().position();
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r) {
                glm::vec3 p = water->tile(c, r)->transform().position();
                // Columns grow toward +x and rows toward -z: with 50-unit tiles centred at (100,
                // 200), tile [0, 2] lies at x 50 and z 150.
                EXPECT_NEAR(p.x, mid.x + float(c - 1) * water->tileSizeX(), 1e-3f) << when << " [" << c << "," << r << "]";
                EXPECT_NEAR(p.z, mid.z + float(1 - r) * water->tileSizeZ(), 1e-3f) << when << " [" << c << "," << r << "]";
                EXPECT_FLOAT_EQ(p.y, centre.y) << when;
            }
    }
    glm::vec3 centreTile() { return water->tile(1, 1)->transform().position(); }

    const glm::vec3 centre{100, 80, 200};
    GameObject* followed = nullptr;
    inifinteWater* water = nullptr;
};

TEST_F(InfiniteWaterTest, NineNamedTilesAroundTheTemplate) {
    lay(50, 50);
    expectBlock("laid");
    EXPECT_EQ(centreTile(), centre);
    EXPECT_EQ(water->tile(2, 0)->name(), "2,0");
    EXPECT_EQ(water->tile(0, 2)->transform().position(), centre + glm::vec3(-50, 0, -50));
}

TEST_F(InfiniteWaterTest, ABorderIsInNoTileAndACornerShiftsAColumnThenARow) {
    lay(50, 50);
    // A tile 50 wide centred at x 100 ends at x 125.
    moveTo(125, 200); // exactly on the border of the centre and the +x column
    EXPECT_EQ(centreTile(), centre);

    std::vector<glm::vec3> before;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            before.push_back(water->tile(c, r)->transform().position());
    // The corner tile spans x 125 to 175 and z 225 to 275, so its middle (150, 250) becomes the
    // new centre.
    moveTo(140, 240); // into the corner tile [2, 0]
    EXPECT_EQ(centreTile(), glm::vec3(150, 80, 250));
    // The old and new blocks overlap in four cells, so five tiles stand where none stood before: 3
    // + 3 - 1. Exact comparison works because these positions are whole numbers.
    std::set<GameObject*> changed;
    for (GameObject* t : {water->tile(0, 0), water->tile(0, 1), water->tile(0, 2), water->tile(1, 0), water->tile(1, 1),
                          water->tile(1, 2), water->tile(2, 0), water->tile(2, 1), water->tile(2, 2)}) {
        const glm::vec3 p = t->transform().position();
        if (std::find(before.begin(), before.end(), p) == before.end())
            changed.insert(t);
    }
    EXPECT_EQ(changed.size(), 5u) << "a column of three, then a row of three sharing one tile";
    expectBlock("after the corner");
}

TEST_F(InfiniteWaterTest, RectangularTilesStayGapFreeAndAJumpOfTwoTilesIsLost) {
    lay(40, 90);
    // Each point lies in the current centre tile or one beside it. From (100, 200) the first, x
    // 130, passes the edge at 120 and moves the centre to x 140; the next, z 270, passes 245 and
    // moves it to z 290.
    const glm::vec2 path[] = {{130, 200}, {130, 270}, {100, 300}, {70, 330}, {35, 250}, {20, 170}, {60, 120}};
    for (glm::vec2 p : path) {
        moveTo(p.x, p.y);
        expectBlock("on the way");
        const glm::vec3 mid = centreTile();
        EXPECT_LT(std::abs(p.x - mid.x), 20.0f) << p.x << "," << p.y;
        EXPECT_LT(std::abs(p.y - mid.z), 45.0f) << p.x << "," << p.y;
    }
    const glm::vec3 mid = centreTile();
    // The block reaches 1.5 x 40 = 60 units from its middle along x.
    moveTo(mid.x + 200, mid.z); // beyond the block in one frame: no tile holds it
    EXPECT_EQ(centreTile(), mid);
}

} // namespace
} // namespace tw::test
