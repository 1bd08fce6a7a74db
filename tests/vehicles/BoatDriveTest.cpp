/*
 * Drives a complete boat through its real controls and checks how it moves: throttle, steering,
 * reverse, the island brake, the boost reserve and the rocking on the waves. Most tests call
 * launch(), which builds the sea, slider, reverse control and vessel from JSON and lets the boat
 * settle, then set the throttle and step the simulation. Tests that launch more than once destroy
 * the previous objects first, since everything is looked up by name. The distances and speeds are
 * checked as ranges, because they come out of the physics.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>

#include "core/Constants.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/gui/UISlider.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "support/HudFixture.h"
#include "vehicles/Boat.h"
#include "vehicles/RayCastBoat.h"
#include "vehicles/RegisterVehicles.h"
#include "vehicles/VehicleControl.h"

namespace tw::test {
namespace {

// A patrol boat as the mission scene tunes it, on a flat sea behind the HUD camera (so the camera's
// touch rays meet only the HUD), facing +z, with its throttle slider and reverse control.
constexpr float kStartZ = -600.0f;

// The island box is 20 deep, so its centre lies 10 beyond its near face. With islandAhead 49 the
// centre is at -600 + 49 + 10 = -541 and the face at -551, which is 49 ahead of the vessel's
// origin. Zero or less leaves the island out.
std::string vessel(float islandAhead) {
    std::string island = islandAhead > 0.0f
                             ? R"(,{"name": "Island", "tag": "island", "transform": {"position": [0, 1, )" +
                                   std::to_string(kStartZ + islandAhead + 10.0f) +
                                   R"(]}, "components": [{"type": "BoxCollider", "size": [200, 4, 20]}]})"
                             : std::string();
    return R"({"objects": [
      {"name": "Sea", "tag": "water", "components": [{"type": "PlaneCollider", "size": [4000, 4000]}]},
      {"name": "Slider", "layer": "HUD", "components": [{"type": "UISlider", "position": [40, 110], "size": [34, 180],
        "direction": "BottomToTop", "onValueChanged": [{"target": "Vessel", "message": "AccelChaneg"}]}]},
      {"name": "ReverseButton", "tag": "ReverseButton", "layer": "HUD", "transform": {"position": [-4, 2, 5]},
       "components": [{"type": "BoxCollider", "size": [1, 1, 0.2]}]},
      {"name": "Vessel", "tag": "car", "transform": {"position": [0, 0, )" +
           std::to_string(kStartZ) + R"(]},
       "components": [
         {"type": "Rigidbody", "mass": 400, "drag": 0.4, "angularDrag": 2.0, "constraints": 80},
         {"type": "VehicleControl", "RaycastBoat": "Vessel", "slider": "Slider",
          "carWheels": {"wheels": {"frontRight": "Vessel/WheelFR", "frontLeft": "Vessel/WheelFL",
                                   "backRight": "Vessel/WheelBR", "backLeft": "Vessel/WheelBL"},
                        "setting": {"Weight": 20, "Distance": 0.4}},
          "carSetting": {"springs": 20000, "dampers": 3000, "carPower": 150, "shiftPower": 200, "brakePower": 1500,
                         "stiffness": 1.5}},
         {"type": "RayCastBoat", "CarControl": "Vessel"}],
       "children": [
         {"name": "Hull", "layer": "Ignore Raycast", "transform": {"position": [0, 1, -0.2]},
          "components": [{"type": "BoxCollider", "size": [3.6, 1.0, 11.4]}]},
         {"name": "WheelFR", "transform": {"position": [1.4, 0.6, 3.5]}},
         {"name": "WheelFL", "transform": {"position": [-1.4, 0.6, 3.5]}},
         {"name": "WheelBR", "transform": {"position": [1.4, 0.6, -3.5]}},
         {"name": "WheelBL", "transform": {"position": [-1.4, 0.6, -3.5]}}]})" +
           island + "]}";
}

class BoatDriveTest : public HudFixture {
protected:
    BoatDriveTest() { registerVehicles(engine().registry()); }
    // Leaves drive and slider pointing into the newest vessel and slider. Once a test destroys
    // those objects the pointers must not be used until the next launch.
    void launch(float islandAhead = 0.0f) {
        build(vessel(islandAhead));
        drive = object("Vessel").getComponent<VehicleControl>();
        // The camera belongs to the base fixture and not to the vessel's JSON, so it is wired by
        // hand after the build.
        drive->hudcamera.reset(object("HUDCamera").getComponent<Camera>());
        slider = object("Slider").getComponent<UISlider>();
        step(30); // settle on the springs
    }
    glm::vec3 where() { return object("Vessel").transform().position(); }
    // Goes through the slider instead of writing accel, so the slider's message to the vessel is
    // tested too. The frame lets the vessel act on the value before the caller looks.
    void throttle(float v) {
        slider->setValue(v);
        step();
    }
    VehicleControl* drive = nullptr;
    UISlider* slider = nullptr;
};

TEST_F(BoatDriveTest, TheThrottleDrivesItAheadAndTheIdleBoatComesToRest) {
    struct Case {
        float throttle;
        float minMetres, maxMetres; // covered in 4 s
    } cases[] = {{0.0f, -0.5f, 0.5f}, {0.4f, 5.0f, 60.0f}, {1.0f, 30.0f, 120.0f}};
    // Starts below the idle case's lower limit of -0.5, so the first "further" comparison holds
    // for a boat that has hardly moved. After that each case has to beat the distance of the one
    // before.
    float last = -1.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.throttle);
        launch();
        ASSERT_EQ(drive->wheelList().size(), 4u);
        const glm::vec3 from = where();
        EXPECT_GT(from.y, -0.2f) << "the springs hold it on the sea";
        throttle(c.throttle);
        EXPECT_FLOAT_EQ(drive->accel, c.throttle) << "the slider's value is the throttle";
        stepSeconds(4.0);
        const glm::vec3 to = where();
        EXPECT_GE(to.z - from.z, c.minMetres);
        EXPECT_LE(to.z - from.z, c.maxMetres);
        EXPECT_LT(std::abs(to.x - from.x), 1.0f) << "straight ahead";
        EXPECT_GT(to.z - from.z, last) << "more throttle, further";
        last = to.z - from.z;
        if (c.throttle > 0.0f) {
            // Throttle off: the wheels' brake torque brings it to rest.
            throttle(0.0f);
            stepSeconds(8.0);
            EXPECT_LT(drive->speed, 0.05f);
        }
        // The next launch builds objects with the same names. Removing these at once keeps
        // object() from finding the old ones.
        scene().destroyImmediate(&object("Vessel"));
        scene().destroyImmediate(&object("Sea"));
        scene().destroyImmediate(&object("Slider"));
        scene().destroyImmediate(&object("ReverseButton"));
    }
}

TEST_F(BoatDriveTest, SteeringTurnsItTowardsTheSideOfTheInput) {
    for (float steer : {1.0f, -1.0f}) {
        SCOPED_TRACE(steer);
        launch();
        throttle(0.6f);
        // The keyboard axis moves steer by 0.07 a step; the steering wheel writes it every frame instead.
        engine().input().keyEvent(steer > 0 ? "d" : "a", true);
        stepSeconds(4.0);
        engine().input().keyEvent(steer > 0 ? "d" : "a", false);
        // Steps of 0.07 do not land on 1 exactly: 14 of them give 0.98. The tolerance is therefore
        // a little more than one step. No frame runs between the key's release and this check, so
        // the steer is still that of the held key.
        EXPECT_NEAR(drive->steer, steer, 0.08f);
        const float yaw = object("Vessel").transform().eulerAngles().y;
        // Euler angles run from 0 to 360, so a left turn of 30 degrees reads as 330 and becomes
        // -30 here. Multiplying by steer then makes a turn to the correct side positive in both
        // cases.
        const float turned = yaw > 180.0f ? yaw - 360.0f : yaw;
        EXPECT_GT(turned * steer, 20.0f) << "a positive steer turns it towards +x";
        for (const char* n : {"Vessel", "Sea", "Slider", "ReverseButton"})
            scene().destroyImmediate(&object(n));
    }
}

TEST_F(BoatDriveTest, AFingerRestingOnTheReverseControlDropsIntoReverseAndBacksOff) {
    launch();
    throttle(1.0f);
    stepSeconds(1.0);
    // Called directly, so the state it sets can be checked before a finger is involved: slider at
    // zero, accel at -1 and the flag raised.
    drive->ReverseButton();
    EXPECT_FLOAT_EQ(slider->value, 0.0f);
    EXPECT_FLOAT_EQ(drive->accel, -1.0f);
    EXPECT_TRUE(object("Vessel").getComponent<RayCastBoat>()->ReverseButtonPressed);
    stepSeconds(3.0); // reverse mode: the slider no longer drives, the boat slows down
    const glm::vec2 onButton = screenOf("ReverseButton");
    fingerDown(1, onButton);
    // Taken after the boat has slowed for three seconds, so the way it still made ahead is not
    // counted. The boat faces +z, so backing off lowers z.
    const float z = where().z;
    stepSeconds(6.0); // the finger rests
    EXPECT_EQ(drive->currentGear, 0) << "slow in first gear with the throttle back: reverse";
    EXPECT_LT(where().z, z - 3.0f) << "it backs off";
    fingerUp(1, onButton);
    EXPECT_FALSE(object("Vessel").getComponent<RayCastBoat>()->ReverseButtonPressed)
        << "a touch of another phase ends reverse mode";
}

TEST_F(BoatDriveTest, TheIslandBrakeCutsTheThrottleWithinFiftyUnitsAndItStopsShort) {
    // The two distances lie one unit either side of the brake's reach of 50.
    struct Case {
        float ahead; // units from the vessel's origin (where the brake looks from) to the island
        bool brakes;
    } cases[] = {{49.0f, true}, {51.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ahead);
        launch(c.ahead);
        throttle(1.0f);
        step();
        // A slider back at its minimum shows that the brake acted. Comparing with c.brakes also
        // checks that it stays untouched at 51.
        EXPECT_EQ(slider->value == slider->minValue, c.brakes);
        for (const char* n : {"Vessel", "Sea", "Slider", "ReverseButton", "Island"})
            scene().destroyImmediate(&object(n));
    }
    // This run starts far outside the reach, so the boat has to gather way and then be stopped by
    // the brake alone.
    launch(150.0f);
    throttle(1.0f);
    stepSeconds(20.0);
    EXPECT_FLOAT_EQ(slider->value, 0.0f) << "it ran into the brake's reach";
    EXPECT_LT(drive->speed, 0.05f);
    // 5.7 is half the hull's length of 11.4. The hull is centred 0.2 behind the origin, which puts
    // the bow at 5.5, so the check is 0.2 stricter than the bow needs.
    EXPECT_LT(where().z + 5.7f, kStartZ + 150.0f) << "at rest, its bow short of the island";
}

TEST_F(BoatDriveTest, TheBoostReserveRefillsWhileNotBoostingUpToAHundred) {
    launch();
    // The refill check below needs the reserve to start at 80 or less. From higher up the cap at
    // 100 would cut the second's gain of 20 short.
    const float start = drive->powerShift;
    stepSeconds(1.0);
    // 5 a second in each of the four wheels' passes of a step.
    EXPECT_NEAR(drive->powerShift - start, 20.0f, 0.5f);
    EXPECT_FLOAT_EQ(drive->curTorque, 150.0f) << "not boosting: the engine's own power";
    // At 20 a second this would add 600, so only the cap can leave it at 100.
    stepSeconds(30.0);
    EXPECT_FLOAT_EQ(drive->powerShift, 100.0f) << "full at 100";
}

TEST_F(BoatDriveTest, WithoutAnAudioSourceItSaysSoOnceAndDrivesSilently) {
    // The capture has to exist before launch(), whose 30 frames would repeat the message if it
    // were logged on every frame.
    LogCapture log;
    launch();
    EXPECT_EQ(log.count("No audio please add one"), 1);
    throttle(1.0f);
    stepSeconds(1.0);
    EXPECT_GT(drive->speed, 0.2f);
}

TEST_F(BoatDriveTest, TheBoatRocksOnTheWavesExceptInTheZoomedView) {
    build(R"({"objects": [{"name": "Deck", "transform": {"position": [0, 3, 0]},
                           "components": [{"type": "Boat", "waveSpeed": 2.0}]}]})");
    Transform& t = object("Deck").transform();
    // The seeds lie outside the heights the deck can reach, so the first sample replaces both.
    float low = 100.0f, high = -100.0f, roll = 0.0f;
    for (int i = 0; i < 240; ++i) {
        step();
        low = std::min(low, t.position().y);
        high = std::max(high, t.position().y);
        const float r = t.localEulerAngles().z;
        // A roll of -3 degrees reads as 357. It is brought back to -3 before the size is taken, so
        // that both sides of the swing count alike.
        roll = std::max(roll, std::abs(r > 180.0f ? r - 360.0f : r));
    }
    EXPECT_NEAR(low, 2.8f, 0.02f);
    EXPECT_NEAR(high, 3.2f, 0.02f);
    EXPECT_NEAR(roll, 3.0f, 0.05f);
    Constants::isGameZoom = true;
    // Taken with the flag already set and no frame in between, so the first zoomed frame must not
    // move the deck either.
    const glm::vec3 held = t.position();
    step(20);
    EXPECT_EQ(t.position(), held) << "the scope does not sway with the sea";
}

} // namespace
} // namespace tw::test
