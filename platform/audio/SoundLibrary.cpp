#include "platform/audio/SoundLibrary.h"

#include "platform/core/DataError.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace tw {

namespace fs = std::filesystem;

int SoundLibrary::loadFolder(const std::string& folder) {
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json")
            files.push_back(it->path());
    if (ec) {
        Log::error("Cannot read the sound folder " + folder + ": " + ec.message());
        return 0;
    }
    std::sort(files.begin(), files.end());

    int made = 0;
    for (const fs::path& path : files) {
        const std::string file = path.string();
        const std::string name = path.stem().string();
        std::ifstream in(path);
        if (!in.is_open()) {
            Log::error(file + ": cannot open the file; sound \"" + name + "\" is silent");
            storePlaceholder(name);
            continue;
        }
        const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
        if (json.is_discarded()) {
            Log::error(file + ": not valid JSON; sound \"" + name + "\" is silent");
            storePlaceholder(name);
        } else if (add(name, json, file)) {
            ++made;
        }
    }
    return made;
}

bool SoundLibrary::add(const std::string& name, const nlohmann::json& recipe, const std::string& fileForErrors) {
    try {
        const SoundRecipe parsed = parseSoundRecipe(recipe, fileForErrors);
        sounds_[name] = Sound{name, synthesize(parsed), parsed.loop, false};
        return true;
    } catch (const DataError& e) {
        Log::error(std::string(e.what()) + "; sound \"" + name + "\" is silent");
        storePlaceholder(name);
        return false;
    }
}

const Sound* SoundLibrary::find(const std::string& name) const {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? nullptr : &it->second;
}

const Sound& SoundLibrary::get(const std::string& name) const {
    if (const Sound* sound = find(name))
        return *sound;
    if (warnedMissing_.insert(name).second)
        Log::warning("No sound named \"" + name + "\"; playing silence");
    return placeholder_;
}

std::vector<std::string> SoundLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, sound] : sounds_)
        out.push_back(name);
    return out;
}

Sound SoundLibrary::silence(const std::string& name) {
    return Sound{name, std::vector<int16_t>(std::size_t(std::lround(kPlaceholderSeconds * kSampleRate)), 0), false,
                 true};
}

void SoundLibrary::storePlaceholder(const std::string& name) {
    sounds_[name] = silence(name);
}

} // namespace tw
