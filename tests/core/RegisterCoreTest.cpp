// What scenes and automation scripts reach by name: the Constants global set and the component fields.
#include "core/RegisterCore.h"

#include <gtest/gtest.h>

#include "MissionFixture.h"
#include "core/Constants.h"
#include "platform/app/AutomationAccess.h"
#include "platform/app/AutomationScript.h"
#include "platform/scene/Engine.h"

namespace coretest {
namespace {

using RegisterCoreTest = MissionFixture;

// Lets the script parser build the path: it parses a one-line print command and takes the path
// from that command. Tests therefore address fields exactly as a script would.
tw::AutomationPath pathOf(tw::Engine& engine, const std::string& path) {
    auto script = tw::AutomationScript::parse("print " + path + "\n", "test.tws", &engine.registry());
    return script.commands().at(0).path;
}

TEST_F(RegisterCoreTest, AutomationReadsTheGlobalsAndTheControllersCounters) {
    loadMission(1);
    startMission();
    // The two kills are sent to "Broadcaster", so the 2 read below also shows that they reached
    // the controller's counter.
    kill(2);
    tw::AutomationAccess access(engine());
    EXPECT_EQ(access.read(pathOf(engine(), "GameController.NoofEnemySoldiersDestroyed")), 2);
    EXPECT_EQ(access.read(pathOf(engine(), "Constants.isGameSlow")), false);
    // The untouched value is 10, as the next test checks; 300 is what stands after mission 1 has
    // been loaded and started.
    EXPECT_EQ(access.read(pathOf(engine(), "Constants.TimeForWave")), 300.0f);
    // An integer is written to a float field, and the result is read from the C++ variable itself
    // to show that the write reached it and was converted.
    access.write(pathOf(engine(), "Constants.TimeForWave"), 1);
    EXPECT_EQ(Constants::TimeForWave, 1.0f);
}

// Looks up each name and then compares the size of the set. No mission is loaded, so the values at
// the end are the ones the fixture's constructor restored.
TEST_F(RegisterCoreTest, EveryConstantsFieldIsAGlobal) {
    const tw::GlobalFields* set = engine().registry().findGlobals("Constants");
    // The pointer is used from here on, so a missing set has to end the test.
    ASSERT_NE(set, nullptr);
    for (const char* name : {"PLAYER_PREF_LEVELS_UNLOCKED",
                             "PLAYER_PREF_APP_REVIEW",
                             "PLAYER_PREF_CURRENT_LEVEL_VALUE",
                             "PLAYER_PREF_CURRENT_LEVEL_WEAPON",
                             "GAME_MUSIC",
                             "GAME_PACKAGE_NAME",
                             "LevelCount",
                             "TimeForWave",
                             "playerTotalHealth",
                             "playerHealth",
                             "SoldierHealth",
                             "PlayerBulletFactorSniperGun",
                             "SniperGunReload",
                             "isGameOver",
                             "IsLevelCompleted",
                             "isGamePaused",
                             "isGameSlow",
                             "isGameZoom",
                             "isSniperGun",
                             "isMachineGun",
                             "isMachineGunSelected",
                             "isCameraSwitch",
                             "ishelpon",
                             "startbuttonpressed",
                             "isappreviewed"})
        EXPECT_NE(set->find(name), nullptr) << name;
    // The list above holds 25 names, so an equal size means that the set has no entry beyond them.
    // A new global needs both its name in the list and a higher number here.
    EXPECT_EQ(set->entries().size(), 25u);
    // These samples cover a string, two floats and an integer, so reading is checked for each of
    // those kinds.
    EXPECT_EQ(set->find("PLAYER_PREF_LEVELS_UNLOCKED")->get(), "levels_unlocked");
    EXPECT_EQ(set->find("TimeForWave")->get(), 10.0f);
    EXPECT_EQ(set->find("playerTotalHealth")->get(), 500.0f);
    EXPECT_EQ(set->find("SoldierHealth")->get(), 10);
}

} // namespace
} // namespace coretest
