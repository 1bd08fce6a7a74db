/*
 * Builds a prefab's template object on first request and keeps it by name for later ones. get
 * checks that the file exists, notes the name in building_, has SceneLoader build the object and
 * caches it only once finished. A build that asks for other prefabs comes back through get, so
 * building_ acts as a stack of unfinished names.
 */
#include "platform/data/PrefabLibrary.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/DataError.h"
#include "platform/core/Log.h"
#include "platform/data/SceneLoader.h"
#include "platform/scene/Engine.h"

namespace tw {

PrefabLibrary::~PrefabLibrary() = default;

bool PrefabLibrary::exists(const std::string& name) const {
    if (templates_.count(name))
        return true;
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
        return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(folder_ + "/" + name + ".json", ec);
}

GameObject& PrefabLibrary::get(const std::string& name) {
    if (auto it = templates_.find(name); it != templates_.end())
        return *it->second;
    std::string path = folder_ + "/" + name + ".json";
    if (!exists(name))
        throw DataError(path, "no prefab \"" + name + "\"");
    // If A uses B and B uses A, building_ holds A and B when A is asked for again; without this
    // check the recursion would not end.
    if (std::find(building_.begin(), building_.end(), name) != building_.end())
        throw DataError(path, "prefab \"" + name + "\" contains itself");
    building_.push_back(name);
    try {
        nlohmann::json doc = SceneLoader::readJson(path);
        GameObject* root = SceneLoader(*engine_).buildObject(doc, path, "");
        if (root->name() == "GameObject")
            root->setName(name);
        templates_[name] = root;
        building_.pop_back();
        return *root;
    } catch (...) {
        // Nothing was cached for this name, so a later get tries the file again.
        building_.pop_back();
        throw;
    }
}

bool PrefabLibrary::building(const std::string& name) const {
    return std::find(building_.begin(), building_.end(), name) != building_.end();
}

GameObject* PrefabLibrary::tryGet(const std::string& name) {
    try {
        return &get(name);
    } catch (const DataError& e) {
        Log::error(e.what());
        return nullptr;
    }
}

// The destructor destroys no templates, so this has to run while the engine and its scene still
// exist.
void PrefabLibrary::clear() {
    for (auto& [n, o] : templates_)
        engine_->scene().destroy(o);
    templates_.clear();
}

std::vector<std::string> PrefabLibrary::names() const {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(folder_, ec))
        if (e.path().extension() == ".json")
            out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace tw
