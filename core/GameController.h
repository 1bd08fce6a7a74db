#pragma once
// The level controller of every mission scene, on the scene object "GameController".
//
// Rules: at level start it writes the mission's targets and countdown from the mission table; three
// counters follow the event hub (soldier kills, head-shot kills, helicopters); every frame it shows the
// counters on the HUD, then tests for a win, then for a loss.
//
// Flow: the mission starts frozen behind its objective layer (time scale 0) until the start-mission
// button; pause, help and the HUD sets are messages by name to "GameController"; a win waits one second
// of game time, stores the progress and shows the level-complete (or review) layer; a loss waits one second
// and shows the game-over layer; both end halted (time scale 0, master volume 0).
//
// Operations (every playable scene but the numbered missions) name themselves in OperationName: they keep
// the scene's targets, run the countdown from OperationSeconds, show entry 0 of the objective lists, may
// also count destroyed objects ("ObjectDestroyed" on the event hub) and goals reached (the message
// "GoalReached"), store a win through OperationResult instead of opening missions, lead back to the
// "Operations" screen and retry their own scene.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
}

class GameController : public tw::Behaviour {
public:
    // Targets, written from the mission table at level start (missions 1 to 10); other missions keep the
    // scene's values.
    int TargetNoOfHelisDestroy = 0;
    int TargetNoOfEnemySoldiersDestroy = 0;
    int TargetNoOfHeadShots = 0; // missions 3, 5 and 7 only
    /// Why the mission was lost, for the game-over layer: "Time ran out.", "Hull destroyed." or "Too few
    /// head shots."; empty until then.
    std::string LossReason;
    // Counters, fed by the event hub.
    int NoofHelisDestroyed = 0;
    int NoofEnemySoldiersDestroyed = 0; // every soldier kill, head shot or not
    int NoofEnemySoldiersDestroyedByHeadShot = 0;
    // HUD texts of the three counters ("3/7").
    tw::ObjectRef EnemiesKilled;
    tw::ObjectRef HeadShots;
    tw::ObjectRef Helis;

    // Layers.
    tw::ObjectRef GameOverLayer;
    tw::ObjectRef GamePausedLayer;
    tw::ObjectRef LevelAccomplishedLayer;
    tw::ObjectRef AppReviewLayer;
    tw::ObjectRef GameObjectiveLayer;
    tw::ObjectRef LevelStartObjectiveLayer;
    tw::ObjectRef LevelStartanim;
    // Per mission, indexed by Constants::LevelCount - 1.
    std::vector<tw::ObjectRef> Objectives;
    std::vector<tw::ObjectRef> ObjectiveText;
    // HUD controls.
    tw::ObjectRef UpMovementButton;
    tw::ObjectRef DownMovementButton;
    tw::ObjectRef PauseButton;
    tw::ObjectRef HelpButton;
    tw::ObjectRef FireButton;
    tw::ObjectRef ZoomButton;
    tw::ObjectRef SwitchWeaponButton;
    tw::ObjectRef ReverseButton;
    tw::ObjectRef AimButton;
    tw::ObjectRef Slider;
    tw::ObjectRef SniperZoomButton;
    tw::ObjectRef ZoomViewImage;
    tw::ObjectRef CrossHairGreen;

    bool isPlaneCrash = false; // set by setBlast, cleared at level start

    // Operations. Empty name: a numbered mission.
    std::string OperationName;
    float OperationSeconds = 0.0f;    // the operation's countdown
    int TargetNoOfObjectsDestroy = 0; // targets without a counter of their own (ships, tanks, vehicles)
    int NoofObjectsDestroyed = 0;     // fed by the event hub's "ObjectDestroyed" list
    int TargetNoOfGoals = 0;          // markers, rings or gates to reach
    int NoofGoalsReached = 0;         // raised by the message "GoalReached"
    tw::ObjectRef ObjectsDestroyed;   // HUD text of the objects counter ("2/5"), when the scene has one
    tw::ObjectRef Goals;              // HUD text of the goals counter

    void onEnable() override;
    void onDisable() override;
    /// The start sequence: freezes the mission behind its objective layer.
    void start() override;
    /// Counter texts, win test, loss test; every frame whatever the time scale.
    void update() override;

    // Counter handlers, subscribed to the event hub while enabled.
    void AddEnemyDestroyedByHeadShot();
    void AddEnemyDestroyed();
    void AddHeliDestroyed();
    void AddObjectDestroyed();
    /// The player reached one of the operation's goals.
    void GoalReached();
    bool isOperation() const { return !OperationName.empty(); }
    /// The countdown the mission or operation started with, in seconds.
    float countdownSeconds() const { return countdownSeconds_; }
    /// Whole seconds of the countdown used so far, never below 0.
    int secondsUsed() const;
    /// Whole seconds of the countdown used at the moment of the win (0 before a win).
    int secondsUsedAtWin() const { return winSecondsUsed_; }
    /// The stored coin total at the moment of the win (at level start before a win).
    int coinsAtWin() const { return winCoins_; }
    /// Coins the stored total gained from level start to the win: the rewarded videos completed in between
    /// (a mission itself awards none). Never below 0.
    int coinsEarnedAtWin() const;

    // Operations reached by message name.
    void GamePaused();
    void GameResume();
    void ShowObjective();
    void HideHUDLayer();
    void ShowHUDLayer();
    void ContinueGame();
    void GoToMainMenu();
    void GameOverReload();
    void GameReload();
    void StopAnimationAndStartNewLevel();
    void WaitForLevelStart();
    void StopNewLevelAnimationAndStartNewLevel();
    void InitializeGameValues();
    void StopGame();
    void setBlast();
    /// Progression and the result layer, one second after the win.
    void StartNewLevel();

    // Stepped routines.
    tw::Routine Levelcompletion();
    tw::Routine GameOver();
    tw::Routine LevelStartRoutine();

    static void registerType(tw::TypeRegistry& registry);

private:
    void NewLevel();
    /// Writes the mission's targets and countdown from the mission table (and full health).
    void setUpMission();
    void updateCounterTexts();
    void checkLevelCompletion();
    void checkGameOver();
    bool isHeadShotMission() const;
    /// The scene Continue and Home lead to from an operation: "Operations" when the build has it.
    std::string operationsMenu() const;
    /// Reloads the operation's own scene (its retry).
    void reloadOperation();
    /// Shows or hides a referenced object; a missing one is left alone with a debug line naming the field.
    void setShown(const tw::ObjectRef& object, bool shown, const char* field) const;
    void setHudControlsShown(bool shown) const;
    void setMissionEntryShown(const std::vector<tw::ObjectRef>& entries, const char* field) const;
    void halt(float timeScale, float volume) const;
    /// The stored coin total; a damaged negative one reads as none.
    int storedCoins() const;

    bool warnedMissingText_ = false;
    float countdownSeconds_ = 0.0f; // the countdown at level start
    int winSecondsUsed_ = 0;        // countdown seconds used when the level was won
    int startCoins_ = 0;            // the stored coin total at level start
    int winCoins_ = 0;              // the stored coin total when the level was won
};
