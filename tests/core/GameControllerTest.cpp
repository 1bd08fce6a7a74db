// The level controller's rules: the mission table, the counters fed by the event hub, the counter texts,
// and the win and loss tests, through the mission fixture scene and messages by name.
#include "core/GameController.h"

#include <gtest/gtest.h>

#include "MissionFixture.h"
#include "core/Constants.h"
#include "core/EventBroadcaster.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace coretest {
namespace {

using GameControllerTest = MissionFixture;

TEST_F(GameControllerTest, LevelStartWritesTheMissionRow) {
    struct Row {
        int mission, helis, soldiers, headShots;
        float seconds;
    };
    const Row table[] = {
        {1, 0, 7, 0, 300}, {2, 0, 9, 0, 540},   {3, 0, 8, 3, 540},  {4, 1, 5, 0, 540},  {5, 0, 10, 4, 660},
        {6, 2, 7, 0, 900}, {7, 0, 10, 5, 1120}, {8, 0, 10, 0, 900}, {9, 2, 15, 0, 900}, {10, 2, 12, 0, 900},
    };
    for (const Row& r : table) {
        Constants::playerHealth = 3;
        loadMission(r.mission);
        GameController& gc = controller();
        EXPECT_EQ(gc.TargetNoOfHelisDestroy, r.helis) << "mission " << r.mission;
        EXPECT_EQ(gc.TargetNoOfEnemySoldiersDestroy, r.soldiers) << "mission " << r.mission;
        EXPECT_EQ(gc.TargetNoOfHeadShots, r.headShots) << "mission " << r.mission;
        EXPECT_EQ(Constants::TimeForWave, r.seconds) << "mission " << r.mission;
        EXPECT_EQ(Constants::playerHealth, 500.0f);
        EXPECT_EQ(text("HUD/EnemiesKilled"), "0/" + std::to_string(r.soldiers));
        EXPECT_EQ(text("HUD/HeadShots"), "0/" + std::to_string(r.headShots));
        EXPECT_EQ(text("HUD/Helis"), "0/" + std::to_string(r.helis));
    }
}

TEST_F(GameControllerTest, MissionOutsideTheTableKeepsTheScenesTargetsAndTheCountdown) {
    for (int mission : {0, 11}) {
        Constants::TimeForWave = 77.0f;
        loadMission(mission);
        EXPECT_EQ(controller().TargetNoOfHelisDestroy, 1) << mission;
        EXPECT_EQ(controller().TargetNoOfEnemySoldiersDestroy, 2) << mission;
        EXPECT_EQ(Constants::TimeForWave, 77.0f) << mission;
        EXPECT_EQ(Constants::playerHealth, 500.0f);
    }
}

TEST_F(GameControllerTest, TheLastKillWinsInItsFrame) {
    loadMission(1);
    startMission();
    kill(6);
    step(1);
    EXPECT_FALSE(Constants::IsLevelCompleted);
    EXPECT_EQ(text("HUD/EnemiesKilled"), "6/7");

    tw::LogCapture log;
    kill(1);
    step(1);
    EXPECT_TRUE(Constants::IsLevelCompleted);
    EXPECT_FALSE(Constants::isGameOver);
    EXPECT_EQ(text("HUD/EnemiesKilled"), "7/7");
    EXPECT_EQ(log.count("Inside level completion checker"), 1);
    step(10);
    EXPECT_EQ(log.count("Inside level completion checker"), 1) << "won once";
}

TEST_F(GameControllerTest, HeadShotMissions) {
    struct Case {
        int mission, bodyKills, headShotKills;
        bool won, lost;
    };
    const Case cases[] = {
        {3, 6, 2, false, true},  // every soldier down, too few by head shot: lost with time left
        {3, 5, 3, true, false},  // exactly the head shots asked
        {3, 4, 4, true, false},  // more head shots than asked
        {3, 5, 2, false, false}, // soldiers left: play goes on
        {5, 7, 3, false, true},  {7, 5, 5, true, false},
        {1, 7, 0, true, false}, // not a head-shot mission: head shots do not matter
    };
    for (const Case& c : cases) {
        loadMission(c.mission);
        startMission();
        kill(c.headShotKills, /*headShot=*/true);
        kill(c.bodyKills);
        step(1);
        std::string what = "mission " + std::to_string(c.mission) + ", " + std::to_string(c.bodyKills) + " + " +
                           std::to_string(c.headShotKills) + " head shots";
        EXPECT_EQ(controller().NoofEnemySoldiersDestroyed, c.bodyKills + c.headShotKills) << what;
        EXPECT_EQ(controller().NoofEnemySoldiersDestroyedByHeadShot, c.headShotKills) << what;
        EXPECT_EQ(Constants::IsLevelCompleted, c.won) << what;
        EXPECT_EQ(Constants::isGameOver, c.lost) << what;
    }
}

// Two kills landing in one frame move the count from one below its target to one above it. The win test
// takes a count at or above its target as met, so the mission is won, not left unwinnable.
TEST_F(GameControllerTest, OvershootInOneFrameWins) {
    loadMission(1);
    startMission();
    kill(6);
    step(1);
    kill(2);
    step(1);
    EXPECT_EQ(controller().NoofEnemySoldiersDestroyed, 8);
    EXPECT_TRUE(Constants::IsLevelCompleted);
    EXPECT_FALSE(Constants::isGameOver);

    loadMission(9); // 2 helicopters, 15 soldiers
    startMission();
    kill(15);
    heliDown(1);
    step(1);
    EXPECT_FALSE(Constants::IsLevelCompleted);
    heliDown(2);
    step(1);
    EXPECT_TRUE(Constants::IsLevelCompleted) << "3 of 2 helicopters";

    // A head-shot mission whose soldier count passes its target with too few head shots is lost.
    loadMission(3);
    startMission();
    kill(2, /*headShot=*/true);
    kill(5);
    step(1);
    kill(2);
    step(1);
    EXPECT_FALSE(Constants::IsLevelCompleted);
    EXPECT_TRUE(Constants::isGameOver) << "9 of 8 soldiers down, 2 of 3 head shots";
}

TEST_F(GameControllerTest, HelicopterStillFlyingKeepsTheMissionOpen) {
    loadMission(4);
    startMission();
    kill(5);
    step(30);
    EXPECT_FALSE(Constants::IsLevelCompleted);
    EXPECT_FALSE(Constants::isGameOver);
    heliDown();
    step(1);
    EXPECT_TRUE(Constants::IsLevelCompleted);
    EXPECT_EQ(text("HUD/Helis"), "1/1");
}

TEST_F(GameControllerTest, LossAtHalfASecondOrNoHealth) {
    loadMission(1);
    startMission();
    Constants::isGameSlow = true; // hold the countdown where the test puts it
    Constants::TimeForWave = 0.6f;
    step(1);
    EXPECT_FALSE(Constants::isGameOver) << "0.6 s left";
    Constants::TimeForWave = 0.5f;
    step(1);
    EXPECT_TRUE(Constants::isGameOver) << "0.5 s left";

    loadMission(1);
    startMission();
    kill(6);
    Constants::playerHealth = 0;
    kill(1);
    step(1);
    EXPECT_TRUE(Constants::isGameOver);
    EXPECT_FALSE(Constants::IsLevelCompleted) << "no win without health";
}

TEST_F(GameControllerTest, TheTestsRunWhileHalted) {
    loadMission(2);
    EXPECT_EQ(engine().time().timeScale(), 0.0f) << "frozen behind the objective layer";
    kill(9);
    step(1);
    EXPECT_TRUE(Constants::IsLevelCompleted);
}

TEST_F(GameControllerTest, CountersFollowTheHubOnlyWhileEnabled) {
    loadMission(6);
    startMission();
    GameController& gc = controller();
    for (int round = 0; round < 3; ++round) {
        gc.setEnabled(false);
        gc.setEnabled(true);
    }
    EXPECT_EQ(EventBroadcaster::EnemySoldierDestroyedEventMsg.count(), 1);
    EXPECT_EQ(EventBroadcaster::EnemySoldierDestroyedByHeadShotEventMsg.count(), 1);
    EXPECT_EQ(EventBroadcaster::HeliDestrotyedEventMsg.count(), 1);

    kill(1, /*headShot=*/true);
    heliDown();
    EXPECT_EQ(gc.NoofEnemySoldiersDestroyed, 1) << "counted once";
    EXPECT_EQ(gc.NoofEnemySoldiersDestroyedByHeadShot, 1);
    EXPECT_EQ(gc.NoofHelisDestroyed, 1);

    gc.setEnabled(false);
    kill(1);
    heliDown();
    EXPECT_EQ(gc.NoofEnemySoldiersDestroyed, 1) << "a disabled controller does not count";
    EXPECT_EQ(gc.NoofHelisDestroyed, 1);
    EXPECT_EQ(EventBroadcaster::EnemySoldierDestroyedEventMsg.count(), 0);
    gc.setEnabled(true);
}

TEST_F(GameControllerTest, AReloadedMissionCountsOnce) {
    loadMission(1);
    loadMission(1);
    startMission();
    kill(1);
    EXPECT_EQ(controller().NoofEnemySoldiersDestroyed, 1);
    EXPECT_EQ(EventBroadcaster::EnemySoldierDestroyedEventMsg.count(), 1);
}

} // namespace
} // namespace coretest
