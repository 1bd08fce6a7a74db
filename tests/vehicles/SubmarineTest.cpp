#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "controls/JoyStickcontrolll.h"
#include "core/Constants.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/CharacterController.h"
#include "platform/scene/GameObject.h"
#include "support/GameFixture.h"
#include "vehicles/FanRotationScript.h"
#include "vehicles/submarinemovement.h"

namespace tw::test {
namespace {

// The submarine in open water at 50 units, its stick, its tint and bubbles and the propeller "Fan". The
// stick is set by placing its knob, as a drag would leave it.
class SubmarineTest : public GameFixture {
protected:
    SubmarineTest() : GameFixture(Setup{}) {
        knobObject = scene().createObject("Knob");
        knobObject->transform().setPosition({0, 0, -100});
        stick = knobObject->addComponent<JoyStickcontrolll>();
        stick->radius = 2.0f;
        tint = scene().createObject("WaterBlue");
        bubbles = scene().createObject("Bubbles");
        fan = scene().createObject("Fan")->addComponent<FanRotationScript>();
        sub = scene().createObject("PlayerPlane");
        sub->transform().setPosition({0, 50, 0});
        sub->addComponent<CharacterController>()->height = 3.0f;
        drive = sub->addComponent<submarinemovement>();
        drive->moveJoystickObject = knobObject;
        drive->WaterBlue = tint;
        drive->Bubbles = bubbles;
        drive->speed = 12.0f;
        step();
    }
    void setStick(float x, float y) { knobObject->transform().setPosition(glm::vec3(0, 0, -100) + glm::vec3(x, y, 0) * 2.0f); }

    GameObject* knobObject = nullptr;
    JoyStickcontrolll* stick = nullptr;
    GameObject* tint = nullptr;
    GameObject* bubbles = nullptr;
    FanRotationScript* fan = nullptr;
    GameObject* sub = nullptr;
    submarinemovement* drive = nullptr;
};

TEST_F(SubmarineTest, TheLargerAxisSetsTheSpeedAndTheVerticalAxisTheWay) {
    struct Case {
        float jx, jy;
        float speed;       // finalSpeed, units per second (speed 12)
        float ahead;       // units run along the heading in one frame of 1/60 s
        float turn;        // degrees of yaw in that frame
    } cases[] = {
        {0.0f, 1.0f, 12.0f, 0.2f, 0.0f},
        {1.0f, 0.2f, 12.0f, 0.2f, 1.0f},   // hard over, slightly ahead: nearly full speed
        {1.0f, 0.0f, 12.0f, 0.0f, 1.0f},   // vertical axis 0: it only turns
        {-0.5f, -0.25f, 6.0f, -0.1f, -0.5f},
        {0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        sub->transform().setPositionAndRotation({0, 50, 0}, eulerToQuat({0, 90, 0}));
        setStick(c.jx, c.jy);
        step();
        const glm::vec3 moved = sub->transform().position() - glm::vec3(0, 50, 0);
        EXPECT_NEAR(drive->currentSpeed(), c.speed, 1e-3f) << c.jx << "," << c.jy;
        EXPECT_NEAR(moved.x, c.ahead, 2e-3f) << c.jx << "," << c.jy; // heading 90: along +x
        EXPECT_NEAR(moved.y, 0.0f, 1e-4f);
        EXPECT_NEAR(deltaAngle(90.0f, sub->transform().eulerAngles().y), c.turn, 1e-3f) << c.jx << "," << c.jy;
    }
}

TEST_F(SubmarineTest, ItStaysLevelAndThePropellerFollowsTheWay) {
    sub->transform().setRotation(eulerToQuat({12, 40, 0}));
    setStick(0, -1);
    step();
    EXPECT_NEAR(sub->transform().eulerAngles().x, 0.0f, 1e-3f);
    EXPECT_FALSE(fan->forward);
    setStick(0, 0);
    step();
    EXPECT_FALSE(fan->forward) << "a centred stick leaves the propeller as it was";
    setStick(0.5f, 0.5f);
    step();
    EXPECT_TRUE(fan->forward);
}

TEST_F(SubmarineTest, TintAndBubblesShowAtAndBelowTheSurfaceLine) {
    struct Case {
        float height;
        bool zoom;
        bool wasShown;
        bool shown;
    } cases[] = {
        {68.0f, false, false, true}, {68.05f, false, true, false}, {30.0f, false, false, true},
        {80.0f, true, true, true}, // a zoomed view leaves them alone
    };
    for (const Case& c : cases) {
        Constants::isGameZoom = c.zoom;
        tint->setActive(c.wasShown);
        bubbles->setActive(c.wasShown);
        sub->transform().setPosition({0, c.height, 0});
        step();
        EXPECT_EQ(tint->activeSelf(), c.shown) << c.height;
        EXPECT_EQ(bubbles->activeSelf(), c.shown) << c.height;
    }
}

} // namespace
} // namespace tw::test
