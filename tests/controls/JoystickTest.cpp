#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "controls/DownButtonControl.h"
#include "controls/JoyStick.h"
#include "controls/JoyStickcontrolll.h"
#include "controls/Scroller.h"
#include "controls/UPButtonControl.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "support/HudFixture.h"

namespace tw::test {
namespace {

// The submarine's controls as the operation lays them out, seen by the HUD camera (x right, y up, 10 units
// tall): the stick's pad at the lower left, the character stick under its base at the lower right, the
// depth buttons on the right, a scroller at the top.
constexpr const char* kControls = R"({"objects": [
  {"name": "Knob", "tag": "JoyTouch", "layer": "HUD", "transform": {"position": [-6, -3, 5]},
   "components": [{"type": "SphereCollider", "radius": 0.8},
                  {"type": "JoyStickcontrolll", "cameraObject": "HUDCamera", "radius": 1.5}]},
  {"name": "StickBase", "layer": "HUD", "transform": {"position": [3, -3, 5]},
   "children": [{"name": "Stick", "layer": "HUD",
     "components": [{"type": "SphereCollider", "radius": 0.6},
                    {"type": "JoyStick", "cameraObject": "HUDCamera", "radius": 1}]}]},
  {"name": "Up", "tag": "MoveUp", "layer": "HUD", "transform": {"position": [7, 2, 5]},
   "components": [{"type": "BoxCollider", "size": [1, 1, 0.2]},
                  {"type": "UPButtonControl", "cameraObject": "HUDCamera", "Submarine": "Sub"}]},
  {"name": "Down", "tag": "MoveDown", "layer": "HUD", "transform": {"position": [7, 0, 5]},
   "components": [{"type": "BoxCollider", "size": [1, 1, 0.2]},
                  {"type": "DownButtonControl", "cameraObject": "HUDCamera", "Submarine": "Sub"}]},
  {"name": "Slider", "layer": "HUD", "transform": {"position": [27, 0, 30]},
   "components": [{"type": "BoxCollider", "size": [1, 1, 0.2]}, {"type": "Scroller", "cam": "HUDCamera"}]},
  {"name": "Sub", "transform": {"position": [0, 50, 0]}}
]})";

class JoystickTest : public HudFixture {
protected:
    JoystickTest() {
        build(kControls);
        step();
    }
    JoyStickcontrolll& knob() { return *object("Knob").getComponent<JoyStickcontrolll>(); }
    JoyStick& stick() { return *object("Stick").getComponent<JoyStick>(); }
    float subHeight() { return object("Sub").transform().position().y; }
    void setSubHeight(float y) { object("Sub").transform().setPosition({0, y, 0}); }
    glm::vec2 at(glm::vec3 hud) { return screenOf(hud); }
};

