#include <gtest/gtest.h>

#include <string>

#include "core/Constants.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "support/ShippedSceneFixture.h"
#include "wildlife/RandomFishesMovement.h"

namespace tw::test {
namespace {

// The operation scene as shipped (content/scenes/DeepPatrol.json): it loads without a complaint, keeps
// the frame budget above and below the surface, and its spawner has the fish and points it draws from.
class DeepPatrolSceneTest : public ShippedSceneFixture {
protected:
    void SetUp() override {
        ShippedSceneFixture::SetUp();
        loadShipped("DeepPatrol");
    }
};

TEST_F(DeepPatrolSceneTest, LoadsCleanlyAndKeepsTheFrameBudgetAboveAndBelow) {
    LogCapture log;
    engine().scenes().loadSceneNow("DeepPatrol");
    step(2);
    expectWithinBudget("pen");
    tap("StartMissionButton");
    // Ahead and down under the mine off the pen's mouth: tint and bubbles on, fish about.
    engine().input().keyEvent("w", true);
    engine().input().keyEvent("q", true);
    stepSeconds(6.0);
    engine().input().keyEvent("w", false);
    engine().input().keyEvent("q", false);
    stepSeconds(6.0);
    GameObject& sub = object("PlayerPlane");
    EXPECT_LT(sub.transform().position().y, 50.0f);
    EXPECT_TRUE(object("WaterBlue").activeSelf());
    EXPECT_GT(Constants::playerHealth, 0.0f);
    expectWithinBudget("under_water");
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
        EXPECT_EQ(line.find("[warning]"), std::string::npos) << line;
    }
}

TEST_F(DeepPatrolSceneTest, TheSpawnerHasItsFishAndPointsAndTheControlsTheirTags) {
    auto* spawner = object("PlayerPlane").getComponent<RandomFishesMovement>();
    ASSERT_NE(spawner, nullptr);
    ASSERT_EQ(spawner->Fishes.size(), 24u);
    for (const auto& f : spawner->Fishes)
        EXPECT_NE(f.get(), nullptr);
    EXPECT_EQ(spawner->SpawnPosition.size(), 2u);
    EXPECT_NE(spawner->Mine.get(), nullptr);
    EXPECT_EQ(object("Knob").tag(), "JoyTouch");
    EXPECT_EQ(object("UpButton").tag(), "MoveUp");
    EXPECT_EQ(object("DownButton").tag(), "MoveDown");
    EXPECT_EQ(object("PlayerPlane").tag(), "Submarine");
}

} // namespace
} // namespace tw::test
