/*
 * Keeps a map of sounds by name, filled from a folder of recipes or one recipe at a time through
 * add(). Both ways parse with parseSoundRecipe() and store silence under the name of a recipe that
 * fails, so the name stays known. Lookups differ for unknown names: find() returns nullptr, while
 * get() returns a shared silent placeholder.
 */
#include "platform/audio/SoundLibrary.h"

#include "platform/core/DataError.h"
#include "platform/core/Log.h"
#include "platform/core/RecipeFolder.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace tw {

namespace {
constexpr RecipeFolder kSoundRecipes{"sound", "is silent"};
} // namespace

int SoundLibrary::loadFolder(const std::string& folder, Make make) {
    // LengthOnly skips the rendering and leaves the samples empty; the stored length then comes
    // from synthesizedLength(), which needs just the recipe.
    auto build = [make](const SoundRecipe& recipe) {
        return make == Make::Samples ? synthesize(recipe) : std::vector<int16_t>();
    };
    return kSoundRecipes.load(
        folder, parseSoundRecipe, [](const SoundRecipe& recipe) { return recipe.duration; }, build,
        [&](const std::string& name, const SoundRecipe& recipe, std::vector<int16_t> samples) {
            sounds_[name] = Sound{name, std::move(samples), synthesizedLength(recipe), recipe.loop, false};
        },
        [&](const std::string& name) { storePlaceholder(name); });
}

bool SoundLibrary::add(const std::string& name, const nlohmann::json& recipe, const std::string& fileForErrors) {
    try {
        const SoundRecipe parsed = parseSoundRecipe(recipe, fileForErrors);
        std::vector<int16_t> samples = synthesize(parsed);
        // Read before the samples are moved into the Sound, which leaves the vector without them.
        const std::size_t length = samples.size();
        sounds_[name] = Sound{name, std::move(samples), length, parsed.loop, false};
        return true;
    } catch (const DataError& e) {
        Log::error(std::string(e.what()) + kSoundRecipes.fallbackNote(name));
        // Replaces a good sound stored earlier under the same name, too.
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
    // insert() reports true only the first time a name is added, which limits the warning to one
    // per name.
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
    const auto length = std::size_t(std::lround(kPlaceholderSeconds * kSampleRate));
    return Sound{name, std::vector<int16_t>(length, 0), length, false, true};
}

void SoundLibrary::storePlaceholder(const std::string& name) {
    sounds_[name] = silence(name);
}

} // namespace tw
