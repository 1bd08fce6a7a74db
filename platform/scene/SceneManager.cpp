/*
 * Keeps the list of loadable scenes and swaps the running scene for one read from disk. loadScene
 * only stores an index in pending_, which applyPending later takes out and loads, while
 * loadSceneNow and loadSceneFileNow act at once. Both routes end in loadFile, which builds the new
 * scene before clearing the old one and then records the active name, index and path.
 */
#include "platform/scene/SceneManager.h"

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/ContentName.h"
#include "platform/core/DataError.h"
#include "platform/core/JsonParse.h"
#include "platform/core/Log.h"
#include "platform/data/SceneLoader.h"
#include "platform/scene/Engine.h"

namespace tw {

// Entries are gathered in a local list and installed only at the end, so a DataError part-way
// leaves the previous build list in force. The error names the entry at fault, as in
// "build.json:/2/names".
void SceneManager::loadBuildList(const std::string& path) {
    if (std::ifstream probe(path); !probe)
        throw DataError(path, "cannot open the build list");
    nlohmann::json j = readJsonFile(path);
    if (!j.is_array())
        throw DataError(path + ":", "expected an array of {\"file\", \"names\"}");
    std::vector<BuildEntry> list;
    for (size_t i = 0; i < j.size(); ++i) {
        std::string where = path + ":/" + std::to_string(i);
        const auto& e = j[i];
        if (!e.is_object() || !e.contains("file") || !e["file"].is_string())
            throw DataError(where, "expected {\"file\": \"scene.json\", \"names\": [...]}");
        BuildEntry b;
        b.file = e["file"].get<std::string>();
        if (!isConfinedName(b.file))
            throw DataError(where + "/file", "a scene file must lie inside the scenes folder, got \"" + b.file + "\"");
        if (e.contains("names")) {
            if (!e["names"].is_array())
                throw DataError(where + "/names", "expected an array of scene names");
            for (auto& n : e["names"]) {
                if (!n.is_string())
                    throw DataError(where + "/names", "expected an array of scene names");
                b.names.push_back(n.get<std::string>());
            }
        }
        // An entry without names answers to its file name minus the extension, "cave.json" to
        // "cave". This also guarantees the first name that loadSceneNow reads with front().
        if (b.names.empty())
            b.names.push_back(b.file.substr(0, b.file.rfind('.')));
        list.push_back(std::move(b));
    }
    std::string folder = path.substr(0, path.find_last_of('/'));
    setBuildList(std::move(list), folder);
}

// Each entry needs at least one name here too, since nothing is checked or filled in.
void SceneManager::setBuildList(std::vector<BuildEntry> list, std::string scenesFolder) {
    build_ = std::move(list);
    folder_ = std::move(scenesFolder);
}

// The match is exact and case-sensitive; if two entries share a name, the earlier one wins.
int SceneManager::indexOf(std::string_view name) const {
    for (size_t i = 0; i < build_.size(); ++i)
        for (auto& n : build_[i].names)
            if (n == name)
                return int(i);
    return -1;
}

bool SceneManager::loadScene(std::string_view name) {
    int i = indexOf(name);
    if (i < 0) {
        Log::error("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build list");
        return false;
    }
    // A later request in the same frame overwrites this one, and true means accepted, not loaded.
    pending_ = i;
    return true;
}

bool SceneManager::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= int(build_.size())) {
        Log::error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not in the build list");
        return false;
    }
    pending_ = buildIndex;
    return true;
}

void SceneManager::applyPending() {
    if (pending_ < 0)
        return;
    int i = pending_;
    // Cleared before loading, so a failed load is not retried at the next call and a request made
    // while the scene loads is kept for that call.
    pending_ = -1;
    loadSceneNow(i);
}

bool SceneManager::loadSceneNow(std::string_view nameOrIndex) {
    int i = indexOf(nameOrIndex);
    // Names were tried first, so a scene named "3" wins over index 3. Only pure digits count as an
    // index, which rules out "-1" and "2a".
    if (i < 0 && !nameOrIndex.empty() && nameOrIndex.find_first_not_of("0123456789") == std::string_view::npos) {
        // Digits too many for an int name no scene either: the index stays -1.
        std::from_chars(nameOrIndex.data(), nameOrIndex.data() + nameOrIndex.size(), i);
    }
    if (i < 0 || i >= int(build_.size())) {
        // The bounds help whoever typed the name or index: which indexes exist, and a name to try.
        lastError_ = "no scene \"" + std::string(nameOrIndex) + "\" in the build list (" +
                     (build_.empty() ? std::string("it is empty")
                                     : "indexes 0.." + std::to_string(build_.size() - 1) + " or names such as \"" +
                                           build_.front().names.front() + "\"") +
                     ")";
        Log::error(lastError_);
        return false;
    }
    return loadSceneNow(i);
}

bool SceneManager::loadSceneNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= int(build_.size())) {
        lastError_ = "no scene with build index " + std::to_string(buildIndex);
        Log::error(lastError_);
        return false;
    }
    const BuildEntry& b = build_[size_t(buildIndex)];
    return loadFile(folder_ + "/" + b.file, b.names.front(), buildIndex);
}

// The index comes from the name alone: a name found in the build list takes that entry's index,
// whatever the path.
bool SceneManager::loadSceneFileNow(const std::string& path, const std::string& name) {
    return loadFile(path, name, indexOf(name));
}

bool SceneManager::loadFile(const std::string& path, const std::string& name, int index) {
    Engine::Scope scope(*engine_);
    SceneLoader loader(*engine_);
    try {
        // Built detached first: a file with an error leaves the running scene as it was.
        auto built = loader.build(path);
        // The unloading notice goes out while the old objects still exist. The active fields are
        // set before activation, so code run by it already sees the new scene's name.
        engine_->notifySceneUnloading();
        engine_->scene().clearForLoad();
        activeName_ = name;
        activeIndex_ = index;
        activePath_ = path;
        loader.activate(built);
        engine_->notifySceneLoaded();
        lastError_.clear();
        Log::info("loaded scene \"" + name + "\" from " + path);
        return true;
    } catch (const DataError& e) {
        // Only DataError turns into a false result; other exceptions pass on to the caller.
        lastError_ = e.what();
        Log::error(std::string("scene load failed: ") + e.what());
        return false;
    }
}

} // namespace tw
