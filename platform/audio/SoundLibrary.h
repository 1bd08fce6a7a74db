#pragma once
#include "platform/audio/SoundSynth.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace tw {

/// A synthesised sound: mono signed 16-bit samples at kSampleRate.
struct Sound {
    std::string name;
    std::vector<int16_t> samples; // empty when loaded for its length only
    std::size_t length = 0;       // in samples, also when they were not made
    bool loop = false;            // the recipe asks players to loop it
    bool placeholder = false;     // silence standing in for a bad or missing recipe
};

/// Every sound of the game by name, synthesised from content/sounds/<name>.json at start-up. Bad data never
/// stops the game: a recipe that cannot be read or parsed logs one error line (file and JSON pointer) and
/// its name gets a short silence.
class SoundLibrary {
public:
    static constexpr float kPlaceholderSeconds = 0.05f;

    /// What loading makes of a recipe: its samples, or only its length (where nothing is ever heard).
    enum class Make { Samples, LengthOnly };

    /// Synthesises every *.json in `folder` (in name order); the file name without ".json" is the sound's
    /// name. Returns how many recipes were synthesised without error. A missing folder logs an error.
    int loadFolder(const std::string& folder, Make make = Make::Samples);

    /// Synthesises one recipe under `name`, replacing any sound of that name. False (silence stored, error
    /// logged) when the recipe is bad.
    bool add(const std::string& name, const nlohmann::json& recipe, const std::string& fileForErrors);

    bool contains(const std::string& name) const { return sounds_.count(name) > 0; }
    /// The sound, or nullptr when no recipe of that name was loaded.
    const Sound* find(const std::string& name) const;
    /// The sound, or the silent placeholder when unknown (one warning per unknown name).
    const Sound& get(const std::string& name) const;
    std::vector<std::string> names() const;
    std::size_t size() const { return sounds_.size(); }

private:
    void storePlaceholder(const std::string& name);
    static Sound silence(const std::string& name);

    std::map<std::string, Sound> sounds_;
    Sound placeholder_ = silence("placeholder");
    mutable std::set<std::string> warnedMissing_;
};

} // namespace tw
