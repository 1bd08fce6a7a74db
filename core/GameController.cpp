/*
 * Runs one mission from its frozen start to its result. Event-hub handlers only raise counters;
 * once a frame update() writes those to the HUD and compares them with the targets chosen by
 * setUpMission(). A win or a loss sets its flag in Constants and starts a delayed routine, which
 * shows the result layer and halts the engine. Health, countdown and result flags are shared
 * through Constants and outlast a scene, so start() has to reset them. A non-empty OperationName
 * switches setup, result storage and scene changes to a second path.
 */
#include "core/GameController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/BannerControl.h"
#include "core/Constants.h"
#include "core/EventBroadcaster.h"
#include "core/HudText.h"
#include "core/OperationResult.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"

namespace {

// A target of 0 is met from the start, because the win test asks for count >= target. Mission 1,
// {0, 7, 0, 300}, therefore asks for seven soldiers and no helicopter.
struct MissionRow {
    int helis;
    int soldiers;
    // Tested only for the missions named in isHeadShotMission(); a nonzero value in another row
    // would show on the HUD but decide nothing.
    int headShots;
    float seconds; // countdown
};

// Missions 1 to 10.
constexpr MissionRow kMissions[] = {
    {0, 7, 0, 300.0f}, {0, 9, 0, 540.0f},   {0, 8, 3, 540.0f},  {1, 5, 0, 540.0f},  {0, 10, 4, 660.0f},
    {2, 7, 0, 900.0f}, {0, 10, 5, 1120.0f}, {0, 10, 0, 900.0f}, {2, 15, 0, 900.0f}, {2, 12, 0, 900.0f},
};
// Taken from the array, so a new row widens the range setUpMission() accepts. Row order is mission
// order.
constexpr int kMissionCount = int(sizeof(kMissions) / sizeof(kMissions[0]));

constexpr int kHighestUnlockable = 15;        // "levels_unlocked" above this wraps to 1
constexpr int kWinsPerReviewPrompt = 3;       // wins counted in "app_review" before the review layer shows
constexpr float kLossCountdownSeconds = 0.5f; // the countdown loses at or below this, not at 0
constexpr float kResultDelaySeconds = 1.0f;   // game time between the win or loss and its layer
constexpr float kLevelStartWaitSeconds = 0.5f;
constexpr float kLevelStartAnimRise = 6.0f;    // units the level-start animation moves up
constexpr float kLevelStartAnimDelay = 2.0f;   // seconds before it moves
constexpr float kLevelStartAnimSeconds = 1.0f; // seconds it takes to move

} // namespace

// Each subscription needs its twin in onDisable(). The lists are static and call a handler once
// per entry, so enabling twice without a removal in between would count every kill double.
void GameController::onEnable() {
    EventBroadcaster::EnemySoldierDestroyedByHeadShotEventMsg.subscribe(
        {*this, &GameController::AddEnemyDestroyedByHeadShot});
    EventBroadcaster::EnemySoldierDestroyedEventMsg.subscribe({*this, &GameController::AddEnemyDestroyed});
    EventBroadcaster::HeliDestrotyedEventMsg.subscribe({*this, &GameController::AddHeliDestroyed});
    EventBroadcaster::ObjectDestroyedEventMsg.subscribe({*this, &GameController::AddObjectDestroyed});
}

// These handlers are new objects, but they equal the ones from onEnable() because receiver and
// operation match, so no handle has to be kept. Events raised while the component is disabled are
// not counted.
void GameController::onDisable() {
    EventBroadcaster::EnemySoldierDestroyedByHeadShotEventMsg.unsubscribe(
        {*this, &GameController::AddEnemyDestroyedByHeadShot});
    EventBroadcaster::EnemySoldierDestroyedEventMsg.unsubscribe({*this, &GameController::AddEnemyDestroyed});
    EventBroadcaster::HeliDestrotyedEventMsg.unsubscribe({*this, &GameController::AddHeliDestroyed});
    EventBroadcaster::ObjectDestroyedEventMsg.unsubscribe({*this, &GameController::AddObjectDestroyed});
}

