/*
 * Loads a scene file with ready-made routes and checks how PathWay and CustomPath collect their
 * markers and how a cart follows its curve. The fixture loads the scene afresh for each test, so a
 * test may move or activate markers freely. PathWay is checked through object references,
 * CustomPath through stored positions and through the distance the cart covers frame by frame.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/scene/Engine.h"
#include "support/EngineFixture.h"
#include "vehicles/CustomPath.h"
#include "vehicles/PathWay.h"
#include "vehicles/RegisterVehicles.h"

using namespace tw;
using namespace tw::test;

namespace {

class PathsTest : public EngineFixture {
protected:
    PathsTest() {
        registerVehicles(engine().registry());
        EXPECT_TRUE(engine().scenes().loadSceneFileNow(testData("fixtures/vehicles/paths.json"), "paths"));
    }
    std::vector<std::string> nodeNames(const PathWay& p) {
        std::vector<std::string> out;
        // A reference that no longer resolves tests false; the placeholder text keeps its slot
        // visible in the comparison.
        for (const ObjectRef& n : p.nodes)
            out.push_back(n ? n->name() : "(gone)");
        return out;
    }
};

TEST_F(PathsTest, PathWayListsActiveMarkersDepthFirstWithoutItself) {
    auto* route = scene().find("Route")->getComponent<PathWay>();
    EXPECT_EQ(nodeNames(*route), (std::vector<std::string>{"A", "A1", "B", "C"}));
    EXPECT_TRUE(route->isCircular);
    EXPECT_TRUE(scene().find("EmptyRoute")->getComponent<PathWay>()->nodes.empty());
}

TEST_F(PathsTest, BothAreSnapshotsButPathWayHoldsReferences) {
    step();
    auto* route = scene().find("Route")->getComponent<PathWay>();
    auto* cart = scene().find("Cart")->getComponent<CustomPath>();
    ASSERT_EQ(cart->paths.size(), 3u) << "direct children only";
    EXPECT_EQ(cart->paths[1], glm::vec3(50, 0, 30));

    // A marker that turns up or moves later changes neither list; the way-point sees the new place.
    scene().find("Route")->transform().find("Hidden")->gameObject().setActive(true);
    scene().find("Route/B")->transform().setPosition({99, 0, 99});
    scene().find("Track/P1")->transform().setPosition({0, 0, 0});
    // This frame gives both components a chance to refresh their lists, so the checks below show
    // that they do not.
    step();
    EXPECT_EQ(nodeNames(*route), (std::vector<std::string>{"A", "A1", "B", "C"}));
    EXPECT_EQ(route->nodes[2]->transform().position(), glm::vec3(99, 0, 99));
    EXPECT_EQ(cart->paths[1], glm::vec3(50, 0, 30));
}

TEST_F(PathsTest, CustomPathRunsTheCurveAtMostFortyUnitsPerSecondAndStopsAtTheEnd) {
    GameObject* cart = scene().find("Cart");
    const float dt = 1.0f / 60.0f;
    glm::vec3 last = cart->transform().position();
    float longest = 0;
    // 300 frames of 1/60 s make 5 s, which must be enough to reach the last marker for the final
    // check to hold.
    for (int i = 0; i < 60 * 5; ++i) {
        step();
        glm::vec3 p = cart->transform().position();
        longest = std::max(longest, glm::distance(p, last));
        last = p;
    }
    // At forty units per second a frame covers at most 40 / 60 = 0.667 units, so the longest step
    // must lie between 0.6 and about 0.667.
    EXPECT_LE(longest, CustomPath::kMaxSpeed * dt * 1.001f);
    EXPECT_GT(longest, CustomPath::kMaxSpeed * dt * 0.9f) << "it runs at the cap";
    EXPECT_NEAR(glm::distance(last, glm::vec3(80, 0, 30)), 0.0f, 1e-3f) << "the end of the path is the last marker";
}

} // namespace
