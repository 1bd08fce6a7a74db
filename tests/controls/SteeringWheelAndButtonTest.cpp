#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>

#include "controls/Button.h"
#include "controls/Rotation.h"
#include "controls/Utils.h"
#include "core/Constants.h"
#include "platform/render/sprites/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "support/HudFixture.h"
#include "vehicles/RegisterVehicles.h"
#include "vehicles/VehicleControl.h"

namespace tw::test {
namespace {

class SteeringWheelTest : public HudFixture {
protected:
    SteeringWheelTest() {
        registerVehicles(engine().registry());
        build(R"({"objects": [
          {"name": "Car", "tag": "car", "components": [{"type": "VehicleControl"}]},
          {"name": "Wheel", "layer": "HUD", "components": [{"type": "Rotation", "hcamera": "HUDCamera",
                                                           "texture_steering": "hud_steering_wheel"}]}]})");
        wheel = object("Wheel").getComponent<Rotation>();
        drive = object("Car").getComponent<VehicleControl>();
        Constants::startbuttonpressed = true;
        step();
    }
    /// A screen point `degrees` round the wheel's centre (counter-clockwise from the right), 60 px out.
    glm::vec2 at(float degrees) const {
        const float r = glm::radians(degrees);
        return wheel->centre() + 60.0f * glm::vec2(std::cos(r), std::sin(r));
    }
    /// Grabs the wheel at `from` and drags round it to `to` in steps of `by` degrees (negative: clockwise).
    void turn(float from, float to, float by) {
        fingerDown(1, at(from));
        for (float a = from + by; by < 0 ? a >= to : a <= to; a += by)
            fingerMove(1, at(a));
    }
    Rotation* wheel = nullptr;
    VehicleControl* drive = nullptr;
};

TEST_F(SteeringWheelTest, DraggingClockwiseTurnsItAndSteersUpToTwoHundredSeventyDegrees) {
    turn(60.0f, -60.0f, -10.0f); // a third of a turn clockwise, through the right of the centre
    // One movement late, the last 10 degrees are not in yet; and the two steps that touch 0 add nothing.
    EXPECT_NEAR(wheel->angle(), 90.0f, 1.5f);
    EXPECT_NEAR(drive->steer, wheel->angle() / drive->steerDivider, 1e-4f) << "steer = angle / divider";
    for (int lap = 0; lap < 3; ++lap)
        for (float a = -70.0f; a >= -420.0f; a -= 10.0f)
            fingerMove(1, at(a));
    step(); // the GUI pass clamps as well
    EXPECT_LE(wheel->angle(), 270.0f);
    EXPECT_GE(wheel->angle(), 260.0f) << "held at the limit";
    EXPECT_LE(drive->steer, 27.0f + 1e-4f);
    fingerUp(1, at(-60.0f));
}

TEST_F(SteeringWheelTest, CrossingTheSeamOnTheLeftAddsNothing) {
    struct Case {
        float from, to, beyond; // the step from -> to is applied by the move to beyond
        float expected;
    } cases[] = {{170.0f, 150.0f, 140.0f, 20.0f},     // above the seam, clockwise
                 {-150.0f, -170.0f, -175.0f, 20.0f},  // below it, clockwise
                 {175.0f, -175.0f, -170.0f, 0.0f}};   // across it
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        fingerDown(1, at(c.from));
        fingerMove(1, at(c.to));
        fingerMove(1, at(c.beyond));
        EXPECT_NEAR(wheel->angle(), c.expected, 1.5f);
        fingerUp(1, at(c.beyond));
        step(30); // back to the centre
    }
}

TEST_F(SteeringWheelTest, ReleasedItSpringsBackToExactlyTheCentre) {
    turn(-20.0f, -120.0f, -10.0f);
    const float held = wheel->angle();
    ASSERT_GT(held, 60.0f);
    fingerUp(1, at(-120.0f));
    const float springStep = Utils::getX(14.0f);
    EXPECT_NEAR(wheel->angle(), std::max(0.0f, held - springStep), 1e-3f) << "getX(14) degrees a frame";
    step(int(held / springStep) + 2);
    EXPECT_EQ(wheel->angle(), 0.0f);
    EXPECT_EQ(drive->steer, 0.0f);
    drive->steer = 0.5f; // the keyboard's, say: a wheel at rest writes nothing
    step(3);
    EXPECT_EQ(drive->steer, 0.5f);
}

TEST_F(SteeringWheelTest, WithAWeaponRaisedOrBeforeTheStartItDoesNotSteer) {
    struct Case {
        bool machineGun, sniper, started;
    } cases[] = {{true, false, true}, {false, true, true}, {false, false, false}};
    for (const Case& c : cases) {
        Constants::isMachineGun = c.machineGun;
        Constants::isSniperGun = c.sniper;
        Constants::startbuttonpressed = c.started;
        turn(60.0f, -60.0f, -10.0f);
        EXPECT_EQ(wheel->angle(), 0.0f);
        fingerUp(1, at(-60.0f));
    }
}

class ButtonTest : public HudFixture {
protected:
    ButtonTest() {
        build(R"({"objects": [{"name": "Go", "layer": "HUD", "transform": {"position": [0, 0, 5]},
          "components": [{"type": "SpriteRenderer", "sprite": "hud_pause_button"},
                         {"type": "Button", "texture1": "hud_pause_button", "texture2": "hud_help_button",
                          "hasTexture": true}]}]})");
        button = object("Go").getComponent<Button>();
        button->TouchDown_Click_Event.addListener([this](const bool&) { ++clicks; });
        step();
        rest = object("Go").transform().localScale();
    }
    const std::string& sprite() { return object("Go").getComponent<SpriteRenderer>()->sprite.name; }
    glm::vec2 inside() { return screenOf("Go"); }
    glm::vec2 outside() { return screenOf("Go") + glm::vec2(400.0f, 0.0f); }
    void settle() { stepSeconds(0.6); }
    Button* button = nullptr;
    int clicks = 0;
    glm::vec3 rest{1.0f};
};

TEST_F(ButtonTest, PressShowsThePressedSpriteAndGrowsAndReleaseOverItClicks) {
    mouseDown(inside());
    settle();
    EXPECT_EQ(sprite(), "hud_help_button");
    EXPECT_NEAR(object("Go").transform().localScale().x, rest.x + 0.05f, 1e-3f);
    mouseUp(inside());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sprite(), "hud_pause_button");
    settle();
    EXPECT_NEAR(object("Go").transform().localScale().x, rest.x, 1e-3f);
}

TEST_F(ButtonTest, WhereTheReleaseHappensDecidesTheClick) {
    // Slide out while held: back to rest size, pressed sprite kept; released outside: no click.
    mouseDown(inside());
    mouseMove(outside());
    settle();
    EXPECT_NEAR(object("Go").transform().localScale().x, rest.x, 1e-3f);
    EXPECT_EQ(sprite(), "hud_help_button");
    mouseUp(outside());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(sprite(), "hud_pause_button");
    // Pressed outside, released over it: a click without press feedback.
    mouseDown(outside());
    mouseMove(inside());
    EXPECT_EQ(sprite(), "hud_pause_button");
    mouseUp(inside());
    EXPECT_EQ(clicks, 1);
    // Inactive: nothing at all.
    button->SetActive(false);
    mouseDown(inside());
    mouseUp(inside());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sprite(), "hud_pause_button");
}

} // namespace
} // namespace tw::test
