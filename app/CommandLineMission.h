#pragma once
#include "platform/fwd.h"

namespace tw {

/// --mission N: what the menus would have done before the mission scene opens. Selects mission N
/// (Constants.LevelCount), writes its countdown and stores its weapon in "current_weapon" as the mission
/// selection does, and, on a fresh settings file, opens mission 1 ("levels_unlocked" 1) as the main menu
/// does. Missions outside 1..10 only set LevelCount.
void selectCommandLineMission(Engine& engine, int mission);

} // namespace tw
