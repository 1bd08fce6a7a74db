/*
 * Keeps a table from scene name to a function that builds that scene's autoplay, and formats the
 * result line that operation autoplays print.
 */
#include "app/OperationAutoplay.h"

#include <map>
#include <utility>

namespace tw {

namespace {

// The static map is built on the first call, so a registration finds it ready however early it
// runs.
std::map<std::string, AutoplayFactory>& factories() {
    // Filled once at start-up by registerGame(), read when --autoplay starts: never changed during a frame.
    static std::map<std::string, AutoplayFactory> registered;
    return registered;
}

} // namespace

void addOperationAutoplay(std::string scene, AutoplayFactory make) {
    factories()[std::move(scene)] = std::move(make);
}

std::unique_ptr<Autoplay> makeOperationAutoplay(const std::string& scene, Engine& engine) {
    auto it = factories().find(scene);
    // An empty factory counts as none, since calling an empty std::function throws.
    if (it == factories().end() || !it->second)
        return nullptr;
    return it->second(engine);
}

std::string operationResultLine(const std::string& scene, bool won, int secondsUsed, const std::string& counters,
                                int health) {
    std::string line = "operation " + scene + ": " + (won ? "won" : "lost") + " in " + std::to_string(secondsUsed) +
                       " s (";
    if (!counters.empty())
        line += counters + ", ";
    return line + "health " + std::to_string(health) + ")";
}

} // namespace tw