void GameController::start() {
    if (BannerControl* ads = BannerControl::Instance())
        ads->HideBanner();
    // GameResume() clears this again, together with the freeze set at the end of this method.
    Constants::isGameSlow = true;

    setShown(LevelStartObjectiveLayer, true, "LevelStartObjectiveLayer");
    setShown(UpMovementButton, false, "UpMovementButton");
    setShown(DownMovementButton, false, "DownMovementButton");
    setShown(PauseButton, false, "PauseButton");
    setShown(HelpButton, false, "HelpButton");
    setShown(ReverseButton, false, "ReverseButton");
    setShown(AimButton, false, "AimButton");
    setMissionEntryShown(ObjectiveText, "ObjectiveText");

    // Values left from the previous mission would do harm here: a leftover IsLevelCompleted blocks
    // the win test, a leftover isGameOver blocks the loss test, and the weapon flags steer which
    // crosshair and zoom controls the HUD methods switch.
    isPlaneCrash = false;
    Constants::isGamePaused = false;
    Constants::isGameOver = false;
    Constants::IsLevelCompleted = false;
    Constants::isGameZoom = false;
    Constants::isMachineGun = false;
    Constants::ishelpon = false;
    Constants::isSniperGun = false;
    Constants::startbuttonpressed = false;
    Constants::playerHealth = Constants::playerTotalHealth;

    setShown(Slider, false, "Slider");
    // Targets must be in place before the win test first runs. They default to 0, and with health
    // above 0 a test of 0 >= 0 would win the mission at once. LevelCount has to be set before this
    // call, as it selects the row.
    setUpMission();
    tw::Log::debug("in controller level count " + std::to_string(Constants::LevelCount));
    setMissionEntryShown(Objectives, "Objectives");
    // Frozen behind the objective layer; the volume stays as it is until the player starts the mission.
    engine().time().setTimeScale(0.0f);
    tw::Log::debug("Player pref " + std::to_string(engine().prefs().getInt(Constants::PLAYER_PREF_LEVELS_UNLOCKED)));
}

void GameController::setUpMission() {
    Constants::playerHealth = Constants::playerTotalHealth;
    winSecondsUsed_ = 0;
    // Both totals start equal, so coinsEarnedAtWin() gives 0 until a win updates winCoins_.
    startCoins_ = winCoins_ = storedCoins();
    if (isOperation()) {
        Constants::TimeForWave = OperationSeconds; // the scene's own targets stay
    } else if (Constants::LevelCount >= 1 && Constants::LevelCount <= kMissionCount) {
        // Missions count from 1 and rows from 0; the range test above keeps the index valid.
        // Mission 4 reads row 3: one helicopter, five soldiers, 540 seconds.
        const MissionRow& row = kMissions[Constants::LevelCount - 1];
        TargetNoOfHelisDestroy = row.helis;
        TargetNoOfEnemySoldiersDestroy = row.soldiers;
        TargetNoOfHeadShots = row.headShots;
        Constants::TimeForWave = row.seconds;
    } // else the scene's targets and the running countdown stay
    // Taken after the branches, so it holds whichever countdown applies. TimeForWave itself runs
    // down, and secondsUsed() needs the starting value to subtract from.
    countdownSeconds_ = Constants::TimeForWave;
}

// The texts come first, so the HUD shows the same counts that the two tests then judge. Both tests
// are guarded by their own flag, which makes running them every frame harmless after the result.
void GameController::update() {
    updateCounterTexts();
    checkLevelCompletion();
    checkGameOver();
}

