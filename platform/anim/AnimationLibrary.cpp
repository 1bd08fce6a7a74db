/*
 * Loads JSON clip files and keeps them as shared, immutable clips in a map by name. The first call
 * of of() creates the engine's instance, fills it from the content folder and then registers the
 * name check for the asset kind. Each file found passes through the JSON form of add(), which
 * parses it and hands the clip to the other add() to be stored. A file that cannot be read or
 * parsed ends as a log line, and the loop goes on with the next.
 */
#include "platform/anim/AnimationLibrary.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/core/DataError.h"
#include "platform/core/JsonParse.h"
#include "platform/core/Log.h"
#include "platform/scene/AssetCatalog.h"
#include "platform/scene/Engine.h"

namespace tw {

namespace fs = std::filesystem;

AnimationLibrary& AnimationLibrary::of(Engine& engine) {
    if (AnimationLibrary* lib = engine.service<AnimationLibrary>())
        return *lib;
    // The lambda registered below captures this raw pointer, so the library must live as long as
    // the catalog can call the check.
    AnimationLibrary* lib = engine.addService(std::make_shared<AnimationLibrary>());
    if (!engine.contentDir().empty())
        lib->loadFolder(engine.contentDir() + "/anims");
    engine.assets().registerKind("anim", [lib](const std::string& name) { return lib->contains(name); });
    return *lib;
}

int AnimationLibrary::loadFolder(const std::string& folder) {
    std::error_code ec;
    std::vector<fs::path> files;
    // A failure part way through also sets ec and ends the loop; the files gathered so far are
    // then dropped and the result is 0.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json")
            files.push_back(it->path());
    if (ec) {
        Log::error("Cannot read the animation folder " + folder + ": " + ec.message());
        return 0;
    }
    std::sort(files.begin(), files.end());

    int read = 0;
    for (const fs::path& path : files) {
        const std::string file = path.string();
        // With folder "content/anims", "content/anims/soldier/walk.json" becomes "soldier/walk";
        // generic_string() gives forward slashes on every platform.
        const std::string name = fs::path(path).lexically_relative(folder).replace_extension().generic_string();
        nlohmann::json json;
        try {
            json = readJsonFile(file);
        } catch (const DataError& e) {
            Log::error(std::string(e.what()) + "; animation \"" + name + "\" skipped");
            continue;
        }
        if (add(name, json, file))
            ++read;
    }
    return read;
}

bool AnimationLibrary::add(const std::string& name, const nlohmann::json& json, const std::string& fileForErrors) {
    try {
        add(parseAnimationClip(json, name, fileForErrors));
        return true;
    } catch (const DataError& e) {
        Log::error(std::string(e.what()) + "; animation \"" + name + "\" skipped");
        return false;
    }
}

void AnimationLibrary::add(AnimationClip clip) {
    // Copied first because the clip is moved from on the next line.
    std::string name = clip.name;
    clips_[name] = std::make_shared<const AnimationClip>(std::move(clip));
}

std::shared_ptr<const AnimationClip> AnimationLibrary::find(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::string> AnimationLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, clip] : clips_)
        out.push_back(name);
    return out;
}

} // namespace tw
