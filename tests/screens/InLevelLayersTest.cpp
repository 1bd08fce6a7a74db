/*
 * Taps through the start, help, pause, game-over and level-complete layers of a small mission
 * scene and checks what each tap does to the time scale, the master volume, the HUD and the flags
 * in Constants. SetUp leaves the scene frozen behind the objective, so a test calls startMission()
 * before it uses a HUD control. Taps are aimed at an object's world position turned into a screen
 * point, and results are read back from the active objects, the static flags and the captured log.
 * Retry brings the mission scene back by itself; after a move to a menu scene, load() has to be
 * called again.
 */
#include <gtest/gtest.h>

#include "core/Constants.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "screens/PauseOrGameOverLayerScript.h"
#include "support/HudFixture.h"

namespace tw::test {
namespace {

// The mission scene's layers in a reduced mission (tests/fixtures/screens/layers.json), loaded from a build
// list as the game loads it, so retry can reload it by its build index.
class InLevelLayersTest : public HudFixture {
protected:
    void SetUp() override {
        // Two of the names share menu.json, so the tests tell where a button led by the active
        // scene's name, not by its content.
        engine().scenes().setBuildList({{"layers.json", {"GamePlayPoliceBoat"}},
                                        {"menu.json", {"LevelSelectionNew"}},
                                        {"menu.json", {"MainMenuScene"}}},
                                       testData("fixtures/screens"));
        load();
    }
    void load() {
        // Set before the load, so whatever the scene reads while starting is mission 1, also when
        // a test calls load() a second time.
        Constants::LevelCount = 1;
        // A failed ASSERT returns from load() only: the step below is skipped, but SetUp or the
        // test that called it goes on.
        ASSERT_TRUE(engine().scenes().loadSceneNow("GamePlayPoliceBoat")) << engine().scenes().lastError();
        step();
    }
    // Taps the active object at this slash path (or name).
    void tapPath(const std::string& path) {
        GameObject* o = scene().find(path);
        // As in load(), a miss ends this helper and not the test, so the checks after a missed tap
        // still run and fail on their own.
        ASSERT_NE(o, nullptr) << "no active " << path;
        glm::vec2 p = screenOf(o->transform().position());
        mouseDown(p);
        mouseUp(p);
    }
    bool shown(const std::string& path) {
        // find() passes over inactive objects, so a hidden object and an absent one both give
        // false.
        GameObject* o = scene().find(path);
        return o != nullptr;
    }
    float timeScale() { return engine().time().timeScale(); }
    void startMission() { tapPath("ObjectiveLayer/StartMissionButton"); }
    PauseOrGameOverLayerScript& layer(const std::string& name) {
        // findAny() also reaches inactive objects, which lets a test read the flag after resume
        // has hidden the layer. The result is dereferenced unchecked, so the name must exist and
        // carry the script.
        return *scene().findAny(name)->getComponent<PauseOrGameOverLayerScript>();
    }
    // Skips the fighting: seven kill messages go straight to the broadcaster, then 1.2 s pass for
    // the level-complete layer to come up. Callers start the mission first.
    void win() {
        GameObject* broadcaster = scene().find("Broadcaster");
        for (int i = 0; i < 7; ++i)
            broadcaster->sendMessage("EnemySoldierDestroyed");
        stepSeconds(1.2);
    }
};

TEST_F(InLevelLayersTest, StartButtonEndsTheFrozenObjectiveAndShowsTheHud) {
    EXPECT_EQ(timeScale(), 0.0f);
    // Muted by hand, so that the later reading of 1 proves the start button sets the volume and
    // did not just find it there.
    engine().setMasterVolume(0.0f);
    ASSERT_TRUE(shown("ObjectiveLayer"));
    EXPECT_FALSE(shown("HUD/PauseButton"));
    tapPath("ObjectiveLayer/Objective1"); // a tap beside the start button does nothing
    EXPECT_EQ(timeScale(), 0.0f);

    startMission();
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(engine().masterVolume(), 1.0f);
    EXPECT_TRUE(Constants::startbuttonpressed);
    EXPECT_FALSE(Constants::isGameSlow);
    EXPECT_FALSE(shown("ObjectiveLayer"));
    for (const char* s : {"HUD/AimButton", "HUD/ReverseButton", "HUD/Slider", "HUD/PauseButton", "HUD/HelpButton"})
        EXPECT_TRUE(shown(s)) << s;
    // Not aiming yet: neither the fire control nor the scope control.
    EXPECT_FALSE(shown("HUD/FireButton"));
    EXPECT_FALSE(shown("HUD/SniperZoomButton"));
}

TEST_F(InLevelLayersTest, HelpHaltsBehindTheObjectiveAndTheStartButtonReturnsToTheAimAsItWas) {
    startMission();
    // The aim state is written straight into the flags instead of being reached by taps. The zoom
    // picture, scope control and fire control expected at the end must come back from this state.
    Constants::isSniperGun = true; // aiming through the zoomed scope
    Constants::isGameZoom = true;
    tapPath("HUD/HelpButton");
    EXPECT_TRUE(Constants::ishelpon);
    EXPECT_TRUE(Constants::isGameSlow);
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_TRUE(shown("ObjectiveLayer"));
    EXPECT_TRUE(shown("ObjectiveLayer/HelpNote"));
    EXPECT_FALSE(shown("HUD/FireButton"));
    EXPECT_FALSE(shown("HUD/ZoomViewImage"));

    // The objective layer's one start button also ends help, so the same helper serves here.
    startMission();
    EXPECT_FALSE(Constants::ishelpon);
    EXPECT_EQ(timeScale(), 1.0f);
    for (const char* s : {"HUD/ZoomViewImage", "HUD/SniperZoomButton", "HUD/FireButton"})
        EXPECT_TRUE(shown(s)) << s;
}

TEST_F(InLevelLayersTest, PauseFreezesTheCountdownAndResumeGoesOn) {
    startMission();
    stepSeconds(1.0);
    tapPath("HUD/PauseButton");
    EXPECT_TRUE(Constants::isGamePaused);
    EXPECT_TRUE(shown("GamePausedLayer"));
    EXPECT_FALSE(shown("HUD/ReverseButton"));
    EXPECT_FALSE(shown("HUD/PauseButton"));
    // The layer's first appearance leaves the game halted, as every later one does.
    step();
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_EQ(engine().masterVolume(), 0.0f);
    EXPECT_TRUE(Constants::isGameSlow);
    EXPECT_TRUE(layer("GamePausedLayer").pause);

    // Changed while the pause is on: resume has to choose the controls by the flag as it stands at
    // the tap. True brings the fire control back here, and false leaves it hidden in the second
    // round below.
    Constants::isMachineGun = true;
    tapPath("GamePausedLayer/ResumeButton");
    EXPECT_FALSE(Constants::isGamePaused);
    EXPECT_FALSE(Constants::isGameSlow);
    EXPECT_FALSE(layer("GamePausedLayer").pause);
    EXPECT_FALSE(shown("GamePausedLayer"));
    for (const char* s :
         {"HUD/PauseButton", "HUD/HelpButton", "HUD/Slider", "HUD/ReverseButton", "HUD/FireButton", "HUD/SniperScope"})
        EXPECT_TRUE(shown(s)) << s;

    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_EQ(engine().masterVolume(), 1.0f);

    Constants::isMachineGun = false; // resumed while not aiming: the fire control stays hidden
    tapPath("HUD/PauseButton");
    step();
    EXPECT_EQ(timeScale(), 0.0f) << "a later pause halts the same way";
    EXPECT_EQ(engine().masterVolume(), 0.0f);
    // Read once the halt is in force, so the second stepped next has to leave it unchanged.
    const float countdown = Constants::TimeForWave;
    stepSeconds(1.0);
    EXPECT_FLOAT_EQ(Constants::TimeForWave, countdown);
    tapPath("GamePausedLayer/ResumeButton");
    EXPECT_FALSE(shown("HUD/FireButton"));
}

TEST_F(InLevelLayersTest, PauseAfterTheMissionEndedDoesNothing) {
    startMission();
    // Only the flag is set, so the HUD is still up and tapPath() finds the button active. The
    // refusal therefore comes from the pause handling, not from a missing button.
    Constants::IsLevelCompleted = true;
    tapPath("HUD/PauseButton");
    EXPECT_FALSE(Constants::isGamePaused);
    EXPECT_FALSE(shown("GamePausedLayer"));
    EXPECT_TRUE(shown("HUD/ReverseButton"));
}

TEST_F(InLevelLayersTest, ThePauseFlagTellsAPauseFromAGameOverForRetryAndHome) {
    LogCapture log;
    startMission();
    tapPath("HUD/PauseButton");
    step();
    ASSERT_TRUE(layer("GamePausedLayer").pause);
    // The flag stays once set, even when the mission is lost meanwhile.
    Constants::isGamePaused = false;
    Constants::isGameOver = true;
    step();
    EXPECT_TRUE(layer("GamePausedLayer").pause);
    // Undoes the game over set by hand above, so the retry tap starts from a plain halted pause.
    Constants::isGamePaused = true;
    Constants::isGameOver = false;
    engine().time().setTimeScale(0.0f);
    tapPath("GamePausedLayer/RetryButton");
    // Retry from a pause logs both lines, because the pause steps run in addition to the common
    // ones. After a real game over only the second line appears, as the next test checks.
    EXPECT_EQ(log.count("Pause : Restart"), 1);
    EXPECT_EQ(log.count("GameOver : Restart"), 1);
    // The same scene loaded again from its start sequence: frozen behind the objective.
    EXPECT_EQ(engine().scenes().activeSceneName(), "GamePlayPoliceBoat");
    EXPECT_TRUE(shown("ObjectiveLayer"));
    EXPECT_FALSE(shown("GamePausedLayer"));

    log.clear();
    startMission();
    tapPath("HUD/PauseButton");
    tapPath("GamePausedLayer/HomeButton");
    EXPECT_EQ(log.count("Pause : Home"), 1);
    EXPECT_EQ(log.count("GameOver : Home"), 1);
    EXPECT_EQ(engine().scenes().activeSceneName(), "MainMenuScene");
}

TEST_F(InLevelLayersTest, GameOverRetryReloadsWithoutThePauseSteps) {
    LogCapture log;
    startMission();
    // Shortened so that the mission is lost by its own countdown within the 1.2 s stepped next,
    // instead of by setting isGameOver by hand.
    Constants::TimeForWave = 0.4f;
    stepSeconds(1.2);
    ASSERT_TRUE(shown("GameOverLayer"));
    EXPECT_EQ(log.count("Game Over : Levelfail"), 1);
    EXPECT_FALSE(layer("GameOverLayer").pause);
    EXPECT_EQ(timeScale(), 0.0f) << "the layer's first appearance keeps the halt";
    EXPECT_EQ(engine().masterVolume(), 0.0f);
    tapPath("GameOverLayer/RetryButton");
    EXPECT_EQ(log.count("Pause : Restart"), 0);
    EXPECT_EQ(log.count("GameOver : Restart"), 1);
    EXPECT_TRUE(shown("ObjectiveLayer"));
    // The flag is static and would outlive the scene, so a retry has to clear it as well as
    // reload.
    EXPECT_FALSE(Constants::isGameOver);
}

TEST_F(InLevelLayersTest, LevelCompleteLayerContinuesRetriesOrGoesHome) {
    LogCapture log;
    Constants::isappreviewed = true; // three wins: no review layer in between
    startMission();
    win();
    ASSERT_TRUE(shown("LevelAccomplishedLayer"));
    EXPECT_EQ(log.count("Game Over : LevelComplete"), 1);
    tapPath("LevelAccomplishedLayer/RetryButton");
    EXPECT_EQ(engine().scenes().activeSceneName(), "GamePlayPoliceBoat");
    EXPECT_TRUE(shown("ObjectiveLayer"));

    startMission();
    win();
    tapPath("LevelAccomplishedLayer/ContinueGame");
    EXPECT_EQ(engine().scenes().activeSceneName(), "LevelSelectionNew");
    // The time scale belongs to the engine, not the scene; left at 0 it would freeze the screen
    // that follows.
    EXPECT_EQ(timeScale(), 1.0f);

    // Continue has left the mission scene, so it is loaded by hand here; the retry above had
    // already reloaded it.
    load();
    startMission();
    win();
    tapPath("LevelAccomplishedLayer/HomeButton");
    EXPECT_EQ(engine().scenes().activeSceneName(), "MainMenuScene");
}

} // namespace
} // namespace tw::test
