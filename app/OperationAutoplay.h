#pragma once
// The autoplays of the operations, by scene name. Each operation registers its own from its own file
// (app/autoplay/<Scene>Autoplay.cpp); --autoplay picks the one of the loaded scene.
#include <functional>
#include <memory>
#include <string>

#include "app/Autoplay.h"
#include "platform/fwd.h"

namespace tw {

using AutoplayFactory = std::function<std::unique_ptr<Autoplay>(Engine&)>;

/// Registers the autoplay of the operation scene `scene`; a second registration of a scene replaces the first.
void addOperationAutoplay(std::string scene, AutoplayFactory make);
/// The autoplay registered for `scene`, made for `engine`; null when there is none.
std::unique_ptr<Autoplay> makeOperationAutoplay(const std::string& scene, Engine& engine);

/// The line an operation's autoplay prints when the run ends, in the form of the missions' line:
///     operation DeepPatrol: won in 85 s (goals 3/3, health 100)
/// `counters` is what the operation counts ("goals 3/3, ships 2/2"); empty leaves only the health.
std::string operationResultLine(const std::string& scene, bool won, int secondsUsed, const std::string& counters,
                                int health);

} // namespace tw