void GameController::updateCounterTexts() {
    bool shown = HudText::write(EnemiesKilled, std::to_string(NoofEnemySoldiersDestroyed) + "/" +
                                                   std::to_string(TargetNoOfEnemySoldiersDestroy));
    // The &= always evaluates its right side, so all three texts are written even if an earlier
    // one failed. Joining the calls with && would stop at the first failure.
    shown &= HudText::write(HeadShots, std::to_string(NoofEnemySoldiersDestroyedByHeadShot) + "/" +
                                           std::to_string(TargetNoOfHeadShots));
    shown &= HudText::write(Helis, std::to_string(NoofHelisDestroyed) + "/" + std::to_string(TargetNoOfHelisDestroy));
    // Operations' own counters are optional: most operations show only some of them.
    if (ObjectsDestroyed.get())
        HudText::write(ObjectsDestroyed,
                       std::to_string(NoofObjectsDestroyed) + "/" + std::to_string(TargetNoOfObjectsDestroy));
    if (Goals.get())
        HudText::write(Goals, std::to_string(NoofGoalsReached) + "/" + std::to_string(TargetNoOfGoals));
    // This runs every frame, so the flag limits the message to one line per controller.
    if (!shown && !warnedMissingText_) {
        warnedMissingText_ = true;
        tw::Log::debug("GameController: a counter text (EnemiesKilled, HeadShots, Helis) has no text mesh; "
                       "it is not shown");
    }
}

// An operation turns the rule on with a target above 0, a numbered mission by its number. The
// numbers match the table rows with a nonzero headShots (3, 5 and 7), so a change to one must be
// made in the other.
bool GameController::isHeadShotMission() const {
    if (isOperation())
        return TargetNoOfHeadShots > 0;
    return Constants::LevelCount == 3 || Constants::LevelCount == 5 || Constants::LevelCount == 7;
}

// Requires every target to be met with health left. Objects and goals count for numbered missions
// too, with the targets the scene gives them, since the table does not write those two.
void GameController::checkLevelCompletion() {
    // A count above its target meets it: two kills landing in one frame must not make the mission
    // unwinnable.
    bool won = Constants::playerHealth > 0 && !Constants::IsLevelCompleted &&
               NoofHelisDestroyed >= TargetNoOfHelisDestroy &&
               NoofEnemySoldiersDestroyed >= TargetNoOfEnemySoldiersDestroy &&
               NoofObjectsDestroyed >= TargetNoOfObjectsDestroy && NoofGoalsReached >= TargetNoOfGoals;
    // Narrows the win where head shots matter. In mission 3, eight kills with two head shots pass
    // the tests above but fail here, as three are needed; checkGameOver() then turns that state
    // into a loss.
    if (won && isHeadShotMission())
        won = NoofEnemySoldiersDestroyedByHeadShot >= TargetNoOfHeadShots;
    if (!won)
        return;
    tw::Log::debug("Inside level completion checker");
    // Must be set before the routine runs its course. update() goes on during the result delay,
    // and without the flag each frame would start another Levelcompletion(), storing progress and
    // counting the review prompt again.
    Constants::IsLevelCompleted = true;
    // The time is the moment of the win: the countdown may still run during the result delay.
    winSecondsUsed_ = secondsUsed();
    // Read at the win as well, so a change to the stored coins during the delay does not alter
    // coinsEarnedAtWin().
    winCoins_ = storedCoins();
    startRoutine(Levelcompletion());
}

// Three causes lose: time, health, or soldiers used up without enough head shots. For mission 3
// the last means eight kills with fewer than three head shots.
void GameController::checkGameOver() {
    bool lost = Constants::TimeForWave <= kLossCountdownSeconds || Constants::playerHealth <= 0;
    // Every soldier down but too few of them by head shot.
    if (!lost && isHeadShotMission())
        lost = NoofEnemySoldiersDestroyed >= TargetNoOfEnemySoldiersDestroy &&
               NoofEnemySoldiersDestroyedByHeadShot < TargetNoOfHeadShots;
    if (!lost || Constants::isGameOver)
        return;
    // Health is checked first, so a mission that loses its last health as time runs out reports
    // the hull. The last text is reached only when neither health nor time is the cause.
    LossReason = Constants::playerHealth <= 0                      ? "Hull destroyed."
                 : Constants::TimeForWave <= kLossCountdownSeconds ? "Time ran out."
                                                                   : "Too few head shots.";
    // Keeps later frames from starting a second GameOver() routine. The retry and main menu
    // methods clear it before they load a scene.
    Constants::isGameOver = true;
    startRoutine(GameOver());
}

