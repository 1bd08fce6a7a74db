/*
 * Checks that a wake's two particle systems follow the speed of the boat above them. The test sets
 * the Rigidbody's velocity, steps one frame and counts the systems that play. Without gravity or
 * drag the velocity stays as set, so the outcome depends on the wake's speed threshold. A second
 * scene leaves the Rigidbody out and expects one log message and no foam.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/anim/ParticleSystem.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "support/HudFixture.h"
#include "vehicles/RegisterVehicles.h"

namespace tw::test {
namespace {

class BoatWakeTest : public HudFixture {
protected:
    BoatWakeTest() {
        registerVehicles(engine().registry());
        registerParticleSystem(engine().registry());
    }
    // Gives 0, 1 or 2, so a wake that switches just one side shows up as 1 and fails either
    // expectation.
    int playing() {
        int n = 0;
        for (const char* name : {"Left", "Right"})
            n += object(name).getComponent<ParticleSystem>()->isPlaying() ? 1 : 0;
        return n;
    }
};

// A hull with a wake at its stern, drifting with no gravity or drag, so its velocity is what the test sets.
constexpr const char* kBoat = R"({"objects": [
  {"name": "Boat", "components": [{"type": "Rigidbody", "mass": 400, "drag": 0, "useGravity": false}],
   "children": [{"name": "Wake", "transform": {"position": [0, 0, -6]},
     "components": [{"type": "BoatWake", "minSpeed": 2.0}],
     "children": [{"name": "Left", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
                  {"name": "Right", "components": [{"type": "ParticleSystem", "playOnAwake": false}]}]}]}]})";

TEST_F(BoatWakeTest, TheFoamRunsWhileTheBoatIsUnderWayAndStopsWhenItSlows) {
    build(kBoat);
    Rigidbody* body = object("Boat").getComponent<Rigidbody>();
    // The threshold is 2 and applies to the horizontal speed. {1.5, 0, -1.5} makes about 2.12 and
    // plays, though neither part reaches 2 alone, while {0, 6, 0} does not play.
    struct Case {
        glm::vec3 velocity;
        int playing;
    };
    // Rising and falling on the swell is not way made over the water.
    for (const Case& c : {Case{{0, 0, 0}, 0}, Case{{0, 0, 1.5f}, 0}, Case{{0, 6, 0}, 0}, Case{{0, 0, 5}, 2},
                          Case{{-3, 0, 0}, 2}, Case{{0, 0, 1}, 0}, Case{{1.5f, 0, -1.5f}, 2}}) {
        // One boat goes through the cases in order, so the slow case after the fast ones shows
        // that running foam is stopped.
        body->setVelocity(c.velocity);
        step();
        EXPECT_EQ(playing(), c.playing) << c.velocity.x << "," << c.velocity.y << "," << c.velocity.z;
    }
}

TEST_F(BoatWakeTest, WithoutABoatAboveItSaysSoOnceAndDrawsNothing) {
    LogCapture log;
    build(R"({"objects": [{"name": "Wake", "components": [{"type": "BoatWake"}],
      "children": [{"name": "Left", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
                   {"name": "Right", "components": [{"type": "ParticleSystem", "playOnAwake": false}]}]}]})");
    step(3);
    // Three frames have run, so a count of one means the message is not repeated.
    EXPECT_EQ(log.count("no Rigidbody above it"), 1);
    EXPECT_EQ(playing(), 0);
}

} // namespace
} // namespace tw::test
