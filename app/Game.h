#pragma once
#include <string>

#include "app/Options.h"

namespace tw {

/// Start-up and one run of the game: finds the content, sets up the engine (settings, seed, layers,
/// registration, build list), picks the driver, loads the start scene and runs frames until the run
/// ends. Returns the process exit code (app/ExitCode.h). Once per process: an optimised headless run
/// leaves its engine to the exit instead of freeing it.
int runGame(const Options& options, const std::string& executablePath);

/// The content folder: $TIDEWATCH_CONTENT, else the source tree's content/, else content/ next to (or
/// one above) the executable. Empty when none exists.
std::string findContentDir(const std::string& executablePath);

} // namespace tw
