/*
 * Runs spinning props and a flickering lamp frame by frame and checks how far each turns and how
 * the light's intensity varies. The prop helper puts one script on a new object, and the tests
 * compare rotations read before and after a single step. The halt flags in Constants are shared
 * global state, so the test that raises one lowers it again before going on.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "core/Constants.h"
#include "platform/core/MathUtil.h"
#include "platform/render/Light.h"
#include "platform/scene/GameObject.h"
#include "support/GameFixture.h"
#include "vehicles/FanRotationScript.h"
#include "vehicles/PoliceLightRotationScrpt.h"
#include "vehicles/RadarMovement.h"
#include "vehicles/RadarRotationScript.h"
#include "vehicles/RadarRotationScript1.h"

namespace tw::test {
namespace {

class PropsTest : public GameFixture {
protected:
    PropsTest() : GameFixture(Setup{}) {}
    template <class T>
    T* prop(const char* name) {
        return scene().createObject(name)->addComponent<T>();
    }
    // The dot product of two unit quaternions is the cosine of half the angle between them: 0.5
    // gives 60, doubled to 120 degrees. abs is needed because q and -q are the same rotation, and
    // min keeps a rounded 1.0000001 from making acos return NaN. The result has no sign.
    static float degreesTurned(const glm::quat& from, const glm::quat& to) {
        return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(from, to)))));
    }
};

TEST_F(PropsTest, DishesAndFansStopWhenTheGameHaltsWhileTheRestTurnOn) {
    auto* dish = prop<RadarRotationScript>("Dish");
    auto* mast = prop<RadarRotationScript1>("Mast");
    auto* fan = prop<FanRotationScript>("Fan");
    auto* aerial = prop<RadarMovement>("Aerial");
    aerial->clock = true;
    auto* beacon = prop<PoliceLightRotationScrpt>("Beacon");
    struct Expect {
        Behaviour* prop;
        float perFrame; // degrees while the game runs
        bool halts;
    } props[] = {{dish, 3.0f, true}, {mast, 3.0f, true}, {fan, 50.0f, true}, {aerial, 0.4f, false}, {beacon, 1.5f, false}};
    // The null entry is the pass with the game running. Its cast gives the list a single element
    // type, which a bare nullptr would prevent.
    for (bool* flag : {&Constants::isGamePaused, &Constants::IsLevelCompleted, &Constants::isGameOver, (bool*)nullptr}) {
        if (flag)
            *flag = true;
        // An unmeasured frame after the flag changes, so the measurements begin under the new
        // state.
        step();
        for (const Expect& e : props) {
            const glm::quat before = e.prop->transform().rotation();
            step();
            const float turned = degreesTurned(before, e.prop->transform().rotation());
            EXPECT_NEAR(turned, flag && e.halts ? 0.0f : e.perFrame, 1e-2f) << e.prop->gameObject().name();
        }
        if (flag)
            *flag = false;
    }
}

TEST_F(PropsTest, AFanTurnsTheOtherWayAsternAndRadarTurnsAddUp) {
    auto* fan = prop<FanRotationScript>("Fan");
    step();
    float roll = fan->transform().localEulerAngles().z;
    step();
    // deltaAngle keeps the sign and copes with the wrap at 360, where a plain subtraction could
    // give 310 for -50.
    EXPECT_NEAR(deltaAngle(roll, fan->transform().localEulerAngles().z), -50.0f, 1e-2f);
    fan->forward = false;
    roll = fan->transform().localEulerAngles().z;
    step();
    EXPECT_NEAR(deltaAngle(roll, fan->transform().localEulerAngles().z), 50.0f, 1e-2f);

    auto* aerial = prop<RadarMovement>("Aerial");
    // With clock alone the aerial turns 0.4 degrees a frame; with both flags on it turns 19.6 the
    // negative way, so clock does not shut anticlock out.
    aerial->clock = aerial->anticlock = true;
    step();
    const float yaw = aerial->transform().eulerAngles().y;
    step();
    EXPECT_NEAR(deltaAngle(yaw, aerial->transform().eulerAngles().y), -19.6f, 1e-2f);
}

TEST_F(PropsTest, TheBeaconFlickersSmoothlyWithinItsRange) {
    GameObject* lamp = scene().createObject("Lamp");
    Light* light = lamp->addComponent<Light>();
    auto* beacon = prop<PoliceLightRotationScrpt>("Beacon");
    beacon->PointLight = lamp;
    // lo and hi start at the opposite ends of the range so that the samples pull them apart; a
    // negative previous means there is no earlier sample to compare with.
    float lo = 8.0f, hi = 0.0f, previous = -1.0f, biggestJump = 0.0f;
    for (int i = 0; i < 600; ++i) {
        step();
        lo = std::min(lo, light->intensity);
        hi = std::max(hi, light->intensity);
        if (previous >= 0.0f)
            biggestJump = std::max(biggestJump, std::abs(light->intensity - previous));
        previous = light->intensity;
    }
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 8.0f);
    EXPECT_GT(hi - lo, 1.0f) << "it flickers over ten seconds";
    EXPECT_LT(biggestJump, 0.5f) << "smoothly, frame to frame";
    // Equal arguments must give equal noise, so the function may not depend on earlier calls.
    EXPECT_EQ(PoliceLightRotationScrpt::noise(12.5f, 3.25f), PoliceLightRotationScrpt::noise(12.5f, 3.25f));
}

} // namespace
} // namespace tw::test
