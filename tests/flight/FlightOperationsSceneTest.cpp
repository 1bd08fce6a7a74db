// The two flying operations as shipped (content/scenes/SkyWatch.json, DroneRun.json): they load without
// a complaint, keep the frame budget, are wired the way their flights rely on, and stay parked behind the
// objective layer until started.
#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "core/Constants.h"
#include "core/GameController.h"
#include "enemies/DroneBlast.h"
#include "enemies/EnmeyFiringScript.h"
#include "platform/core/Log.h"
#include "platform/scene/Camera.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderService.h"
#include "platform/render/gui/UISlider.h"
#include "platform/scene/GameObject.h"
#include "support/ShippedSceneFixture.h"
#include "vehicles/FlightScript.h"
#include "vehicles/RouteRing.h"
#include "vehicles/TestPlaneFollowScript.h"
#include "wildlife/BirdController.h"
#include "wildlife/LightningScript.h"

namespace tw::test {
namespace {

class FlightOperationsSceneTest : public ShippedSceneFixture {
protected:
    GameController& controller() { return *scene().find("GameController")->getComponent<GameController>(); }
};

TEST_F(FlightOperationsSceneTest, BothLoadCleanlyWiredAndWithinTheFrameBudget) {
    for (const std::string name : {"SkyWatch", "DroneRun"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        loadShipped(name);
        expectWithinBudget(name + "_start");
        GameController& gc = controller();
        EXPECT_EQ(gc.OperationName, name);
        int rings = 0;
        for (RouteRing* ring : scene().findObjectsOfType<RouteRing>())
            rings += ring != nullptr;
        EXPECT_EQ(rings, gc.TargetNoOfGoals) << "every goal the controller counts is there to reach";

        GameObject* craft = scene().find("PlayerPlane");
        ASSERT_TRUE(craft);
        FlightScript* flight = craft->getComponent<FlightScript>();
        DroneBlast* blast = craft->getComponent<DroneBlast>();
        ASSERT_TRUE(flight && blast);
        EXPECT_TRUE(flight->PlaneObject && flight->slider);
        EXPECT_TRUE(blast->PlaneObj && blast->PlaneHead && blast->DestroyBlast);
        EXPECT_TRUE(blast->PlaneObj->transform().isChildOf(craft->transform()))
            << "the crash removes the body, not the object its freeze runs on";
        for (TestPlaneFollowScript* chase : scene().findObjectsOfType<TestPlaneFollowScript>()) {
            EXPECT_EQ(chase->Plane.get(), craft) << chase->gameObject().name();
            EXPECT_TRUE(chase->gameObject().getComponent<EnmeyFiringScript>()->missile);
        }
        if (name == "DroneRun") {
            EXPECT_TRUE(craft->getComponent<BirdController>()->slider);
            EXPECT_TRUE(scene().findObjectOfType<LightningScript>()->EffectLight);
        } else {
            EXPECT_FALSE(scene().findObjectsOfType<TestPlaneFollowScript>().empty()) << "fighters patrol the route";
        }

        // Behind the objective layer nothing flies; started, the throttle opens the engine.
        const glm::vec3 parked = craft->transform().position();
        step(30);
        EXPECT_EQ(craft->transform().position(), parked);
        tap("StartMissionButton");
        flight->slider->setValue(0.5f);
        step(30);
        EXPECT_TRUE(flight->started());
        EXPECT_GT(craft->transform().position().z, parked.z + 10.0f);
        expectWithinBudget(name + "_flying");
        for (const std::string& line : log.lines()) {
            EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
            EXPECT_EQ(line.find("[warning]"), std::string::npos) << line;
        }
    }
}

// The storm's flash is a real light: while it is on, the chase camera's view is lit by it (the drone and
// the sea around it inside its reach); between beats it gives none.
TEST_F(FlightOperationsSceneTest, TheStormFlashLightsTheDroneAndTheSeaAroundIt) {
    loadShipped("DroneRun");
    GameObject* flash = scene().findObjectOfType<LightningScript>()->EffectLight.get();
    ASSERT_TRUE(flash);
    auto flashLightsTheChaseView = [&] {
        const glm::vec3 drone = scene().find("PlayerPlane")->transform().position();
        for (const CameraView& v : RenderQueue::buildAll(RenderService::of(engine()))) {
            if (!v.camera || v.camera->gameObject().tag() != "MainCamera")
                continue;
            for (const PointLightData& p : v.points)
                if (glm::distance(p.position, flash->transform().position()) < 1e-3f)
                    return glm::distance(p.position, drone) < 0.5f * p.range &&
                           glm::distance(p.position, v.eye) < 0.5f * p.range && p.color.r + p.color.g + p.color.b > 3.0f;
        }
        return false;
    };
    EXPECT_FALSE(flash->activeSelf());
    EXPECT_FALSE(flashLightsTheChaseView());
    tap("StartMissionButton"); // the storm keeps game time, which stands still behind the objective layer
    int frames = 0;
    while (!flash->activeSelf() && frames++ < 90)
        step();
    ASSERT_TRUE(flash->activeSelf()) << "the first beat comes 1 s after the start";
    EXPECT_TRUE(flashLightsTheChaseView());
    stepSeconds(1.0);
    EXPECT_FALSE(flash->activeSelf());
    EXPECT_FALSE(flashLightsTheChaseView());
}

} // namespace
} // namespace tw::test