// The four handlers only count; judging waits for update(). A kill that raises both soldier lists
// between two updates is thus judged with both counters raised, whichever list came first.
void GameController::AddEnemyDestroyedByHeadShot() {
    ++NoofEnemySoldiersDestroyedByHeadShot;
}
void GameController::AddEnemyDestroyed() {
    ++NoofEnemySoldiersDestroyed;
}
void GameController::AddHeliDestroyed() {
    ++NoofHelisDestroyed;
}
void GameController::AddObjectDestroyed() {
    ++NoofObjectsDestroyed;
}
void GameController::GoalReached() {
    // Goals reached after the result is decided change nothing.
    if (!Constants::IsLevelCompleted && !Constants::isGameOver)
        ++NoofGoalsReached;
}

// Rounds to the nearest second: a start of 300 with 187.6 left gives 112.4, so 112. A countdown
// below 0 is read as 0, which caps the result at the full time, and the outer max covers a
// countdown raised above its start.
int GameController::secondsUsed() const {
    return std::max(0, int(std::lround(countdownSeconds_ - std::max(Constants::TimeForWave, 0.0f))));
}

int GameController::storedCoins() const {
    return std::max(0, engine().prefs().getInt(Constants::PLAYER_PREF_COINS, 0));
}

// A total that fell reads as no gain: 200 at the start and 250 at the win gives 50, while 200 and
// 120 gives 0.
int GameController::coinsEarnedAtWin() const {
    return std::max(0, winCoins_ - startCoins_);
}

void GameController::GamePaused() {
    // Once a result is decided, only the controls below are hidden. Halting then would stop game
    // time, on which the result routines wait, and would put the pause layer in the way of the
    // result layer.
    if (!Constants::isGameOver && !Constants::IsLevelCompleted) {
        halt(0.0f, 0.0f);
        Constants::isGamePaused = true;
        Constants::isGameSlow = true;
        setShown(GamePausedLayer, true, "GamePausedLayer");
    }
    setShown(UpMovementButton, false, "UpMovementButton");
    setShown(DownMovementButton, false, "DownMovementButton");
    setShown(PauseButton, false, "PauseButton");
    setShown(HelpButton, false, "HelpButton");
    setShown(FireButton, false, "FireButton");
    setShown(Slider, false, "Slider");
}

// Ends the halt of both GamePaused() and ShowObjective(), but hides only the pause layer and
// brings back no controls; ShowHUDLayer() is a separate message for that.
void GameController::GameResume() {
    Constants::isGamePaused = false;
    Constants::isGameSlow = false;
    setShown(GamePausedLayer, false, "GamePausedLayer");
    halt(1.0f, 1.0f);
}

// Halts like a pause but leaves isGamePaused as it was, so readers of that flag do not see this as
// a pause.
void GameController::ShowObjective() {
    Constants::isGameSlow = true;
    halt(0.0f, 0.0f);
    setMissionEntryShown(ObjectiveText, "ObjectiveText");
    setShown(GameObjectiveLayer, true, "GameObjectiveLayer");
    setShown(LevelStartObjectiveLayer, true, "LevelStartObjectiveLayer");
    HideHUDLayer();
    // HideHUDLayer() deals only with the unzoomed sniper crosshair, so the zoomed view has to be
    // hidden here.
    if (Constants::isSniperGun && Constants::isGameZoom)
        setShown(ZoomViewImage, false, "ZoomViewImage");
}

