#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/fwd.h"

namespace tw {

/// Project-wide settings read at start from content/project.json:
///
///     {"layers": {"8": "HUD", "9": "Enemy"}, "ignoreLayerCollisions": [["Enemy", "Enemy"]]}
///
/// Layer numbers are 8..31 (0..7 are the engine's own); a name may be used once. Each entry of
/// "ignoreLayerCollisions" names two layers (engine or project) whose colliders never meet.
struct ProjectSettings {
    std::map<int, std::string> layers;
    std::vector<std::pair<int, int>> ignoredLayerPairs;

    /// Reads the file; throws DataError naming the file and the JSON pointer of a bad entry.
    static ProjectSettings load(const std::string& path);
    /// Names the layers in the engine, so scene files can use them, and sets its layer collision matrix.
    void apply(Engine& engine) const;

private:
    static void readIgnoredPairs(const nlohmann::json& doc, const std::string& path, ProjectSettings& settings);
};

} // namespace tw
