#include <gtest/gtest.h>

#include <string>

#include "core/Constants.h"
#include "core/GameController.h"
#include "enemies/HitCounter.h"
#include "enemies/RegisterEnemies.h"
#include "platform/anim/Animation.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderService.h"
#include "platform/scene/GameObject.h"
#include "support/HudFixture.h"
#include "vehicles/RegisterVehicles.h"
#include "weapons/RegisterWeapons.h"
#include "wildlife/RegisterWildlife.h"

namespace tw::test {
namespace {

// The two missile operations as shipped (content/scenes/HarbourStrike.json, StrikePost.json): each loads
// without a complaint, keeps its back and front views within the frame budget, and holds exactly the
// targets its level controller counts, each of a kind its weapons destroy.
class MissileOperationScenesTest : public HudFixture {
protected:
    MissileOperationScenesTest() : HudFixture(/*loadSounds=*/true) {}
    void SetUp() override {
        TypeRegistry& r = engine().registry();
        registerRenderAnimation(r);
        registerVehicles(r);
        registerWildlife(r);
        registerEnemies(r);
        registerWeapons(r);
        engine().scenes().loadBuildList(contentPath("scenes/build.json"));
    }
    void expectWithinBudget(const std::string& view) {
        long long triangles = 0;
        size_t draws = 0;
        for (const CameraView& v : RenderQueue::buildAll(RenderService::of(engine()))) {
            triangles += v.triangles;
            draws += v.opaque.size() + v.transparent.size();
        }
        EXPECT_LE(triangles, 35000) << view;
        EXPECT_LE(draws, 300u) << view;
        RecordProperty(view + "_triangles", int(triangles));
        RecordProperty(view + "_draws", int(draws));
    }
    /// A target the missiles destroy: a tag of the missile's kill table on it or a part, or a hit counter.
    bool destroyable(GameObject& target) {
        if (target.getComponent<HitCounter>())
            return true;
        for (Collider* c : target.getComponentsInChildren<Collider>())
            for (const char* tag : {"FishingBoat", "NavyShip", "RescueBoat", "WoodenBoat", "Yacht", "Heli"})
                if (c->gameObject().compareTag(tag))
                    return true;
        return false;
    }
};

TEST_F(MissileOperationScenesTest, EachLoadsCleanlyKeepsToTheBudgetAndCountsItsOwnTargets) {
    struct Case {
        const char* scene;
        std::vector<const char*> targets; // the strike post's eighth is the strike on its base
        int counted;
    } cases[] = {
        {"HarbourStrike", {"NavyShip", "FishingBoat", "Yacht", "RescueBoat", "WoodenBoat", "HeliNorth", "HeliSouth"}, 7},
        {"StrikePost", {"NavyShip", "FishingBoat", "TruckA", "TruckB", "ArmoredCar", "OilTank", "ParkedJet"}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        LogCapture log;
        ASSERT_TRUE(engine().scenes().loadSceneNow(c.scene)) << engine().scenes().lastError();
        step(2);
        auto* controller = scene().find("GameController")->getComponent<GameController>();
        EXPECT_EQ(controller->OperationName, c.scene);
        EXPECT_EQ(controller->TargetNoOfObjectsDestroy, c.counted);
        EXPECT_EQ(controller->TargetNoOfEnemySoldiersDestroy + controller->TargetNoOfHelisDestroy, 0)
            << "every kill of these scenes counts as a destroyed object";
        for (const char* name : c.targets) {
            GameObject* target = scene().find(name);
            ASSERT_NE(target, nullptr) << name;
            EXPECT_TRUE(destroyable(*target)) << name;
        }
        expectWithinBudget(std::string(c.scene) + "_back_view");
        tap("StartMissionButton");
        tap("ZoomButton");
        ASSERT_TRUE(Constants::isGameZoom);
        step(10);
        expectWithinBudget(std::string(c.scene) + "_front_view");
        for (const std::string& line : log.lines()) {
            EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
            EXPECT_EQ(line.find("[warning]"), std::string::npos) << line;
        }
        Constants::restoreInitialValues();
    }
}

} // namespace
} // namespace tw::test