// The six controls that HideHUDLayer and ShowHUDLayer both switch, in their order.
void GameController::setHudControlsShown(bool shown) const {
    setShown(AimButton, shown, "AimButton");
    setShown(ReverseButton, shown, "ReverseButton");
    setShown(FireButton, shown, "FireButton");
    setShown(Slider, shown, "Slider");
    setShown(PauseButton, shown, "PauseButton");
    setShown(HelpButton, shown, "HelpButton");
}

void GameController::HideHUDLayer() {
    setHudControlsShown(false);
    if (Constants::isSniperGun)
        setShown(SniperZoomButton, false, "SniperZoomButton");
    // While zoomed, the crosshair is left in whatever state it has.
    if (Constants::isSniperGun && !Constants::isGameZoom)
        setShown(CrossHairGreen, false, "CrossHairGreen");
    if (Constants::isMachineGun)
        setShown(CrossHairGreen, false, "CrossHairGreen");
}

// Not a full mirror of HideHUDLayer(): with the sniper gun only the zoom button returns, while
// CrossHairGreen and ZoomViewImage keep their state.
void GameController::ShowHUDLayer() {
    setHudControlsShown(true);
    if (Constants::isSniperGun)
        setShown(SniperZoomButton, true, "SniperZoomButton");
    if (Constants::isMachineGun)
        setShown(CrossHairGreen, true, "CrossHairGreen");
}

// The halt follows the wait, through StopGame() at the end of StartNewLevel(). A time scale of 0
// set at the win would keep this wait from ending.
tw::Routine GameController::Levelcompletion() {
    co_await tw::wait(kResultDelaySeconds); // game time: it stretches in slow motion
    StartNewLevel();
}

void GameController::StartNewLevel() {
    tw::Prefs& prefs = engine().prefs();
    // This is the preference's key, not its value. Each getInt() below reads afresh, so the reads
    // after addInt() see the raised number.
    const std::string& unlocked = Constants::PLAYER_PREF_LEVELS_UNLOCKED;
    if (isOperation()) {
        // An operation opens no mission: it keeps its own result.
        OperationResult::record(prefs, OperationName, winSecondsUsed_);
    } else {
        // Only winning the highest open mission opens the next one.
        if (Constants::LevelCount == prefs.getInt(unlocked)) {
            // With mission 4 as the highest open one, winning it stores 5, while replaying mission
            // 2 changes nothing. The limit is checked after the step: 14 becomes 15 and stays, 15
            // becomes 16 and is stored as 1.
            prefs.addInt(unlocked, 1);
            if (prefs.getInt(unlocked) > kHighestUnlockable)
                prefs.setInt(unlocked, 1);
        }
        // Follows the step above, so it names the newest open mission rather than the one just
        // played: winning mission 2 with 5 open stores 5.
        prefs.setInt(Constants::PLAYER_PREF_CURRENT_LEVEL_VALUE, prefs.getInt(unlocked));
    }

    bool review = false;
    if (!Constants::isappreviewed) {
        const std::string& count = Constants::PLAYER_PREF_APP_REVIEW;
        // The clamp keeps the new count between 1 and 3, so the equality test below cannot be
        // jumped over. A stored 0 becomes 1 and 2 becomes 3, which prompts; a stored 7 is read as
        // 2 and prompts too, and -4 is read as 0 and becomes 1.
        prefs.setInt(count, std::clamp(prefs.getInt(count), 0, kWinsPerReviewPrompt - 1) + 1); // a damaged count prompts soon
        if (prefs.getInt(count) == kWinsPerReviewPrompt) {
            review = true;
            setShown(AppReviewLayer, true, "AppReviewLayer");
            setShown(LevelAccomplishedLayer, false, "LevelAccomplishedLayer");
            // Starts the next round of three wins; the prompt returns as long as isappreviewed
            // stays false.
            prefs.setInt(count, 0);
        }
    }
    // The review layer takes the place of the level-complete layer, so a win shows one of the two.
    if (!review)
        setShown(LevelAccomplishedLayer, true, "LevelAccomplishedLayer");

    setShown(UpMovementButton, false, "UpMovementButton");
    setShown(DownMovementButton, false, "DownMovementButton");
    setShown(PauseButton, false, "PauseButton");
    setShown(HelpButton, false, "HelpButton");
    setShown(FireButton, false, "FireButton");
    setShown(Slider, false, "Slider");
    setShown(ZoomButton, false, "ZoomButton");
    setShown(SwitchWeaponButton, false, "SwitchWeaponButton");
    setShown(ReverseButton, false, "ReverseButton");
    StopGame();
}

