// The player's aircraft: parked until the throttle opens, 3 s of straight take-off, then tilt steering
// with per-frame one-degree steps, dead zones, clamps, an unbounded heading, and no advance while paused.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "core/Constants.h"
#include "platform/core/MathUtil.h"
#include "platform/input/Input.h"
#include "platform/render/gui/UISlider.h"
#include "support/GameFixture.h"
#include "vehicles/FlightScript.h"

using namespace tw;
using namespace tw::test;

namespace {

constexpr int kTakeOffFrames = 180; // 3 s at 60 frames a second

class FlightScriptTest : public GameFixture {
protected:
    // The references are wired before the first step, so the script never runs a frame without its
    // plane, slider or flames.
    FlightScriptTest() : GameFixture(Setup{}) {
        plane = scene().createObject("PlayerPlane");
        plane->transform().setPosition({0, 50, 0});
        throttle = scene().createObject("Throttle")->addComponent<UISlider>();
        throttle->maxValue = 2.0f;
        flight = scene().createObject("Pilot")->addComponent<FlightScript>();
        flight->PlaneObject.reset(plane);
        flight->slider.reset(throttle);
        flight->Fire1.reset(scene().createObject("Fire1"));
        flight->Fire2.reset(scene().createObject("Fire2"));
        flight->SlowFlame1.reset(scene().createObject("SlowFlame1"));
        flight->SlowFlame2.reset(scene().createObject("SlowFlame2"));
        step();
    }
    void tilt(float x, float y) { engine().input().setAcceleration({x, y, -1.0f}); }
    bool shown(const ObjectRef& o) { return o->activeSelf(); }
    /// Opens the throttle and flies through the take-off with the device level.
    void takeOff(float value = 0.5f) {
        throttle->setValue(value);
        tilt(0, 0);
        // Two frames more than the take-off needs, so flying() is true on return.
        step(kTakeOffFrames + 2);
        ASSERT_TRUE(flight->flying());
    }

