#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/fwd.h"

namespace tw {

/// Builds scene objects from the JSON scene and prefab form:
///
///     {"objects": [ {"name": "Cart", "tag": "Vehicle", "layer": 8, "active": true,
///                    "transform": {"position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
///                    "components": [ {"type": "Spinner", "speed": 2.0} ],
///                    "children": [ ... ] },
///                   {"name": "Crate1", "prefab": "Crate", "transform": {...},
///                    "components": [ {"type": "Spinner", "speed": 3} ],
///                    "overrides": {"Lid": {"active": false}} } ],
///      "environment": { ... renderer settings ... } }
///
/// References name objects by slash path from the file's root objects ("Panel/OkButton"); inside a
/// prefab, from the prefab's root ("." is the root itself). {"prefab": "Crate"} names a prefab template.
/// Every error names the file and the JSON pointer: "scenes/x.json:/objects/3/components/0/speed: ...".
class SceneLoader {
public:
    explicit SceneLoader(Engine& engine) : engine_(&engine) {}

    /// Deepest object hierarchy a scene or prefab may build, prefabs inside prefabs included (levels).
    static constexpr int kMaxObjectDepth = 40;

    struct Built {
        std::vector<GameObject*> roots;
        nlohmann::json environment;
        std::string path;
    };

    /// Reads and builds a scene file's objects, detached (no call-backs yet). Throws DataError; on a throw
    /// nothing is left behind.
    Built build(const std::string& path);
    /// Builds from an already parsed document; `file` is used in error messages.
    Built build(const nlohmann::json& doc, const std::string& file);
    /// Wakes the built objects: awake and onEnable in file order.
    void activate(Built& built);

    /// Builds one object tree (prefab form) detached; references resolve inside it. Throws DataError.
    GameObject* buildObject(const nlohmann::json& object, const std::string& file, const std::string& pointer);

    /// Reads a JSON file, throwing DataError naming the file and the line on a syntax error.
    static nlohmann::json readJson(const std::string& path);

private:
    Engine* engine_;
};

} // namespace tw