// Sets the paused flag without showing the pause layer, since a result layer is already up when
// StartNewLevel() calls this. ContinueGame() clears the flag.
void GameController::StopGame() {
    Constants::isGamePaused = true;
    halt(0.0f, 0.0f);
}

// Waits before halting for the same reason as Levelcompletion(). It writes no preference, so a
// loss leaves the stored progress alone.
tw::Routine GameController::GameOver() {
    co_await tw::wait(kResultDelaySeconds);
    halt(0.0f, 0.0f);
    setShown(GameOverLayer, true, "GameOverLayer");
    setShown(UpMovementButton, false, "UpMovementButton");
    setShown(DownMovementButton, false, "DownMovementButton");
    setShown(PauseButton, false, "PauseButton");
    setShown(HelpButton, false, "HelpButton");
    setShown(ZoomButton, false, "ZoomButton");
    setShown(Slider, false, "Slider");
    setShown(FireButton, false, "FireButton");
    setShown(SwitchWeaponButton, false, "SwitchWeaponButton");
    // Shown after a loss, whereas the win path hides it.
    setShown(ReverseButton, true, "ReverseButton");
}

void GameController::ContinueGame() {
    Constants::isGamePaused = false;
    // Time scale and volume belong to the engine, not the scene, so the halt has to be lifted here
    // or it would carry over into the scene loaded next.
    halt(1.0f, 1.0f);
    engine().scenes().loadScene(isOperation() ? operationsMenu() : std::string("LevelSelectionNew"));
}

void GameController::GoToMainMenu() {
    tw::Log::debug("Main Menu ");
    Constants::isGameOver = false;
    engine().setMasterVolume(1.0f); // the time scale is left to the menu
    engine().scenes().loadScene(isOperation() ? operationsMenu() : std::string("MainMenuScene"));
}

std::string GameController::operationsMenu() const {
    return engine().scenes().indexOf("Operations") >= 0 ? "Operations" : "MainMenuScene";
}

// Loads the active scene by its current name, so an operation needs no scene name of its own in
// the code. start() then sets flags, health and countdown anew.
void GameController::reloadOperation() {
    engine().scenes().loadScene(engine().scenes().activeSceneName());
}

// Restores the volume but not the time scale, which stays at the 0 set by GameOver(). A reloaded
// operation sets it to 0 in start() anyway.
void GameController::GameOverReload() {
    tw::Log::debug("In game over reload");
    Constants::isGameOver = false;
    setShown(GameOverLayer, false, "GameOverLayer");
    engine().setMasterVolume(1.0f);
    if (isOperation()) {
        reloadOperation();
        return;
    }
    engine().scenes().loadScene("SelectLevel");
}

// Unlike GameOverReload(), this lifts the whole halt and hides no layer, and a numbered mission
// goes to "Level1" instead of the selection screen.
void GameController::GameReload() {
    Constants::isGameOver = false;
    halt(1.0f, 1.0f);
    if (isOperation()) {
        reloadOperation();
        return;
    }
    engine().scenes().loadScene("Level1");
}

// An operation has no following level, so it plays its own scene again.
void GameController::NewLevel() {
    if (isOperation()) {
        reloadOperation();
        return;
    }
    engine().scenes().loadScene("Level2");
}

// Gives the private NewLevel() a name that messages can reach.
void GameController::StopAnimationAndStartNewLevel() {
    NewLevel();
}

