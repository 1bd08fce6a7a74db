#pragma once
#include <map>
#include <string>

#include "platform/fwd.h"

namespace tw {

/// Project-wide settings read at start from content/project.json:
///
///     {"layers": {"8": "HUD", "9": "Enemy"}}
///
/// Layer numbers are 8..31 (0..7 are the engine's own); a name may be used once.
struct ProjectSettings {
    std::map<int, std::string> layers;

    /// Reads the file; throws DataError naming the file and the JSON pointer of a bad entry.
    static ProjectSettings load(const std::string& path);
    /// Names the layers in the engine, so scene files can use them.
    void apply(Engine& engine) const;
};

} // namespace tw
