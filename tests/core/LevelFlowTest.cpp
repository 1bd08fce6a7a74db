// The level controller's flow: the frozen start, pause and help, the HUD sets, the level-complete and
// game-over sequences with the stored progress, and leaving the mission.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "MissionFixture.h"
#include "core/BannerControl.h"
#include "core/Constants.h"
#include "core/GameController.h"
#include "platform/core/Log.h"
#include "platform/data/Prefs.h"
#include "platform/scene/Engine.h"

namespace coretest {
namespace {

// gtest builds a new fixture for each test and MissionFixture resets the game's globals around it,
// so a test may leave Constants flags set. Within one test the stored settings outlive a scene
// load, which is why the table tests write their own values for each row.
class LevelFlowTest : public MissionFixture {
protected:
    /// Wins the loaded mission 1 (7 soldiers) and runs the second until the result layer is up.
    void winMission1() {
        kill(7);
        step(1);
        // A fatal assertion returns from this helper and not from the test that called it, so the
        // caller runs on after a missed win.
        ASSERT_TRUE(Constants::IsLevelCompleted);
        // The result layer waits one second of game time; 1.05 s steps past it with a small
        // margin.
        stepSeconds(1.05);
    }
    int pref(const std::string& key) { return engine().prefs().getInt(key); }
    void expectHidden(const std::vector<std::string>& names, const std::string& when) {
        for (const auto& n : names)
            EXPECT_FALSE(shown("HUD/" + n)) << n << " " << when;
    }
};

struct CountingBanner : BannerControl {
    int hidden = 0;
    void HideBanner() override { ++hidden; }
};

TEST_F(LevelFlowTest, StartFreezesBehindTheObjectiveLayer) {
    CountingBanner banner;
    BannerControl::install(&banner);
    // These play the part of flags left over from an earlier mission. The start has to clear the
    // ones in the loop below and to leave the three on the last of these lines alone. Were they
    // false beforehand, the check that they are cleared would prove nothing.
    Constants::isGamePaused = Constants::isGameOver = Constants::IsLevelCompleted = true;
    Constants::isGameZoom = Constants::isMachineGun = Constants::ishelpon = true;
    Constants::isSniperGun = Constants::startbuttonpressed = true;
    Constants::isMachineGunSelected = Constants::isCameraSwitch = Constants::isappreviewed = true;
    engine().prefs().setInt("levels_unlocked", 6);
    // Neither 0 nor 1, so both a mute and a reset to full volume would show.
    engine().setMasterVolume(0.8f);

    tw::LogCapture log;
    loadMission(4);
    // Taken out before the second load below, which has to run with no banner installed.
    BannerControl::uninstall(&banner);

    EXPECT_EQ(banner.hidden, 1);
    EXPECT_EQ(engine().time().timeScale(), 0.0f);
    EXPECT_EQ(engine().masterVolume(), 0.8f) << "the start freeze leaves the volume alone";
    EXPECT_TRUE(Constants::isGameSlow);
    for (bool flag :
         {Constants::isGamePaused, Constants::isGameOver, Constants::IsLevelCompleted, Constants::isGameZoom,
          Constants::isMachineGun, Constants::ishelpon, Constants::isSniperGun, Constants::startbuttonpressed})
        EXPECT_FALSE(flag);
    EXPECT_TRUE(Constants::isMachineGunSelected && Constants::isCameraSwitch && Constants::isappreviewed)
        << "left as they were";
    EXPECT_FALSE(controller().isPlaneCrash);

    EXPECT_TRUE(shown("Layers/LevelStartObjectiveLayer"));
    // Just the entry numbered like the mission may be on: for mission 4 that is Objective4 with
    // ObjectiveText4, and the other nine pairs stay off.
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(shown("Objectives/Objective" + std::to_string(i)), i == 4) << i;
        EXPECT_EQ(shown("Objectives/ObjectiveText" + std::to_string(i)), i == 4) << i;
    }
    expectHidden(
        {"UpMovementButton", "DownMovementButton", "PauseButton", "HelpButton", "ReverseButton", "AimButton", "Slider"},
        "at start");
    EXPECT_TRUE(shown("HUD/FireButton")) << "not in the start's list";
    EXPECT_TRUE(log.contains("in controller level count 4"));
    EXPECT_TRUE(log.contains("Player pref 6"));