    GameObject* plane = nullptr;
    UISlider* throttle = nullptr;
    FlightScript* flight = nullptr;
};

TEST_F(FlightScriptTest, ParkedUntilTheThrottleOpensThenTakesOffStraightForThreeSeconds) {
    // A heading of 45 degrees makes "straight" mean along the plane's own nose and not along the
    // world's z axis.
    plane->transform().setLocalEulerAngles({0, 45, 0});
    const glm::quat attitude = plane->transform().rotation();
    // The tilt stays on through the take-off, so the attitude check further down proves that
    // steering is ignored until then.
    tilt(0.5f, 0.5f);
    step(60);
    EXPECT_FALSE(flight->started());
    EXPECT_EQ(plane->transform().position(), glm::vec3(0, 50, 0)) << "a closed throttle leaves it parked";
    EXPECT_FALSE(shown(flight->Fire1) || shown(flight->Fire2) || shown(flight->SlowFlame1) || shown(flight->SlowFlame2));

    throttle->setValue(0.5f);
    step();
    EXPECT_TRUE(flight->started());
    EXPECT_TRUE(shown(flight->Fire1) && shown(flight->Fire2) && shown(flight->SlowFlame1) && shown(flight->SlowFlame2));
    step(kTakeOffFrames - 10);
    EXPECT_FALSE(flight->flying());
    EXPECT_TRUE(nearlyEqual(plane->transform().rotation() * glm::vec3(0, 0, 1), attitude * glm::vec3(0, 0, 1)))
        << "the attitude is not written during the take-off, whatever the tilt";
    const float flown = glm::distance(plane->transform().position(), glm::vec3(0, 50, 0));
    // One frame after the throttle opened and 170 more make 171 frames of advance, at 0.5 units
    // each 85.5 units.
    EXPECT_NEAR(flown, 0.5f * float(kTakeOffFrames - 9), 1e-2f) << "the throttle value is units per frame";

    // This brings the count to 183 frames, just past the 180 of the take-off.
    step(12);
    EXPECT_TRUE(flight->flying());
    EXPECT_FALSE(shown(flight->Fire1) || shown(flight->Fire2)) << "the afterburners go out";
    EXPECT_TRUE(shown(flight->SlowFlame1) && shown(flight->SlowFlame2)) << "the cruise flames stay";

    throttle->setValue(0.0f);
    const glm::vec3 at = plane->transform().position();
    step(10);
    EXPECT_EQ(plane->transform().position(), at) << "a closed throttle stops the advance";
    EXPECT_TRUE(flight->flying()) << "but not the flight";
}

TEST_F(FlightScriptTest, HeldTiltStepsOneDegreeAFrameOutsideTheDeadZones) {
    // The tilt is judged after scaling: 0.05 g sideways gives H = 0.35, inside the bank's dead
    // zone, and 0.1 g gives 0.7, which banks but does not yet turn. Pitch and bank move by one
    // degree a frame and stop at 30 either way, or at 0 inside a dead zone.
    struct Case {
        const char* name;
        glm::vec2 tilt;           // g; H = x * 7, V = y * 10
        float startPitch, startBank;
        float pitchAfter10, bankAfter10; // when both stay in their dead zones from the first frame
        float pitch, bank;        // settled
        float headingPerFrame;
    };
    const Case cases[] = {
        {"hard right: bank held at 30, heading without limit", {0.2f, 0}, 0, 0, 0, 0, 0, 30, 1},
        {"hard left", {-0.2f, 0}, 0, 0, 0, 0, 0, -30, -1},
        {"bank zone without turn (H 0.7)", {0.1f, 0}, 0, 0, 0, 0, 0, 30, 0},
        {"bank dead zone (H 0.35) levels back", {0.05f, 0}, 0, 20, 0, 10, 0, 0, 0},
        {"nose one way (V 0.9), clamped at 30", {0, 0.09f}, 0, 0, 0, 0, 30, 0, 0},
        {"nose the other way", {0, -0.09f}, 0, 0, 0, 0, -30, 0, 0},
        {"pitch dead zone (V 0.7) levels back", {0, 0.07f}, -20, 0, -10, 0, 0, 0, 0},
        {"both dead zones from both sides", {0.03f, -0.05f}, 15, -15, 5, -5, 0, 0, 0},
    };
    takeOff();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flight->vertical = c.startPitch;
        flight->horizontal = c.startBank;
        flight->HorizontalRotation = 0;
        tilt(0, 0);
        step(120); // the filter forgets the previous case
        // The 120 level frames have walked pitch and bank back to zero, so the case's starting
        // angles are written again.
        flight->vertical = c.startPitch;
        flight->horizontal = c.startBank;
        flight->HorizontalRotation = 0;
        tilt(c.tilt.x, c.tilt.y);
        step(10);
        // Only with both axes in their dead zones do the angles change from the first frame, such
        // as a bank of 20 reaching 10 after ten frames. A larger tilt has to come through the
        // filter first, so its value after ten frames is not pinned down.
        if (std::abs(c.tilt.x * FlightScript::sensitivityH) < FlightScript::kBankDeadZone &&
            std::abs(c.tilt.y * FlightScript::sensitivityV) < FlightScript::kPitchDeadZone) {
            EXPECT_FLOAT_EQ(flight->vertical, c.pitchAfter10);
            EXPECT_FLOAT_EQ(flight->horizontal, c.bankAfter10);
        }
        // With the ten frames above this makes 180, ample for a change of 30 degrees at one a
        // frame. The heading is then measured as a difference over 60 frames, which leaves out the
        // filter's delay at the start.
        step(170);
        const float heading = flight->HorizontalRotation;
        step(60);
        EXPECT_FLOAT_EQ(flight->vertical, c.pitch);
        EXPECT_FLOAT_EQ(flight->horizontal, c.bank);
        EXPECT_FLOAT_EQ(flight->HorizontalRotation - heading, 60.0f * c.headingPerFrame);
        const glm::vec3 e = plane->transform().localEulerAngles();
        // deltaAngle compares around the circle, so a pitch of -30 that reads back as 330 still
        // matches.
        EXPECT_NEAR(deltaAngle(e.x, c.pitch), 0.0f, 1e-3f) << "the attitude is (pitch, heading, -bank)";
        EXPECT_NEAR(deltaAngle(e.y, flight->HorizontalRotation), 0.0f, 1e-3f);
        EXPECT_NEAR(deltaAngle(e.z, -c.bank), 0.0f, 1e-3f);
    }
    flight->HorizontalRotation = 0;
    tilt(0.2f, 0);
    // At one degree a frame 360 frames make a full turn, and the other 120 cover the filter's
    // delay.
    step(120 + 360);
    EXPECT_GT(flight->HorizontalRotation, 360.0f) << "the heading is not wrapped or held";
}

TEST_F(FlightScriptTest, PausedItHoldsItsPlaceWhileTheSteeringRunsOn) {
    takeOff();
    tilt(0.2f, 0);
    // Lets the filter settle on the tilt, so the heading gains exactly one degree in each of the
    // 30 paused frames.
    step(60);
    Constants::isGamePaused = true;
    const glm::vec3 at = plane->transform().position();
    const float heading = flight->HorizontalRotation;
    step(30);
    EXPECT_EQ(plane->transform().position(), at);
    EXPECT_FLOAT_EQ(flight->HorizontalRotation, heading + 30.0f);
    Constants::isGamePaused = false;
    step();
    // One frame's advance at throttle 0.5, so the paused frames are not made up for. The distance
    // is used because the heading has changed.
    EXPECT_NEAR(glm::distance(plane->transform().position(), at), 0.5f, 1e-4f);
}

} // namespace
