#include <gtest/gtest.h>

#include <string>

#include "core/Constants.h"
#include "core/GameController.h"
#include "enemies/HitCounter.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "support/ShippedSceneFixture.h"

namespace tw::test {
namespace {

// The two missile operations as shipped (content/scenes/HarbourStrike.json, StrikePost.json): each loads
// without a complaint, keeps its back and front views within the frame budget, and holds exactly the
// targets its level controller counts, each of a kind its weapons destroy.
class MissileOperationScenesTest : public ShippedSceneFixture {
protected:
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