void expectVec(glm::vec3 actual, glm::vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

TEST_F(JoystickTest, DraggingDeflectsWithinTheCircleAndReleaseReturnsToRest) {
    // Drags of the pad from its centre by an offset in HUD units; radius 1.5.
    struct Case {
        const char* what;
        glm::vec3 offset;
        glm::vec3 expected;
    } cases[] = {
        {"half right", {0.75f, 0, 0}, {0.5f, 0, 0}},
        {"full forward", {0, 1.5f, 0}, {0, 1, 0}},
        {"back and left", {-0.6f, -0.9f, 0}, {-0.4f, -0.6f, 0}},
        {"far outside: on the edge towards the finger", {30, 40, 0}, {0.6f, 0.8f, 0}},
    };
    const glm::vec3 rest = object("Knob").transform().position();
    for (const Case& c : cases) {
        mouseDown(at(rest));
        mouseMove(at(rest + c.offset));
        expectVec(knob().GetPosition(), c.expected, c.what);
        mouseUp(at(rest + c.offset));
        expectVec(knob().GetPosition(), {0, 0, 0}, c.what);
        expectVec(object("Knob").transform().position(), rest, c.what);
    }
    // The character stick gives 1.5 at full deflection.
    const glm::vec3 base = object("Stick").transform().position();
    mouseDown(at(base));
    mouseMove(at(base + glm::vec3(0, 9, 0)));
    EXPECT_NEAR(glm::length(stick().GetPosition()), 1.5f, 1e-3f);
    mouseUp(at(base));

    // The HUD re-placed for another screen shape carries the stick's rest along: there it still reads
    // zero at rest and full at a full drag.
    Transform& pad = object("StickBase").transform();
    pad.setPosition(pad.position() + glm::vec3(-1.2f, 0.5f, 0));
    step();
    expectVec(stick().GetPosition(), {0, 0, 0}, "re-placed, at rest");
    const glm::vec3 moved = object("Stick").transform().position();
    mouseDown(at(moved));
    mouseMove(at(moved + glm::vec3(1, 0, 0)));
    expectVec(stick().GetPosition(), {1.5f, 0, 0}, "re-placed, dragged right");
    mouseUp(at(moved));
    expectVec(object("Stick").transform().position(), moved, "re-placed, released");
}

TEST_F(JoystickTest, APressElsewhereNeverTakesTheStick) {
    // A press on the up button (or on empty screen) leaves both sticks at rest, on mouse and touch paths.
    for (bool touch : {false, true}) {
        engine().input().setTouchPlatform(touch);
        for (glm::vec2 p : {screenOf("Up"), at({0, 0, 5})}) {
            if (touch) {
                fingerDown(3, p);
                fingerMove(3, p + glm::vec2(40, 40));
            } else {
                mouseDown(p);
                mouseMove(p + glm::vec2(40, 40));
            }
            expectVec(knob().GetPosition(), {0, 0, 0}, touch ? "touch" : "mouse");
            expectVec(stick().GetPosition(), {0, 0, 0}, touch ? "touch" : "mouse");
            if (touch)
                fingerUp(3, p);
            else
                mouseUp(p);
        }
    }
}

TEST_F(JoystickTest, OneFingerOwnsTheStickAtATime) {
    engine().input().setTouchPlatform(true);
    const glm::vec3 rest = object("Knob").transform().position();
    fingerDown(1, at(rest));
    fingerMove(1, at(rest + glm::vec3(1.5f, 0, 0)));
    expectVec(knob().GetPosition(), {1, 0, 0}, "first finger");

    // A second finger on the pad takes over; the first finger's moves are ignored from then on.
    fingerDown(2, at(rest + glm::vec3(1.5f, 0, 0)));
    fingerMove(1, at(rest + glm::vec3(-1.5f, 0, 0)));
    expectVec(knob().GetPosition(), {1, 0, 0}, "first finger ignored");
    fingerMove(2, at(rest + glm::vec3(0, 1.5f, 0)));
    expectVec(knob().GetPosition(), {0, 1, 0}, "second finger");

    // The first finger's end does not release; a cancelled touch leaves the knob where it was.
    fingerUp(1, at(rest));
    expectVec(knob().GetPosition(), {0, 1, 0}, "first finger ended");
    engine().input().fingerEvent(2, TouchPhase::Cancelled, at(rest));
    step();
    expectVec(knob().GetPosition(), {0, 1, 0}, "cancelled");

    fingerDown(4, at(object("Knob").transform().position()));
    fingerUp(4, at(rest));
    expectVec(knob().GetPosition(), {0, 0, 0}, "ended by its owner");
}

TEST_F(JoystickTest, AxisLocksOfTheCharacterStick) {
    struct Case {
        bool isVertical, isHorizontal;
        glm::vec3 expected; // after a drag up and right by 0.6 each (radius 1, output x 1.5)
    } cases[] = {
        {false, false, {0.9f, 0.9f, 0}},
        {true, false, {0, 0.9f, 0}},
        {false, true, {0.9f, 0, 0}},
        {true, true, {0.9f, 0.9f, 0}},
    };
    const glm::vec3 base = object("StickBase").transform().position();
    for (const Case& c : cases) {
        stick().isVertical = c.isVertical;
        stick().isHorizontal = c.isHorizontal;
        mouseDown(at(base));
        mouseMove(at(base + glm::vec3(0.6f, 0.6f, 0)));
        expectVec(stick().GetPosition(), c.expected, c.isVertical ? (c.isHorizontal ? "both" : "vertical")
                                                                  : (c.isHorizontal ? "horizontal" : "none"));
        mouseUp(at(base));
    }
}

TEST_F(JoystickTest, KeysPushTheStickAsFarAsADrag) {
    struct Case {
        const char* keys[2];
        glm::vec3 expected;
    } cases[] = {
        {{"w", nullptr}, {0, 1, 0}},
        {{"s", nullptr}, {0, -1, 0}},
        {{"d", nullptr}, {1, 0, 0}},
        {{"w", "a"}, {-0.7071f, 0.7071f, 0}},
    };
    for (const Case& c : cases) {
        for (const char* k : c.keys)
            if (k)
                engine().input().keyEvent(k, true);
        step(2);
        expectVec(knob().GetPosition(), c.expected, c.keys[0]);
        for (const char* k : c.keys)
            if (k)
                engine().input().keyEvent(k, false);
        step(2);
        expectVec(knob().GetPosition(), {0, 0, 0}, "keys let go");
    }
    // A grab wins over the keys while it lasts.
    const glm::vec3 rest = object("Knob").transform().position();
    engine().input().keyEvent("w", true);
    mouseDown(at(rest));
    mouseMove(at(rest + glm::vec3(1.5f, 0, 0)));
    expectVec(knob().GetPosition(), {1, 0, 0}, "grabbed");
    engine().input().keyEvent("w", false);
    mouseUp(at(rest));
}

TEST_F(JoystickTest, DepthButtonsMoveOneTenthPerTouchAndFrameUpToTheirLimits) {
    struct Case {
        const char* button;
        float start;
        int fingers;
        int frames;
        float expected;
        float afterRelease; // the frame a touch ends still counts
    } cases[] = {
        {"Up", 50.0f, 1, 10, 51.0f, 51.1f},
        {"Up", 83.95f, 1, 5, 84.05f, 84.05f}, // one step past 84, then it stops
        {"Down", 50.0f, 1, 10, 49.0f, 48.9f},
        {"Down", 23.05f, 1, 5, 22.95f, 22.95f},
        {"Up", 50.0f, 2, 5, 51.0f, 51.2f}, // two fingers on the button: two steps a frame
        {"Down", 50.0f, 2, 5, 49.0f, 48.8f},
    };
    for (const Case& c : cases) {
        setSubHeight(c.start);
        const glm::vec2 p = screenOf(c.button);
        for (int f = 0; f < c.fingers; ++f)
            engine().input().fingerEvent(10 + f, TouchPhase::Began, p);
        step(c.frames); // the touches count in every phase: began, then stationary
        EXPECT_NEAR(subHeight(), c.expected, 1e-3f) << c.button << " from " << c.start << " with " << c.fingers;
        for (int f = 0; f < c.fingers; ++f)
            engine().input().fingerEvent(10 + f, TouchPhase::Ended, p);
        step();
        EXPECT_NEAR(subHeight(), c.afterRelease, 1e-3f) << c.button << " released";
    }
    // The keys do the same on the desktop, one step a frame.
    setSubHeight(50.0f);
    engine().input().keyEvent("e", true);
    step(3);
    engine().input().keyEvent("e", false);
    step();
    EXPECT_NEAR(subHeight(), 50.3f, 1e-3f);
}

TEST_F(JoystickTest, TheScrollerStaysBetweenItsStops) {
    GameObject& slider = object("Slider");
    for (float dx : {-600.0f, 600.0f, 40.0f}) {
        slider.transform().setPosition({27, 0, 30});
        const glm::vec2 p = screenOf("Slider");
        mouseDown(p);
        mouseMove(p + glm::vec2(dx, 80));
        const float x = slider.transform().position().x;
        EXPECT_GE(x, Scroller::kMinX);
        EXPECT_LE(x, Scroller::kMaxX);
        EXPECT_FLOAT_EQ(slider.transform().position().y, 0.0f);
        if (dx < 0)
            EXPECT_FLOAT_EQ(x, Scroller::kMinX);
        else if (dx > 100)
            EXPECT_FLOAT_EQ(x, Scroller::kMaxX);
        else
            EXPECT_GT(x, 27.0f);
        mouseUp(p);
    }
}

} // namespace
} // namespace tw::test
