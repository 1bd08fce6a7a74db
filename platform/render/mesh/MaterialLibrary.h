#pragma once
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/render/mesh/Material.h"

namespace tw {

/// Materials by name: the built-ins ("default" lit white, "unlit", "water", "glass") and the recipes in
/// content/materials/<name>.json, read on first use:
///
///     {"color": "#d9c48c", "texture": "sand", "shading": "lit" | "unlit" | "water",
///      "emission": [0.2, 0.1, 0], "transparent": false, "doubleSided": false, "specular": 0.3,
///      "waves": {"height": 0.35, "length": 16, "speed": 2, "crestColor": "#dff2ff",
///                "shallowColor": "#45b3b8"}}
///
/// Every key is optional. A bad recipe logs one error naming the file and JSON pointer and its name gets
/// the magenta stand-in, so a broken file is visible but never fatal.
class MaterialLibrary {
public:
    MaterialLibrary();

    /// Where recipes are looked for; empty: built-ins only.
    void setFolder(std::string folder) { folder_ = std::move(folder); }
    /// True for built-ins, loaded materials and recipes present in the folder.
    bool exists(const std::string& name) const;
    /// The material, loading its recipe on first use; the stand-in (one warning) for an unknown name.
    const Material& get(const std::string& name);
    /// Loads the recipe of `name` now if it is not loaded; throws DataError naming its file and pointer
    /// for a bad one (the scene loader checks every material a scene names this way).
    void check(const std::string& name);
    /// Parses a recipe; throws DataError naming `file` and the pointer.
    static Material parse(const nlohmann::json& recipe, const std::string& name, const std::string& file);
    /// Adds or replaces a material (tests, tools); returns the stored one.
    const Material& add(Material material);

private:
    std::string folder_;
    std::map<std::string, std::unique_ptr<Material>> materials_;
    int nextId_ = 1;
};

} // namespace tw
