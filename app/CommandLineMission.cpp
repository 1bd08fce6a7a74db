/*
 * Stores the mission number first and then, only for a mission inside the tables, its countdown
 * and its weapon.
 */
#include "app/CommandLineMission.h"

#include "core/Constants.h"
#include "platform/scene/Engine.h"
#include "screens/ChangeMissionScript.h"

namespace tw {

void selectCommandLineMission(Engine& engine, int mission) {
    Constants::LevelCount = mission;
    Prefs& prefs = engine.prefs();
    if (!prefs.hasKey(Constants::PLAYER_PREF_LEVELS_UNLOCKED))
        prefs.setInt(Constants::PLAYER_PREF_LEVELS_UNLOCKED, 1);
    // The tables are indexed with mission - 1, so mission 0 or 11 must leave before the lookups.
    if (mission < 1 || mission > ChangeMissionScript::kMissions)
        return;
    Constants::TimeForWave = ChangeMissionScript::kTimeForWave[size_t(mission - 1)];
    prefs.setInt(Constants::PLAYER_PREF_CURRENT_LEVEL_WEAPON, ChangeMissionScript::kWeapon[size_t(mission - 1)]);
}

} // namespace tw
