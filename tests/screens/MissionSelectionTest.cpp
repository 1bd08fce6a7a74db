/*
 * Drives the mission selection scene by taps and direct handler calls, then checks what browsing
 * leaves in shared state: Constants::LevelCount, Constants::TimeForWave and the stored prefs. Each
 * test begins with openWith, which stores levels_unlocked before opening the scene because the
 * first mission shown depends on it: 1 opens on mission 1, 3 on mission 3 and 11 on mission 10.
 * What the player sees is read back from sprite names and active flags.
 */
#include <gtest/gtest.h>

#include "core/Constants.h"
#include "platform/ads/MobileAds.h"
#include "platform/anim/Animation.h"
#include "platform/render/sprites/SpriteRenderer.h"
#include "screens/ChangeMissionScript.h"
#include "support/MenuFixture.h"

namespace tw::test {
namespace {

class MissionSelectionTest : public MenuFixture {
protected:
    void openWith(int unlocked) {
        engine().prefs().setInt("levels_unlocked", unlocked);
        open("LevelSelectionNew");
        step();
    }
    // The lookup has to reach objects that are switched off, since a hidden lock is still found
    // here and reported as false.
    bool locked() { return scene().findAny("LockImage")->activeSelf(); }
    std::string picture(const std::string& name) {
        return scene().findAny(name)->getComponent<SpriteRenderer>()->sprite.name;
    }
    bool noticeShown() { return scene().findAny("PreviousLevelUnlockScreen")->activeSelf(); }
    ChangeMissionScript& screen() { return *scene().find("MissionSelection")->getComponent<ChangeMissionScript>(); }
};

TEST_F(MissionSelectionTest, FreshInstallOpensOnMissionOneAndALockedMissionShowsTheNotice) {
    openWith(1);
    EXPECT_EQ(Constants::LevelCount, 1);
    EXPECT_FALSE(locked());
    EXPECT_EQ(picture("LevelNumber"), "mission_number_1");
    EXPECT_EQ(picture("LevelImage"), "mission_picture_1");
    EXPECT_EQ(picture("RightButton"), "ui_arrow_right");

    tap("RightButton");
    EXPECT_EQ(Constants::LevelCount, 2);
    EXPECT_TRUE(locked());
    EXPECT_EQ(picture("RightButton"), "ui_arrow_right_pressed");
    EXPECT_EQ(picture("LevelNumber"), "mission_number_2");
    EXPECT_TRUE(scene().find("LevelImageHolder/LevelImage")->getComponent<Animation>()->isPlaying("levelImageAnim"));

    tap("StartMission");
    // Longer than the half second an open mission takes to load, so a load begun by mistake would
    // show in the scene name below.
    stepSeconds(1.0);
    EXPECT_TRUE(noticeShown());
    EXPECT_EQ(engine().scenes().activeSceneName(), "LevelSelectionNew");
    EXPECT_FALSE(scene().findAny("LoadingView")->activeSelf());
    tap("OkButton");
    EXPECT_FALSE(noticeShown());
    // The other path to start it is locked too.
    screen().SelectButtonCLick();
    EXPECT_TRUE(noticeShown());
}

TEST_F(MissionSelectionTest, ArrowsWrapAndTheStoredWeaponFollowsTheBrowsedMission) {
    openWith(1);
    tap("LeftButton");
    EXPECT_EQ(Constants::LevelCount, 10);
    EXPECT_EQ(picture("LevelImage"), "mission_picture_10");
    tap("RightButton");
    EXPECT_EQ(Constants::LevelCount, 1);
    // Both tables are indexed by mission minus one: mission 7 expects weapon 1 and a countdown of
    // 1120. Only mission 1 is unlocked here, so the values must follow browsing even onto locked
    // missions.
    const int weapon[] = {1, 0, 1, 0, 1, 0, 1, 0, 0, 0};
    const float countdown[] = {300, 540, 540, 540, 660, 900, 1120, 900, 900, 900};
    for (int m = 1; m <= 10; ++m) {
        EXPECT_EQ(Constants::LevelCount, m);
        // The fallback of -1 matches no table entry, so a pref that was never written cannot pass
        // for weapon 0.
        EXPECT_EQ(engine().prefs().getInt("current_weapon", -1), weapon[m - 1]) << "mission " << m;
        EXPECT_EQ(Constants::TimeForWave, countdown[m - 1]) << "mission " << m;
        screen().RightButtonClick();
        step();
    }
    EXPECT_EQ(Constants::LevelCount, 1);
}

TEST_F(MissionSelectionTest, AfterTheLastMissionEveryMissionIsOpenAndTheScreenOpensOnTen) {
    openWith(11);
    EXPECT_EQ(Constants::LevelCount, 10);
    EXPECT_EQ(screen().unlocked(), 11);
    // Starts on mission 10 and wraps to 1, so ten clicks visit all ten missions.
    for (int m = 0; m < 10; ++m) {
        EXPECT_FALSE(locked()) << "mission " << Constants::LevelCount;
        screen().RightButtonClick();
        step();
    }
    EXPECT_EQ(engine().prefs().getInt("levels_unlocked"), 11); // left as stored
}

TEST_F(MissionSelectionTest, StartingAnOpenMissionShowsAnInterstitialAndLoadsTheMissionSceneHalfASecondLater) {
    openWith(3);
    EXPECT_EQ(Constants::LevelCount, 3);
    initialise();
    tap("StartMission");
    EXPECT_TRUE(scene().findAny("LoadingView")->activeSelf());
    EXPECT_EQ(picture("StartMission"), "ui_btn_start_pressed");
    EXPECT_EQ(showing(), "interstitial");
    closeAd();
    stepSeconds(0.4);
    EXPECT_EQ(engine().scenes().activeSceneName(), "LevelSelectionNew");
    // 0.4 s and 0.2 s together pass the half-second mark, while the check between them falls
    // before it.
    stepSeconds(0.2);
    EXPECT_EQ(engine().scenes().activeSceneName(), "GamePlayPoliceBoat");
    EXPECT_EQ(Constants::LevelCount, 3);
    EXPECT_EQ(Constants::TimeForWave, 540.0f);
    EXPECT_EQ(engine().prefs().getInt("current_weapon"), 1);
}

TEST_F(MissionSelectionTest, BackGoesToTheMainMenu) {
    openWith(1);
    tap("BackToMainMenu");
    EXPECT_EQ(engine().scenes().activeSceneIndex(), engine().scenes().indexOf("MainMenuScene"));
}

} // namespace
} // namespace tw::test
