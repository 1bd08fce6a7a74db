// Why a mission was lost, as the level controller records it for the game-over layer.
#include <gtest/gtest.h>

#include "MissionFixture.h"
#include "core/Constants.h"

namespace coretest {
namespace {

class LossReasonTest : public MissionFixture {};

TEST_F(LossReasonTest, TheLossRecordsWhatEndedTheMission) {
    struct Case {
        int mission;
        const char* how;
        const char* reason;
    };
    for (const Case& c : {Case{1, "health", "Hull destroyed."}, Case{1, "clock", "Time ran out."},
                          Case{3, "head shots", "Too few head shots."}, Case{1, "both", "Hull destroyed."}}) {
        SCOPED_TRACE(c.how);
        loadMission(c.mission);
        startMission();
        EXPECT_EQ(controller().LossReason, "");
        const std::string how = c.how;
        if (how == "health" || how == "both")
            Constants::playerHealth = 0;
        if (how == "clock" || how == "both")
            Constants::TimeForWave = 0.5f;
        if (how == "head shots")
            kill(controller().TargetNoOfEnemySoldiersDestroy); // every soldier down, none by head shot
        step(1);
        ASSERT_TRUE(Constants::isGameOver);
        EXPECT_EQ(controller().LossReason, c.reason);
    }
}

} // namespace
} // namespace coretest
