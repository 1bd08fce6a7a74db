#pragma once
#include "core/Constants.h"

namespace PropsHalt {
/// Radar dishes and fans stand still while the game is paused, won or lost.
inline bool halted() { return Constants::isGamePaused || Constants::IsLevelCompleted || Constants::isGameOver; }
} // namespace PropsHalt