// Begins a chain: a wait of 0.5 seconds, then the tween with its delay of 2 and move of 1, then
// InitializeGameValues(), about 3.5 seconds in all.
void GameController::WaitForLevelStart() {
    startRoutine(LevelStartRoutine());
}

tw::Routine GameController::LevelStartRoutine() {
    co_await tw::wait(kLevelStartWaitSeconds);
    StopNewLevelAnimationAndStartNewLevel();
}

void GameController::StopNewLevelAnimationAndStartNewLevel() {
    tw::Tweens& tweens = tw::Tweens::of(engine());
    if (tw::GameObject* anim = LevelStartanim.get()) {
        // The move is relative to where the object stands. Completion is sent to this object by
        // name, so "InitializeGameValues" must stay registered as a message in registerType().
        tweens.moveBy(*anim, {0.0f, kLevelStartAnimRise, 0.0f}, kLevelStartAnimSeconds)
            .ease(tw::Ease::easeInOutExpo)
            .delay(kLevelStartAnimDelay)
            .onComplete(gameObject(), "InitializeGameValues");
        return;
    }
    // Nothing to animate: the counters are still reset when the animation would have ended.
    tw::Log::debug("GameController: LevelStartanim is not set; not animated");
    // Delay and move time are added, 2 + 1 = 3 seconds, to match the animated case.
    tweens.delay(gameObject(), kLevelStartAnimDelay + kLevelStartAnimSeconds)
        .onComplete(gameObject(), "InitializeGameValues");
}

// Not a full restart: targets, countdown, health and IsLevelCompleted stay as they are. Kills and
// goals counted before the animation ends are dropped.
void GameController::InitializeGameValues() {
    Constants::isGameOver = false;
    Constants::isGamePaused = false;
    NoofHelisDestroyed = 0;
    NoofEnemySoldiersDestroyed = 0;
    NoofEnemySoldiersDestroyedByHeadShot = 0;
    NoofObjectsDestroyed = 0;
    NoofGoalsReached = 0;
}

void GameController::setBlast() {
    isPlaneCrash = true;
}

// Serves both ways: (0, 0) stops time and sound, (1, 1) brings them back. update() still runs at
// time scale 0, so the win and loss tests go on while halted.
void GameController::halt(float timeScale, float volume) const {
    engine().time().setTimeScale(timeScale);
    engine().setMasterVolume(volume);
}

void GameController::setShown(const tw::ObjectRef& object, bool shown, const char* field) const {
    if (tw::GameObject* o = object.get()) {
        o->setActive(shown);
        return;
    }
    tw::Log::debug(std::string("GameController: ") + field + " is not set; not " + (shown ? "shown" : "hidden"));
}

// Operations use entry 0 and mission n uses entry n - 1. It only shows the chosen entry and never
// hides the others, so those must already be inactive in the scene. A LevelCount of 0 gives index
// -1 and ends in the log line.
void GameController::setMissionEntryShown(const std::vector<tw::ObjectRef>& entries, const char* field) const {
    int index = isOperation() ? 0 : Constants::LevelCount - 1;
    if (index < 0 || index >= int(entries.size())) {
        tw::Log::debug(std::string("GameController: ") + field + " has no entry for mission " +
                       std::to_string(Constants::LevelCount) + "; nothing shown");
        return;
    }
    setShown(entries[size_t(index)], true, field);
}

