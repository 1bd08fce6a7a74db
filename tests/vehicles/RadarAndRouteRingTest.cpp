// The radar over the aircraft and the route's rings.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/MathUtil.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"
#include "support/GameFixture.h"
#include "vehicles/RadarController.h"
#include "vehicles/RouteRing.h"

using namespace tw;
using namespace tw::test;

namespace {

// Counts the GoalReached messages it receives, so a test can tell how often a ring reported and
// not just that it did.
class GoalCounter : public Behaviour {
public:
    int goals = 0;
    void GoalReached() { ++goals; }
};

class RadarAndRouteRingTest : public GameFixture {
protected:
    RadarAndRouteRingTest() : GameFixture(Setup{}) {
        scene().find("Ground")->setActive(false);
        // Messages are sent by string, so the registry has to tie the name GoalReached to the
        // method before a ring can reach this counter.
        engine().registry().add<GoalCounter>("GoalCounter").message("GoalReached", &GoalCounter::GoalReached);
        counter = scene().createObject("GameController")->addComponent<GoalCounter>();
    }
    /// A craft named `name` with a body and a box below it, at `at`.
    GameObject* craft(const std::string& name, const glm::vec3& at) {
        // The name and the body sit on the root while the collider sits on a child called Hull,
        // whoever owns the craft. A ring touched by the hull therefore has to look above it to
        // learn whose craft it is.
        GameObject* root = scene().createObject(name);
        root->transform().setPosition(at);
        auto* body = root->addComponent<Rigidbody>();
        // Without gravity the craft stays inside the ring for as many frames as a test runs.
        body->useGravity = false;
        GameObject* hull = scene().createObject("Hull", &root->transform());
        hull->addComponent<BoxCollider>()->size = {2, 2, 2};
        return root;
    }
    GoalCounter* counter = nullptr;
};

TEST_F(RadarAndRouteRingTest, TheRadarFollowsTheAircraftAndItsMarkerPointsItsHeading) {
    GameObject* aircraft = scene().createObject("PlayerPlane");
    GameObject* radar = scene().createObject("Radar");
    radar->transform().setPosition({0, 1200, 0});
    GameObject* marker = scene().createObject("planeId", &radar->transform());
    radar->addComponent<RadarController>()->AircraftModel.reset(aircraft);
    // The yaw also shifts the aircraft along x, so every pass demands a new radar position. The
    // fixed pitch of 10 and roll of 5 must not show in the marker.
    for (float yaw : {0.0f, 75.0f, 200.0f}) {
        SCOPED_TRACE(yaw);
        aircraft->transform().setPositionAndRotation({40 + yaw, 30, -12}, eulerToQuat({10, yaw, 5}));
        step();
        EXPECT_EQ(radar->transform().position(), glm::vec3(40 + yaw, 1200, -12)) << "over it, at its own height";
        // The heading appears as the marker's local z angle; deltaAngle accepts 200 and -160 as
        // the same.
        EXPECT_NEAR(deltaAngle(marker->transform().localEulerAngles().z, yaw), 0.0f, 1e-3f);
        EXPECT_NEAR(marker->transform().localEulerAngles().x, 0.0f, 1e-3f);
    }
}

TEST_F(RadarAndRouteRingTest, ARingCountsThePlayersCraftOnceAndGoesOut) {
    GameObject* ring = scene().createObject("Ring");
    ring->transform().setPosition({0, 50, 0});
    auto* box = ring->addComponent<BoxCollider>();
    box->size = {30, 30, 6};
    box->isTrigger = true;
    auto* goal = ring->addComponent<RouteRing>();
    step();

    GameObject* other = craft("Fighter", {0, 50, 0}); // someone else's aircraft counts for nothing
    step(3);
    EXPECT_EQ(counter->goals, 0);
    EXPECT_TRUE(ring->activeSelf());
    // The other craft goes before the player's arrives, so a later goal can come only from the
    // player's.
    scene().destroy(other);

    craft("PlayerPlane", {0, 50, 0}); // the player's craft, through its hull below it
    step(3);
    EXPECT_EQ(counter->goals, 1);
    EXPECT_TRUE(goal->reached());
    EXPECT_FALSE(ring->activeSelf()) << "the ring goes out";
    // The craft is still inside the ring, so only the ring's own memory of having been reached
    // keeps the count at 1.
    ring->setActive(true); // lit again, it still counted once
    step(3);
    EXPECT_EQ(counter->goals, 1);
}

} // namespace
