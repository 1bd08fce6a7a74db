// The enemy fighter's chase: its route outside the (100, 200) band, inside it the turn, the jittered
// approach and the launcher's flag.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "enemies/EnmeyFiringScript.h"
#include "platform/core/MathUtil.h"
#include "support/GameFixture.h"
#include "vehicles/TestPlaneFollowScript.h"
#include "wildlife/Way_Points.h"

using namespace tw;
using namespace tw::test;

namespace {

// Puts the route follower, the launcher and the chase on one fighter. The chase acts on the other
// two: it switches the route off and raises the launcher's StartFiring, and the tests read both to
// tell which mode it is in.
class TestPlaneFollowScriptTest : public GameFixture {
protected:
    TestPlaneFollowScriptTest() : GameFixture(Setup{}) {
        plane = scene().createObject("PlayerPlane");
        plane->transform().setPosition({0, 100, 0});
        fighter = scene().createObject("Fighter");
        route = fighter->addComponent<Way_Points>();
        route->follow = false; // stays put on its route, so only the chase moves it
        launcher = fighter->addComponent<EnmeyFiringScript>();
        chase = fighter->addComponent<TestPlaneFollowScript>();
        chase->Plane.reset(plane);
    }
    // Places the fighter along +z from the player. The default facing is +z too, so it starts with
    // its back to the player and has half a turn to make.
    void place(float distance, const glm::vec3& facing = {0, 0, 1}) {
        fighter->transform().setPosition(plane->transform().position() + glm::vec3(0, 0, distance));
        fighter->transform().setRotation(lookRotation(facing));
    }

    GameObject* plane = nullptr;
    GameObject* fighter = nullptr;
    Way_Points* route = nullptr;
    EnmeyFiringScript* launcher = nullptr;
    TestPlaneFollowScript* chase = nullptr;
};

TEST_F(TestPlaneFollowScriptTest, ChasesAndFiresOnlyStrictlyInsideTheBand) {
    struct Case {
        float distance;
        bool chasing;
    };
    // Both limits are outside the band: 100 and 200 do not chase, 100.1 and 199.9 do. The order
    // leads into the band and out again, so the case at 200 also checks that the route comes back
    // on and firing stops.
    const Case cases[] = {{50, false}, {99.9f, false}, {100, false}, {100.1f, true}, {150, true},
                          {199.9f, true}, {200, false}, {250, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        place(c.distance);
        const glm::vec3 before = fighter->transform().position();
        step();
        EXPECT_EQ(route->enabled(), !c.chasing) << "the route is left only for the chase";
        EXPECT_EQ(launcher->StartFiring, c.chasing);
        const float moved = glm::distance(fighter->transform().position(), before);
        if (c.chasing) {
            // One frame's travel at the closing speed is the upper limit; the small extra absorbs
            // rounding.
            EXPECT_LE(moved, TestPlaneFollowScript::kCloseSpeed / 60.0f + 1e-4f);
            EXPECT_GT(moved, 0.0f);
        } else {
            EXPECT_EQ(moved, 0.0f);
        }
    }
}

TEST_F(TestPlaneFollowScriptTest, TurnsAtMostFiveRadiansASecondAndClosesInAroundThePlayer) {
    place(150); // facing away from the player, who is behind it
    const float dt = 1.0f / 60.0f;
    float last = 180.0f;
    int frames = 0;
    // The cap of 120 frames ends the loop even if the fighter never comes to face the player.
    while (angleBetween(fighter->transform().forward(), plane->transform().position() - fighter->transform().position()) > 0.5f &&
           frames < 120) {
        step();
        ++frames;
        const float now =
            angleBetween(fighter->transform().forward(), plane->transform().position() - fighter->transform().position());
        // At 5 radians a second one frame allows 5 / 60 x 57.3 = 4.8 degrees. The extra 0.2 is for
        // the bearing, which changes as the fighter moves.
        EXPECT_LE(last - now, TestPlaneFollowScript::kTurnRate * dt * kRadToDeg + 0.2f) << "frame " << frames;
        last = now;
    }
    // Pi / 5 is 0.63 s, or about 38 frames.
    EXPECT_NEAR(frames * dt, kPi / TestPlaneFollowScript::kTurnRate, 0.05f) << "half a turn takes about 0.63 s";

    // Ten seconds of chase: about 5 units a second toward points jittered around the player.
    const float start = glm::distance(fighter->transform().position(), plane->transform().position());
    // A straight run of ten seconds at 5 units a second would close 50 units; asking for 20 leaves
    // room for the jitter.
    step(600);
    const float end = glm::distance(fighter->transform().position(), plane->transform().position());
    EXPECT_LT(end, start - 20.0f);
    // Still firing means still inside the band, so the approach has not yet carried the fighter to
    // 100 units.
    EXPECT_TRUE(launcher->StartFiring);
}

} // namespace
