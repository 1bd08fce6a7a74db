#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/MouseLooking.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "support/HudFixture.h"

namespace tw::test {
namespace {

class MouseLookingTest : public HudFixture {
protected:
    void SetUp() override {
        Random::global().setSeed(11);
        build(R"({"objects": [{"name": "PlayerSniper", "transform": {"rotation": [0, 30, 0]},
                  "components": [{"type": "Rigidbody", "isKinematic": true},
                                 {"type": "MouseLooking", "sensitivityX": 7}]}]})");
        step();
        look = object("PlayerSniper").getComponent<MouseLooking>();
    }
    glm::quat rotation() { return object("PlayerSniper").transform().localRotation(); }
    // Moves finger 1 by (dx, dy) pixels per frame for `frames` frames, starting at x.
    void drag(float x, float dx, float dy, int frames) {
        glm::vec2 p(x, 300);
        fingerDown(1, p);
        for (int i = 0; i < frames; ++i) {
            p += glm::vec2(dx, dy);
            fingerMove(1, p);
        }
        fingerUp(1, p);
    }
    MouseLooking* look = nullptr;
};

TEST_F(MouseLookingTest, CreationFreezesTheBodyAndSetsTheDefaultSensitivity) {
    EXPECT_TRUE(object("PlayerSniper").getComponent<Rigidbody>()->freezeRotation);
    EXPECT_EQ(look->sensitivityX, 40.0f);
    look->sensitivityX = 20.0f;
    step();
    EXPECT_EQ(look->sensitivityY, 20.0f) << "copied from sensitivityX every frame";
}

TEST_F(MouseLookingTest, FingerMovementTurnsByPixelsTimesSensitivityTimesFrameTime) {
    look->sensitivityX = 20.0f;
    drag(200, 3.0f, 0.0f, 10); // 30 px at 20 x 1/60: 10 degrees of yaw, toward +x
    EXPECT_NEAR(look->yaw(), 10.0f, 1e-3f);
    EXPECT_NEAR(look->pitch(), 0.0f, 1e-5f);
    glm::vec3 euler = quatToEuler(rotation());
    EXPECT_NEAR(euler.y, 40.0f, 1e-3f) << "on top of the rotation the object had at creation";

    drag(200, 0.0f, 6.0f, 10); // upward: pitch up, the forward rises
    EXPECT_NEAR(look->pitch(), 20.0f, 1e-3f);
    EXPECT_GT((rotation() * glm::vec3(0, 0, 1)).y, 0.3f);

    drag(200, 0.0f, 30.0f, 40); // far past the limit
    EXPECT_EQ(look->pitch(), 60.0f);
}

TEST_F(MouseLookingTest, TheRightQuarterOfTheScreenNeverTurnsTheView) {
    const glm::quat before = rotation();
    drag(1050, -5.0f, 5.0f, 10); // moving left, but never left of 0.75 x 1280 = 960
    EXPECT_EQ(look->yaw(), 0.0f);
    drag(1100, 5.0f, 5.0f, 10);
    EXPECT_EQ(look->yaw(), 0.0f);
    EXPECT_EQ(look->pitch(), 0.0f);
    EXPECT_EQ(rotation(), before);
}

TEST_F(MouseLookingTest, SwayDriftsWithoutAFingerButNotUnderAFingerOnTheFireControl) {
    step(30);
    EXPECT_EQ(look->yaw(), 0.0f) << "no sway while Noise is off";
    look->Noise = true;
    step(60);
    const float driftedYaw = look->yaw(), driftedPitch = look->pitch();
    EXPECT_NE(driftedYaw, 0.0f);
    EXPECT_NE(driftedPitch, 0.0f);
    // A finger resting on the right quarter: that frame nothing moves at all.
    fingerDown(1, {1200, 100});
    step(10);
    EXPECT_EQ(look->yaw(), driftedYaw);
    EXPECT_EQ(look->pitch(), driftedPitch);
    // A finger resting on the left area: the sway goes on.
    fingerUp(1, {1200, 100});
    fingerDown(2, {100, 100});
    step(30);
    EXPECT_NE(look->yaw(), driftedYaw);
}

TEST_F(MouseLookingTest, YawReaching360StartsAgainAtZero) {
    look->sensitivityX = 60.0f; // 1 degree per pixel at 60 frames a second
    drag(10, 50.0f, 0.0f, 7);   // 350 degrees
    EXPECT_NEAR(look->yaw(), 350.0f, 1e-2f);
    drag(10, 20.0f, 0.0f, 1); // 370: reset
    EXPECT_EQ(look->yaw(), 0.0f);
    look->minimumX = -30.0f;
    look->maximumX = 30.0f;
    drag(10, 50.0f, 0.0f, 2);
    EXPECT_EQ(look->yaw(), 30.0f);
}

// The player's look settings: the default keeps the per-frame rule (a slow frame turns more per pixel);
// steady aim turns by the 60 fps figure at any frame rate; the sensitivity factor scales and invert Y flips
// the pitch; the left-handed HUD moves the dead strip to the left quarter.
TEST_F(MouseLookingTest, TheLookSettingsChangeTheTurnPerPixel) {
    struct Case {
        const char* what;
        double frameSeconds;
        bool steady;
        float factor;
        bool invert;
        bool leftHanded;
        float x; // where the finger drags
        float yaw, pitch;
    };
    // 10 frames of (3, 3) px at sensitivity 20.
    const std::vector<Case> cases{
        {"default at 60 fps", 1.0 / 60, false, 1.0f, false, false, 200, 10.0f, 10.0f},
        {"default at 20 fps", 1.0 / 20, false, 1.0f, false, false, 200, 30.0f, 30.0f},
        {"steady at 20 fps", 1.0 / 20, true, 1.0f, false, false, 200, 10.0f, 10.0f},
        {"twice as sensitive", 1.0 / 60, false, 2.0f, false, false, 200, 20.0f, 20.0f},
        {"inverted", 1.0 / 60, false, 1.0f, true, false, 200, 10.0f, -10.0f},
        {"left-handed, left quarter", 1.0 / 60, false, 1.0f, false, true, 200, 0.0f, 0.0f},
        {"left-handed, right quarter", 1.0 / 60, false, 1.0f, false, true, 1100, 10.0f, 10.0f},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "Look" + std::to_string(n++);
        build(R"({"objects": [{"name": ")" + name + R"(", "components": [{"type": "MouseLooking"}]}]})");
        step();
        MouseLooking* look = object(name).getComponent<MouseLooking>();
        Prefs& p = engine().prefs();
        p.setInt("steady_aim", c.steady ? 1 : 0);
        p.setFloat("look_sensitivity", c.factor);
        p.setInt("invert_y", c.invert ? 1 : 0);
        p.setInt("left_handed_hud", c.leftHanded ? 1 : 0);
        look->sensitivityX = 20.0f;
        glm::vec2 at(c.x, 300);
        engine().input().fingerEvent(1, TouchPhase::Began, at);
        step(1, c.frameSeconds);
        for (int i = 0; i < 10; ++i) {
            at += glm::vec2(3.0f, 3.0f);
            engine().input().fingerEvent(1, TouchPhase::Moved, at);
            step(1, c.frameSeconds);
        }
        engine().input().fingerEvent(1, TouchPhase::Ended, at);
        step(1, c.frameSeconds);
        EXPECT_NEAR(look->yaw(), c.yaw, 1e-3f);
        EXPECT_NEAR(look->pitch(), c.pitch, 1e-3f);
    }
}

} // namespace
} // namespace tw::test
