#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/fwd.h"

namespace tw {

/// Prefabs: object recipes in content/prefabs/<Name>.json, each one object (with children) in the
/// scene-file form. A prefab is built once into a template object that never wakes; instantiating
/// copies the template. Prefabs may use other prefabs and override their values.
class PrefabLibrary {
public:
    explicit PrefabLibrary(Engine& engine) : engine_(&engine) {}
    ~PrefabLibrary();

    void setFolder(std::string folder) { folder_ = std::move(folder); }
    const std::string& folder() const { return folder_; }
    bool exists(const std::string& name) const;
    /// The template object, built on first use. Throws DataError for a bad or missing prefab file.
    GameObject& get(const std::string& name);
    /// True while the template of `name` is being built (a field of it names itself).
    bool building(const std::string& name) const;
    /// As get(), but null and a log line on failure.
    GameObject* tryGet(const std::string& name);
    /// Drops every template (engine teardown, tests).
    void clear();
    std::vector<std::string> names() const;

private:
    Engine* engine_;
    std::string folder_;
    std::map<std::string, GameObject*> templates_;
    std::vector<std::string> building_; // names being built, to catch a prefab that contains itself
};

} // namespace tw
