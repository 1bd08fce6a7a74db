// Operations through the level controller: the scene's own targets and countdown, the objects and goals
// counters, the stored result in place of mission progress, and the way out and back in.
#include <gtest/gtest.h>

#include "MissionFixture.h"
#include "core/Constants.h"
#include "core/GameController.h"
#include "core/OperationResult.h"
#include "platform/data/Prefs.h"
#include "platform/scene/Engine.h"

namespace coretest {
namespace {

class OperationTest : public MissionFixture {
protected:
    void loadOperation(int staleMission = 0) {
        Constants::LevelCount = staleMission; // whatever mission was played before
        ASSERT_TRUE(engine().scenes().loadSceneNow("TestOperation")) << engine().scenes().lastError();
        step(1);
    }
    /// Every target of the fixture operation met but the last goal.
    void allButTheGoal() {
        // Meets the scene's targets of two soldiers and one helicopter and destroys two objects,
        // which leaves GoalReached as the one message still needed for the win.
        kill(2);
        heliDown();
        send("Broadcaster", "ObjectDestroyed");
        send("Broadcaster", "ObjectDestroyed");
    }
    void winAfter(float secondsUsed) {
        loadOperation();
        startMission();
        allButTheGoal();
        // The countdown starts at 120 s, so the time used is set by what is left: for 80 s used,
        // 40 s remain. It is written last before the goal, so just one frame runs off the clock
        // before the win.
        Constants::TimeForWave = 120.0f - secondsUsed;
        send("GameController", "GoalReached");
        step(1);
        ASSERT_TRUE(Constants::IsLevelCompleted);
        stepSeconds(1.05);
    }
    tw::Prefs& prefs() { return engine().prefs(); }
};

TEST_F(OperationTest, KeepsTheScenesTargetsWhateverMissionWasSelected) {
    for (int stale : {0, 3, 9}) {
        // A clock left over from another mission; the load has to replace it with the operation's
        // own 120 s.
        Constants::TimeForWave = 7.0f;
        loadOperation(stale);
        GameController& gc = controller();
        EXPECT_EQ(gc.TargetNoOfEnemySoldiersDestroy, 2) << stale;
        EXPECT_EQ(gc.TargetNoOfHelisDestroy, 1) << stale;
        EXPECT_EQ(gc.TargetNoOfHeadShots, 0) << stale << ": mission 3's head-shot rule stays with mission 3";
        EXPECT_EQ(Constants::TimeForWave, 120.0f) << stale;
        EXPECT_TRUE(shown("Objectives/Objective1")) << stale << ": entry 0 is the operation's objective";
    }
}

TEST_F(OperationTest, WinsOnlyWhenObjectsAndGoalsAreMetToo) {
    loadOperation();
    startMission();
    allButTheGoal();
    step(1);
    EXPECT_FALSE(Constants::IsLevelCompleted) << "the goal is still to be reached";
    EXPECT_EQ(controller().NoofObjectsDestroyed, 2);

    send("GameController", "GoalReached");
    step(1);
    EXPECT_TRUE(Constants::IsLevelCompleted);
    // Sent after the win is declared, so the counter has to stay at 1 instead of going to 2.
    send("GameController", "GoalReached");
    EXPECT_EQ(controller().NoofGoalsReached, 1) << "a goal after the win counts no more";
}

TEST_F(OperationTest, AWinStoresTheResultAndTheBestTimeNotMissionProgress) {
    // Both levels start at a known 1, so that a change made by the operation's win would show in
    // the checks below.
    prefs().setInt(Constants::PLAYER_PREF_LEVELS_UNLOCKED, 1);
    prefs().setInt(Constants::PLAYER_PREF_CURRENT_LEVEL_VALUE, 1);
    EXPECT_EQ(OperationResult::bestSeconds(prefs(), "TestOperation"), -1);

    winAfter(80.0f);
    EXPECT_TRUE(shown("Layers/LevelAccomplishedLayer"));
    EXPECT_TRUE(OperationResult::won(prefs(), "TestOperation"));
    EXPECT_EQ(prefs().getInt("op_TestOperation_won"), 1);
    EXPECT_EQ(prefs().getInt("op_TestOperation_best"), 80);
    EXPECT_EQ(prefs().getInt(Constants::PLAYER_PREF_LEVELS_UNLOCKED), 1) << "no mission opens";
    EXPECT_EQ(prefs().getInt(Constants::PLAYER_PREF_CURRENT_LEVEL_VALUE), 1);

    winAfter(95.0f);
    EXPECT_EQ(OperationResult::bestSeconds(prefs(), "TestOperation"), 80) << "a slower win keeps the best";
    // Faster than the stored 80, so it replaces it, and the best time is kept in whole seconds:
    // 42.4 is read back as 42.
    winAfter(42.4f);
    EXPECT_EQ(OperationResult::bestSeconds(prefs(), "TestOperation"), 42);
}

TEST_F(OperationTest, ADamagedBestTimeIsReplaced) {
    prefs().setInt("op_TestOperation_won", 1);
    // A negative time reads as -1, the same answer as when no win is stored. Compared as a plain
    // number, -5 would beat any real time and 30 could not replace it.
    prefs().setInt("op_TestOperation_best", -5);
    EXPECT_EQ(OperationResult::bestSeconds(prefs(), "TestOperation"), -1);
    OperationResult::record(prefs(), "TestOperation", 30);
    EXPECT_EQ(OperationResult::bestSeconds(prefs(), "TestOperation"), 30);
}

TEST_F(OperationTest, LeavesForTheOperationsScreenAndRetriesItself) {
    const struct {
        const char* message;
        const char* scene;
    } cases[] = {
        {"ContinueGame", "Operations"},
        {"GoToMainMenu", "Operations"},
        {"GameOverReload", "TestOperation"},
        {"GameReload", "TestOperation"},
    };
    // Each message gets its own lost operation. The first two lead to the Operations screen
    // instead of the mission menus, and the two reloads open the operation's own scene again,
    // where a mission goes to SelectLevel or Level1.
    for (const auto& c : cases) {
        loadOperation();
        startMission();
        Constants::playerHealth = 0;
        step(1);
        stepSeconds(1.05);
        ASSERT_TRUE(shown("Layers/GameOverLayer")) << c.message;
        send("GameController", c.message);
        // The scene changes at the end of the frame, so the active name is read after one more
        // step.
        step(1);
        EXPECT_EQ(engine().scenes().activeSceneName(), c.scene) << c.message;
    }
}

} // namespace
} // namespace coretest