// The strings are the names by which fields are set and messages arrive, so renaming one breaks
// whoever uses the old name, including the tween completions above. The four event-hub handlers
// are absent because they are subscribed directly, and the private start and win values are not
// exposed.
void GameController::registerType(tw::TypeRegistry& registry) {
    registry.add<GameController>("GameController")
        .field("TargetNoOfHelisDestroy", &GameController::TargetNoOfHelisDestroy)
        .field("TargetNoOfEnemySoldiersDestroy", &GameController::TargetNoOfEnemySoldiersDestroy)
        .field("TargetNoOfHeadShots", &GameController::TargetNoOfHeadShots)
        .field("NoofHelisDestroyed", &GameController::NoofHelisDestroyed)
        .field("NoofEnemySoldiersDestroyed", &GameController::NoofEnemySoldiersDestroyed)
        .field("NoofEnemySoldiersDestroyedByHeadShot", &GameController::NoofEnemySoldiersDestroyedByHeadShot)
        .field("EnemiesKilled", &GameController::EnemiesKilled)
        .field("HeadShots", &GameController::HeadShots)
        .field("Helis", &GameController::Helis)
        .field("GameOverLayer", &GameController::GameOverLayer)
        .field("LossReason", &GameController::LossReason)
        .field("GamePausedLayer", &GameController::GamePausedLayer)
        .field("LevelAccomplishedLayer", &GameController::LevelAccomplishedLayer)
        .field("AppReviewLayer", &GameController::AppReviewLayer)
        .field("GameObjectiveLayer", &GameController::GameObjectiveLayer)
        .field("LevelStartObjectiveLayer", &GameController::LevelStartObjectiveLayer)
        .field("LevelStartanim", &GameController::LevelStartanim)
        .field("Objectives", &GameController::Objectives)
        .field("ObjectiveText", &GameController::ObjectiveText)
        .field("UpMovementButton", &GameController::UpMovementButton)
        .field("DownMovementButton", &GameController::DownMovementButton)
        .field("PauseButton", &GameController::PauseButton)
        .field("HelpButton", &GameController::HelpButton)
        .field("FireButton", &GameController::FireButton)
        .field("ZoomButton", &GameController::ZoomButton)
        .field("SwitchWeaponButton", &GameController::SwitchWeaponButton)
        .field("ReverseButton", &GameController::ReverseButton)
        .field("AimButton", &GameController::AimButton)
        .field("Slider", &GameController::Slider)
        .field("SniperZoomButton", &GameController::SniperZoomButton)
        .field("ZoomViewImage", &GameController::ZoomViewImage)
        .field("CrossHairGreen", &GameController::CrossHairGreen)
        .field("isPlaneCrash", &GameController::isPlaneCrash)
        .field("OperationName", &GameController::OperationName)
        .field("OperationSeconds", &GameController::OperationSeconds)
        .field("TargetNoOfObjectsDestroy", &GameController::TargetNoOfObjectsDestroy)
        .field("NoofObjectsDestroyed", &GameController::NoofObjectsDestroyed)
        .field("TargetNoOfGoals", &GameController::TargetNoOfGoals)
        .field("NoofGoalsReached", &GameController::NoofGoalsReached)
        .field("ObjectsDestroyed", &GameController::ObjectsDestroyed)
        .field("Goals", &GameController::Goals)
        .message("GoalReached", &GameController::GoalReached)
        .message("GamePaused", &GameController::GamePaused)
        .message("GameResume", &GameController::GameResume)
        .message("ShowObjective", &GameController::ShowObjective)
        .message("HideHUDLayer", &GameController::HideHUDLayer)
        .message("ShowHUDLayer", &GameController::ShowHUDLayer)
        .message("ContinueGame", &GameController::ContinueGame)
        .message("GoToMainMenu", &GameController::GoToMainMenu)
        .message("setBlast", &GameController::setBlast)
        .message("GameReload", &GameController::GameReload)
        .message("GameOverReload", &GameController::GameOverReload)
        .message("StopAnimationAndStartNewLevel", &GameController::StopAnimationAndStartNewLevel)
        .message("WaitForLevelStart", &GameController::WaitForLevelStart)
        .message("StopNewLevelAnimationAndStartNewLevel", &GameController::StopNewLevelAnimationAndStartNewLevel)
        .message("InitializeGameValues", &GameController::InitializeGameValues)
        .message("StopGame", &GameController::StopGame)
        .routine("Levelcompletion", &GameController::Levelcompletion)
        .routine("GameOver", &GameController::GameOver)
        .routine("LevelStartRoutine", &GameController::LevelStartRoutine);
}
