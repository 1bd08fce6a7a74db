#pragma once
// The game's process-wide state: the selected mission, the countdown, the player's health, the mode flags
// every component polls, a few tuning values and the stored-setting keys. The values are set once when the
// program starts and keep through scene loads; nothing here is saved by itself (progress goes through the
// engine's stored settings under the keys below).
#include <string>

class Constants {
public:
    // Stored-setting keys; each stores a whole number.
    static inline std::string PLAYER_PREF_LEVELS_UNLOCKED = "levels_unlocked";     // highest open mission, 1-based
    static inline std::string PLAYER_PREF_APP_REVIEW = "app_review";               // wins since the review prompt
    static inline std::string PLAYER_PREF_CURRENT_LEVEL_VALUE = "current_level";   // copy of levels_unlocked
    static inline std::string PLAYER_PREF_CURRENT_LEVEL_WEAPON = "current_weapon"; // 1 sniper rifle, 0 machine gun
    static inline std::string GAME_MUSIC = "game_music";                           // 1: the lightning sound plays
    static inline std::string PLAYER_PREF_COINS = "coins";                         // coin total; ADreward alone writes
    /// The store package identifier the main menu's rate link is built from.
    static inline std::string GAME_PACKAGE_NAME = "com.tidewatch.game";

    // Mission state.
    static inline int LevelCount = 0;                        // selected mission, 1..10
    static inline float TimeForWave = 10.0f;                 // seconds left on the mission countdown
    static inline float playerTotalHealth = 500.0f;          // full health of the player
    static inline float playerHealth = 0.0f;                 // current health; set to full at mission start
    static inline int SoldierHealth = 10;                    // hit points of a fresh enemy soldier
    static inline float PlayerBulletFactorSniperGun = 10.0f; // hit points one sniper body shot takes
    static inline float SniperGunReload = 1.0f;              // copied into the rifle when it is made

    // Mode flags.
    static inline bool isGameOver = false;           // the mission is lost; the game-over sequence runs
    static inline bool IsLevelCompleted = false;     // the mission is won
    static inline bool isGamePaused = false;         // paused, or halted after a win
    static inline bool isGameSlow = false;           // halted or in slow motion: countdown and enemy hits stop
    static inline bool isGameZoom = false;           // a zoomed view is on
    static inline bool isSniperGun = false;          // the player holds the sniper rifle
    static inline bool isMachineGun = false;         // the player holds the machine gun
    static inline bool isMachineGunSelected = false; // zoomed view: machine gun, not missile, is active
    static inline bool isCameraSwitch = false;       // zoomed view: the switch-weapon toggle
    static inline bool ishelpon = false;             // the help screen is open
    static inline bool startbuttonpressed = false;   // the start-mission button was pressed
    static inline bool isappreviewed = false;        // the review prompt was answered (lasts for the run)

    /// Puts every field back to its value at program start, as a new run of the app would see it. For
    /// tests and tools that run several sessions in one process; the game itself never calls it.
    static void restoreInitialValues();
};
