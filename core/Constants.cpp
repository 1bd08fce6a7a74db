/*
 * Assigns each static field by hand the same default as its initializer in the class, so a changed
 * default or a new field has to be entered in both places.
 */
#include "core/Constants.h"

void Constants::restoreInitialValues() {
    PLAYER_PREF_LEVELS_UNLOCKED = "levels_unlocked";
    PLAYER_PREF_APP_REVIEW = "app_review";
    PLAYER_PREF_CURRENT_LEVEL_VALUE = "current_level";
    PLAYER_PREF_CURRENT_LEVEL_WEAPON = "current_weapon";
    GAME_MUSIC = "game_music";
    GAME_PACKAGE_NAME = "com.tidewatch.game";

    // Stands for no mission chosen yet: GameController's table lookup accepts 1 to 10.
    LevelCount = 0;
    TimeForWave = 10.0f;
    playerTotalHealth = 500.0f;
    playerHealth = 0.0f;
    SoldierHealth = 10;
    PlayerBulletFactorSniperGun = 10.0f;
    SniperGunReload = 1.0f;

    isGameOver = false;
    IsLevelCompleted = false;
    isGamePaused = false;
    isGameSlow = false;
    isGameZoom = false;
    isSniperGun = false;
    isMachineGun = false;
    isMachineGunSelected = false;
    isCameraSwitch = false;
    ishelpon = false;
    startbuttonpressed = false;
    isappreviewed = false;
}
