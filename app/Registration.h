#pragma once
#include "app/GameHooks.h"
#include "platform/fwd.h"

namespace tw {

/// Registers every module's component types, global sets and services with the engine and fills in the
/// game's hooks. The one place the executable learns what the build contains. `headless`: the run has
/// no window and no sound device (services pick their null backends).
void registerGame(Engine& engine, GameHooks& hooks, bool headless);

} // namespace tw
