/*
 * Publishes the core components and the shared Constants to the type registry under text names.
 * registerCore is the entry point: it registers the Constants set itself, then passes the same
 * registry to each component's own registerType, which keeps a component's names beside its code.
 */
#include "core/RegisterCore.h"

#include "core/Constants.h"
#include "core/EventBroadcaster.h"
#include "core/GameController.h"
#include "core/HealthBarManager.h"
#include "core/SoundManagerScript.h"
#include "core/Timer.h"
#include "core/TimerTextScript.h"
#include "platform/scene/TypeRegistry.h"

namespace {

// Each entry pairs a text name with the address of a Constants variable, not with a copy of its
// value. The text is independent of the C++ identifier: renaming a variable leaves the registered
// name as it was until the string is changed too.
void registerConstants(tw::TypeRegistry& registry) {
    registry.globals("Constants")
        .field("PLAYER_PREF_LEVELS_UNLOCKED", &Constants::PLAYER_PREF_LEVELS_UNLOCKED)
        .field("PLAYER_PREF_APP_REVIEW", &Constants::PLAYER_PREF_APP_REVIEW)
        .field("PLAYER_PREF_CURRENT_LEVEL_VALUE", &Constants::PLAYER_PREF_CURRENT_LEVEL_VALUE)
        .field("PLAYER_PREF_CURRENT_LEVEL_WEAPON", &Constants::PLAYER_PREF_CURRENT_LEVEL_WEAPON)
        .field("GAME_MUSIC", &Constants::GAME_MUSIC)
        .field("GAME_PACKAGE_NAME", &Constants::GAME_PACKAGE_NAME)
        .field("LevelCount", &Constants::LevelCount)
        .field("TimeForWave", &Constants::TimeForWave)
        .field("playerTotalHealth", &Constants::playerTotalHealth)
        .field("playerHealth", &Constants::playerHealth)
        .field("SoldierHealth", &Constants::SoldierHealth)
        .field("PlayerBulletFactorSniperGun", &Constants::PlayerBulletFactorSniperGun)
        .field("SniperGunReload", &Constants::SniperGunReload)
        .field("isGameOver", &Constants::isGameOver)
        .field("IsLevelCompleted", &Constants::IsLevelCompleted)
        .field("isGamePaused", &Constants::isGamePaused)
        .field("isGameSlow", &Constants::isGameSlow)
        .field("isGameZoom", &Constants::isGameZoom)
        .field("isSniperGun", &Constants::isSniperGun)
        .field("isMachineGun", &Constants::isMachineGun)
        .field("isMachineGunSelected", &Constants::isMachineGunSelected)
        .field("isCameraSwitch", &Constants::isCameraSwitch)
        .field("ishelpon", &Constants::ishelpon)
        .field("startbuttonpressed", &Constants::startbuttonpressed)
        .field("isappreviewed", &Constants::isappreviewed);
}

} // namespace

// A new core component needs its registerType call added here; nothing in this function discovers
// types by itself. The caller has to register the audio types before this runs, because the last
// call registers a component with audio clip fields.
void registerCore(tw::TypeRegistry& registry) {
    registerConstants(registry);
    EventBroadcaster::registerType(registry);
    Timer::registerType(registry);
    GameController::registerType(registry);
    HealthBarManager::registerType(registry);
    TimerTextScript::registerType(registry);
    SoundManagerScript::registerType(registry);
}
