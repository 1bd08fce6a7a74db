#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "core/Constants.h"
#include "core/GameController.h"
#include "enemies/BoatEnemyAIscript.h"
#include "enemies/NavmeshAgentScript.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/text/TextMesh.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "screens/ChangeMissionScript.h"
#include "screens/MissionSummary.h"
#include "support/ShippedSceneFixture.h"

namespace tw::test {
namespace {

// The mission scene as shipped (content/scenes/GamePlayPoliceBoat.json): it loads without a complaint,
// keeps every view within the frame budget, and holds what the missions and the automation rely on.
class MissionSceneTest : public ShippedSceneFixture {
protected:
    void load(int mission) {
        Constants::LevelCount = mission;
        engine().prefs().setInt(Constants::PLAYER_PREF_CURRENT_LEVEL_WEAPON,
                                ChangeMissionScript::kWeapon[size_t(mission - 1)]);
        loadShipped("GamePlayPoliceBoat");
    }
};

TEST_F(MissionSceneTest, LoadsCleanlyAndEveryViewKeepsToTheFrameBudget) {
    for (int mission : {1, 2}) {
        LogCapture log;
        load(mission);
        expectWithinBudget(mission == 1 ? "sniper_boat_view" : "gun_boat_view");
        tap("StartMissionButton");
        tap("AimButton");
        ASSERT_TRUE(mission == 1 ? Constants::isSniperGun : Constants::isMachineGun);
        step(30);
        expectWithinBudget(mission == 1 ? "sniper_aim" : "gun_aim");
        if (mission == 1) {
            tap("SniperZoomButton");
            stepSeconds(1.5);
            ASSERT_TRUE(Constants::isGameZoom);
            expectWithinBudget("sniper_zoom");
        }
        for (const std::string& line : log.lines()) {
            EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
            EXPECT_EQ(line.find("[warning]"), std::string::npos) << line;
        }
    }
}

TEST_F(MissionSceneTest, GunmenAreEnoughForEveryMissionAndWaitOutOfRange) {
    load(1);
    GameObject* boat = scene().find("PoliceCar");
    ASSERT_NE(boat, nullptr);
    int island = 0, onBoats = 0;
    for (GameObject* g : scene().findWithTag("IslandEnemy")) {
        auto* soldier = g->getComponent<NavmeshAgentScript>();
        ASSERT_NE(soldier, nullptr) << g->name();
        EXPECT_EQ(soldier->Target.get(), boat) << g->name();
        // Out of the gunmen's 300 m reach until the alarm, and standing on an island.
        EXPECT_GT(glm::distance(g->transform().position(), boat->transform().position()), 300.0f) << g->name();
        EXPECT_GT(g->transform().position().y, 1.0f) << g->name();
        ++island;
    }
    for (GameObject* g : scene().findWithTag("BoatEnemy")) {
        auto* soldier = g->getComponent<BoatEnemyAIscript>();
        ASSERT_NE(soldier, nullptr) << g->name();
        EXPECT_EQ(soldier->Target.get(), boat) << g->name();
        ++onBoats;
    }
    EXPECT_GE(island, 16);
    EXPECT_GE(onBoats, 2);
    // Mission 9 asks for the most soldiers.
    EXPECT_GE(island + onBoats, 15);
    // A minute of patrolling keeps them on their islands and out of range.
    tap("StartMissionButton");
    stepSeconds(60.0);
    for (GameObject* g : scene().findWithTag("IslandEnemy")) {
        EXPECT_GT(g->transform().position().y, 1.0f) << g->name() << " left the island";
        EXPECT_FALSE(g->getComponent<NavmeshAgentScript>()->isFiringStart) << g->name();
    }
}

TEST_F(MissionSceneTest, EveryMissionHasItsObjectiveAndTappedControlsAreNamedAfterTheirTags) {
    load(1);
    auto* controller = scene().find("GameController")->getComponent<GameController>();
    ASSERT_EQ(controller->ObjectiveText.size(), 10u);
    ASSERT_EQ(controller->Objectives.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        GameObject* words = controller->ObjectiveText[i].get();
        ASSERT_NE(words, nullptr) << "mission " << i + 1;
        std::string all;
        for (TextMesh* t : words->getComponentsInChildren<TextMesh>(true))
            all += t->text + "\n";
        EXPECT_NE(all.find("MISSION " + std::to_string(i + 1)), std::string::npos) << all;
        ASSERT_NE(controller->Objectives[i].get(), nullptr);
    }
    // Each mission ends on a line of its own.
    GameObject* complete = controller->LevelAccomplishedLayer.get();
    ASSERT_NE(complete, nullptr);
    auto* summary = complete->getComponent<MissionSummary>();
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(std::set<std::string>(summary->CompletionLines.begin(), summary->CompletionLines.end()).size(), 10u);
    const std::set<std::string> tapped{"StartMissionButton", "PauseButton",  "HelpButton",  "FireButton",
                                       "SniperZoomButton",   "ResumeButton", "RetryButton", "HomeButton",
                                       "ContinueGame",       "ReviewButton", "FeedBack",    "CloseButton",
                                       "ReverseButton"};
    std::set<std::string> found;
    for (const auto& o : scene().objects()) {
        if (!o->getComponent<Collider>() || o->layer() != scene().engine().layers().index("HUD"))
            continue;
        if (o->tag() == "Untagged")
            continue;
        EXPECT_EQ(o->name(), o->tag()) << "a HUD control found by its tag is named after it";
        found.insert(o->tag());
    }
    EXPECT_EQ(found, tapped);
}

} // namespace
} // namespace tw::test