    // Without an ads manager the banner step is skipped.
    loadMission(4);
    EXPECT_EQ(banner.hidden, 1);
    EXPECT_EQ(engine().time().timeScale(), 0.0f);
}

TEST_F(LevelFlowTest, MissionWithoutObjectiveEntriesStartsAnyway) {
    tw::LogCapture log;
    // Mission 12 lies past the ten objectives checked above. The start logs the gap and must still
    // reach its freeze.
    loadMission(12);
    EXPECT_EQ(engine().time().timeScale(), 0.0f);
    EXPECT_TRUE(log.contains("Objectives has no entry for mission 12"));
}

TEST_F(LevelFlowTest, PauseAndResume) {
    loadMission(1);
    startMission();
    // Pause differs from the start freeze in two ways: it mutes the sound, and it takes FireButton
    // away with the other controls.
    send("GameController", "GamePaused");
    EXPECT_EQ(engine().time().timeScale(), 0.0f);
    EXPECT_EQ(engine().masterVolume(), 0.0f);
    EXPECT_TRUE(Constants::isGamePaused && Constants::isGameSlow);
    EXPECT_TRUE(shown("Layers/GamePausedLayer"));
    expectHidden({"UpMovementButton", "DownMovementButton", "PauseButton", "HelpButton", "FireButton", "Slider"},
                 "in pause");

    send("GameController", "GameResume");
    EXPECT_EQ(engine().time().timeScale(), 1.0f);
    EXPECT_EQ(engine().masterVolume(), 1.0f);
    EXPECT_FALSE(Constants::isGamePaused || Constants::isGameSlow);
    EXPECT_FALSE(shown("Layers/GamePausedLayer"));
}

TEST_F(LevelFlowTest, PauseAfterTheWinHaltsNothingButHidesTheControls) {
    loadMission(1);
    startMission();
    kill(7);
    step(1);
    ASSERT_TRUE(Constants::IsLevelCompleted);
    // This falls into the second between the win and its result layer. That wait runs on game
    // time, so a halt here would keep the layer from coming up; the message therefore leaves time,
    // sound and the pause flag alone and still hides the controls.
    send("GameController", "GamePaused");
    EXPECT_EQ(engine().time().timeScale(), 1.0f);
    EXPECT_EQ(engine().masterVolume(), 1.0f);
    EXPECT_FALSE(Constants::isGamePaused);
    EXPECT_FALSE(shown("Layers/GamePausedLayer"));
    expectHidden({"UpMovementButton", "DownMovementButton", "PauseButton", "HelpButton", "FireButton", "Slider"},
                 "after a late pause");
}

TEST_F(LevelFlowTest, HelpHaltsBehindTheObjectiveLayer) {
    loadMission(2);
    startMission();
    // Puts the HUD into its zoomed sniper state, where hiding takes the zoom button but spares the
    // crosshair, as in the third row of the table in HudSetsFollowTheWeapon.
    Constants::isSniperGun = Constants::isGameZoom = true;
    send("GameController", "ShowObjective");
    EXPECT_TRUE(Constants::isGameSlow);
    EXPECT_EQ(engine().time().timeScale(), 0.0f);
    EXPECT_EQ(engine().masterVolume(), 0.0f);
    EXPECT_TRUE(shown("Objectives/ObjectiveText2"));
    EXPECT_TRUE(shown("Layers/GameObjectiveLayer"));
    EXPECT_TRUE(shown("Layers/LevelStartObjectiveLayer"));
    expectHidden({"AimButton", "ReverseButton", "FireButton", "Slider", "PauseButton", "HelpButton", "SniperZoomButton",
                  "ZoomViewImage"},
                 "behind help");
    EXPECT_TRUE(shown("HUD/CrossHairGreen")) << "zoomed sniper keeps the crosshair";
}

TEST_F(LevelFlowTest, HudSetsFollowTheWeapon) {
    struct Case {
        bool sniper, zoom, machineGun;
        bool zoomButtonHidden, crossHairHidden; // after HideHUDLayer
        bool zoomButtonShown, crossHairShown;   // after hiding both, then ShowHUDLayer
    };
    // With no weapon flag neither item is touched: hiding leaves both on, showing leaves both off.
    // With the sniper the zoom button goes and comes back, while the crosshair goes only when not
    // zoomed and showing does not bring it back. With the machine gun the crosshair goes and comes
    // back, and the zoom button is left alone.
    const Case cases[] = {
        {false, false, false, false, false, false, false},
        {true, false, false, true, true, true, false},
        {true, true, false, true, false, true, false},
        {false, false, true, false, true, false, true},
    };
    loadMission(1);
    startMission();
    for (const Case& c : cases) {
        std::string what = std::string("sniper ") + (c.sniper ? "1" : "0") + " zoom " + (c.zoom ? "1" : "0") +
                           " machine gun " + (c.machineGun ? "1" : "0");
        // One load serves all the rows, so each row writes all three weapon flags; otherwise the
        // weapon of the row before would carry over.
        Constants::isSniperGun = c.sniper;
        Constants::isGameZoom = c.zoom;
        Constants::isMachineGun = c.machineGun;
        // Both items are on before hiding and off before showing. A change then comes from the
        // message, and an unchanged item was left alone by it.
        object("HUD/SniperZoomButton").setActive(true);
        object("HUD/CrossHairGreen").setActive(true);
        send("GameController", "HideHUDLayer");
        expectHidden({"AimButton", "ReverseButton", "FireButton", "Slider", "PauseButton", "HelpButton"}, what);
        EXPECT_EQ(!shown("HUD/SniperZoomButton"), c.zoomButtonHidden) << what;
        EXPECT_EQ(!shown("HUD/CrossHairGreen"), c.crossHairHidden) << what;

        object("HUD/SniperZoomButton").setActive(false);
        object("HUD/CrossHairGreen").setActive(false);
        send("GameController", "ShowHUDLayer");
        for (const char* n : {"AimButton", "ReverseButton", "FireButton", "Slider", "PauseButton", "HelpButton"})
            EXPECT_TRUE(shown(std::string("HUD/") + n)) << n << " " << what;
        EXPECT_EQ(shown("HUD/SniperZoomButton"), c.zoomButtonShown) << what;
        EXPECT_EQ(shown("HUD/CrossHairGreen"), c.crossHairShown) << what;
    }
}

TEST_F(LevelFlowTest, WinShowsTheLayerOneSecondLaterAndHalts) {
    engine().prefs().setInt("levels_unlocked", 1);
    loadMission(1);
    startMission();
    kill(7);
    step(1);
    ASSERT_TRUE(Constants::IsLevelCompleted);
    // The steps of 0.9 s and 0.15 s bracket the one-second wait: at 0.9 s the layer must still be
    // down, at 1.05 s it must be up.
    stepSeconds(0.9);
    EXPECT_FALSE(shown("Layers/LevelAccomplishedLayer")) << "the game runs on during the second";
    EXPECT_EQ(engine().time().timeScale(), 1.0f);
    stepSeconds(0.15);
    EXPECT_TRUE(shown("Layers/LevelAccomplishedLayer"));
    EXPECT_FALSE(shown("Layers/AppReviewLayer"));
    EXPECT_EQ(engine().time().timeScale(), 0.0f);
    EXPECT_EQ(engine().masterVolume(), 0.0f);
    EXPECT_TRUE(Constants::isGamePaused);
    expectHidden({"UpMovementButton", "DownMovementButton", "PauseButton", "HelpButton", "FireButton", "Slider",
                  "ZoomButton", "SwitchWeaponButton", "ReverseButton"},
                 "after the win");

    // Stored durably at the end of the frame: a fresh read of the file sees the progress.
    tw::Prefs onDisk(engine().prefs().path());
    EXPECT_EQ(onDisk.getInt("levels_unlocked"), 2);
    EXPECT_EQ(onDisk.getInt("current_level"), 2);
    EXPECT_EQ(onDisk.getInt("app_review"), 1);
}

TEST_F(LevelFlowTest, TheWinningSecondStretchesInSlowMotion) {
    loadMission(1);
    startMission();
    kill(7);
    engine().time().setTimeScale(0.3f); // the kill view of the last shot
    step(1);
    ASSERT_TRUE(Constants::IsLevelCompleted);
    // stepSeconds counts unscaled time while the wait counts scaled time: 3.2 s at 0.3 give 0.96
    // s, just short of the second, and the further 0.2 s bring it to 1.02 s.
    stepSeconds(3.2);
    EXPECT_FALSE(shown("Layers/LevelAccomplishedLayer"));
    stepSeconds(0.2);
    EXPECT_TRUE(shown("Layers/LevelAccomplishedLayer")) << "1 s of game time is about 3.3 s at 0.3";
    EXPECT_EQ(engine().time().timeScale(), 0.0f);
}

TEST_F(LevelFlowTest, ProgressionOpensTheNextMissionOnlyFromTheHighest) {
    struct Case {
        int mission, unlockedBefore, unlockedAfter;
    };
    // In the fourth row a win of mission 15 would open 16, which is above 15, so the stored level
    // goes back to 1. Mission 10 stays below that limit and simply becomes 11.
    const Case cases[] = {
        {4, 4, 5},                // the highest open mission opens the next
        {2, 5, 5},                // a replayed earlier mission unlocks nothing
        {10, 10, 11},             // the reset applies only above 15
        {15, 15, 1},  {3, -1, 0}, // no key (-1 here): reads as 0, nothing matches
    };
    for (const Case& c : cases) {
        // The stored settings outlive the scene loads, so each row replaces what the row before
        // left; for the last row the key has to go altogether.
        if (c.unlockedBefore < 0)
            engine().prefs().deleteKey("levels_unlocked");
        else
            engine().prefs().setInt("levels_unlocked", c.unlockedBefore);
        loadMission(c.mission);
        controller().StartNewLevel();
        EXPECT_EQ(pref("levels_unlocked"), c.unlockedAfter) << "mission " << c.mission;
        // current_level follows the highest open mission and not the one just played: after a
        // replay of mission 2 with 5 open it is 5.
        EXPECT_EQ(pref("current_level"), c.unlockedAfter) << "mission " << c.mission;
    }
}

TEST_F(LevelFlowTest, EveryThirdWinShowsTheReviewPromptUntilAnswered) {
    // Two wins are already counted, so the next is the third: it shows the prompt in place of the
    // accomplished layer and sets the count back to 0.
    engine().prefs().setInt("app_review", 2);
    loadMission(1);
    startMission();
    winMission1();
    EXPECT_TRUE(shown("Layers/AppReviewLayer"));
    EXPECT_FALSE(shown("Layers/LevelAccomplishedLayer"));
    EXPECT_EQ(pref("app_review"), 0);

    // The load clears IsLevelCompleted, so the assertion in winMission1 sees this win and not the
    // last one. The count goes from 0 to 1, too low for the prompt.
    loadMission(1);
    startMission();
    winMission1();
    EXPECT_FALSE(shown("Layers/AppReviewLayer"));
    EXPECT_TRUE(shown("Layers/LevelAccomplishedLayer"));
    EXPECT_EQ(pref("app_review"), 1);

    // A load leaves isappreviewed as it is, so it can be set ahead of one. The stored 2 would
    // bring the prompt up again were the flag not set.
    Constants::isappreviewed = true;
    engine().prefs().setInt("app_review", 2);
    loadMission(1);
    startMission();
    winMission1();
    EXPECT_FALSE(shown("Layers/AppReviewLayer"));
    EXPECT_TRUE(shown("Layers/LevelAccomplishedLayer"));
    EXPECT_EQ(pref("app_review"), 2) << "answered: the counter stands still";
}

// A stored counter the game never writes (hand-edited or damaged) neither overflows nor silences the prompt.
TEST_F(LevelFlowTest, AnOutOfRangeReviewCountRecoversOnTheNextWin) {
    struct Case {
        int stored;
        bool prompt;
        int after;
    };
    // INT_MAX and 7 behave like a stored 2: the prompt comes up and the count restarts at 0. The
    // negative counts behave like a stored 0: no prompt, and the win makes the count 1 instead of
    // adding one to the stored value.
    const Case cases[] = {{INT_MAX, true, 0}, {7, true, 0}, {INT_MIN, false, 1}, {-5, false, 1}};
    for (const Case& c : cases) {
        engine().prefs().setInt("app_review", c.stored);
        loadMission(1);
        startMission();
        winMission1();
        EXPECT_EQ(shown("Layers/AppReviewLayer"), c.prompt) << c.stored;
        EXPECT_EQ(pref("app_review"), c.after) << c.stored;
    }
}

TEST_F(LevelFlowTest, GameOverSequence) {
    loadMission(1);
    startMission();
    Constants::playerHealth = 0;
    step(1);
    ASSERT_TRUE(Constants::isGameOver);
    // The loss waits the same second as the win before its layer comes up, and is bracketed the
    // same way.
    stepSeconds(0.9);
    EXPECT_FALSE(shown("Layers/GameOverLayer"));
    stepSeconds(0.15);
    EXPECT_TRUE(shown("Layers/GameOverLayer"));
    EXPECT_EQ(engine().time().timeScale(), 0.0f);
    EXPECT_EQ(engine().masterVolume(), 0.0f);
    expectHidden({"UpMovementButton", "DownMovementButton", "PauseButton", "HelpButton", "ZoomButton", "Slider",
                  "FireButton", "SwitchWeaponButton"},
                 "after the loss");
    // Here the two endings differ: the win hides ReverseButton along with the other controls.
    EXPECT_TRUE(shown("HUD/ReverseButton")) << "the game-over sequence shows it";
    EXPECT_FALSE(Constants::IsLevelCompleted);
}

TEST_F(LevelFlowTest, LeavingTheMission) {
    struct Case {
        const char* message;
        const char* scene;
        float timeScale; // after leaving; the halted mission had 0
        const char* debugLine;
    };
    // The messages with scale 1 start the time again themselves; the other three hand the halted 0
    // on to the scene they open.
    const Case cases[] = {
        {"ContinueGame", "LevelSelectionNew", 1.0f, nullptr},
        {"GoToMainMenu", "MainMenuScene", 0.0f, "Main Menu "},
        {"GameOverReload", "SelectLevel", 0.0f, "In game over reload"},
        {"GameReload", "Level1", 1.0f, nullptr},
        {"StopAnimationAndStartNewLevel", "Level2", 0.0f, nullptr},
    };
    for (const Case& c : cases) {
        loadMission(1);
        startMission();
        Constants::playerHealth = 0; // lost and halted behind the game-over layer
        step(1);
        stepSeconds(1.05);
        ASSERT_TRUE(shown("Layers/GameOverLayer")) << c.message;
        Constants::isGamePaused = true;

        tw::LogCapture log;
        send("GameController", c.message);
        // ContinueGame and StopAnimationAndStartNewLevel leave isGameOver set. The other three
        // clear it at once, before the scene has changed.
        const bool clearsLoss =
            std::string(c.message) != "ContinueGame" && std::string(c.message) != "StopAnimationAndStartNewLevel";
        EXPECT_EQ(Constants::isGameOver, !clearsLoss) << c.message;
        if (std::string(c.message) == "ContinueGame") {
            EXPECT_FALSE(Constants::isGamePaused);
        }
        if (std::string(c.message) == "GameOverReload") {
            EXPECT_FALSE(shown("Layers/GameOverLayer")) << "taken down before the scene changes";
        }
        step(1); // the scene changes at the end of the frame
        EXPECT_EQ(engine().scenes().activeSceneName(), c.scene) << c.message;
        EXPECT_EQ(engine().time().timeScale(), c.timeScale) << c.message;
        if (std::string(c.message) != "StopAnimationAndStartNewLevel") {
            EXPECT_EQ(engine().masterVolume(), 1.0f) << c.message << ": the next scene plays sound";
        }
        if (c.debugLine) {
            EXPECT_TRUE(log.contains(c.debugLine)) << c.message;
        }
    }
}

TEST_F(LevelFlowTest, LevelStartAnimationRisesThenResetsTheCounters) {
    loadMission(1);
    startMission();
    kill(3);
    heliDown();
    Constants::isGameOver = Constants::isGamePaused = true;
    const float y0 = object("Layers/LevelStartanim").transform().position().y;

    send("GameController", "WaitForLevelStart");
    stepSeconds(2.4); // 0.5 s wait, then 2 s of tween delay
    EXPECT_FLOAT_EQ(object("Layers/LevelStartanim").transform().position().y, y0);
    // The first 2.4 s end just short of the 2.5 s of delay, so the object has not moved yet. At
    // 3.6 s in all the rise of 6 units is over and the counters and flags have been reset.
    stepSeconds(1.2);
    EXPECT_FLOAT_EQ(object("Layers/LevelStartanim").transform().position().y, y0 + 6.0f);
    EXPECT_EQ(controller().NoofEnemySoldiersDestroyed, 0);
    EXPECT_EQ(controller().NoofHelisDestroyed, 0);
    EXPECT_FALSE(Constants::isGameOver || Constants::isGamePaused);
}

TEST_F(LevelFlowTest, LevelStartAnimationWithoutItsObjectStillResetsTheCounters) {
    loadMission(1);
    startMission();
    kill(3);
    Constants::isGameOver = true;
    // Without the object nothing moves, but the reset still waits out the animation's time: the
    // counter is unchanged at 2.4 s and cleared by 3.6 s.
    controller().LevelStartanim = nullptr;

    tw::LogCapture log;
    send("GameController", "WaitForLevelStart");
    stepSeconds(2.4);
    EXPECT_EQ(controller().NoofEnemySoldiersDestroyed, 3) << "not before the animation would have ended";
    stepSeconds(1.2);
    EXPECT_EQ(controller().NoofEnemySoldiersDestroyed, 0);
    EXPECT_FALSE(Constants::isGameOver);
    EXPECT_TRUE(log.contains("LevelStartanim is not set"));
}

TEST_F(LevelFlowTest, SetBlastMarksTheCrash) {
    loadMission(1);
    // StartFreezesBehindTheObjectiveLayer finds isPlaneCrash false after a load, so the true here
    // comes from the message.
    send("GameController", "setBlast");
    EXPECT_TRUE(controller().isPlaneCrash);
}

} // namespace
} // namespace coretest
