/*
 * Reads the project's layer names and ignored collision pairs from JSON and hands them to the
 * engine. load() checks the whole document and throws at the first bad entry, so a caller gets
 * either complete settings or none. Pairs are turned from names into layer numbers while loading,
 * which is why the layers are read first; apply() then works with numbers alone and looks nothing
 * up.
 */
#include "platform/app/ProjectSettings.h"

#include <set>

#include "platform/core/DataError.h"
#include "platform/data/SceneLoader.h"
#include "platform/scene/Engine.h"

namespace tw {
namespace {

constexpr int kFirstProjectLayer = 8; // 0..7 belong to the engine

} // namespace

void ProjectSettings::readIgnoredPairs(const nlohmann::json& doc, const std::string& path, ProjectSettings& settings) {
    if (!doc.contains("ignoreLayerCollisions"))
        return;
    const auto& pairs = doc["ignoreLayerCollisions"];
    if (!pairs.is_array())
        throw DataError(path + ":/ignoreLayerCollisions", "expected an array of [\"layer\", \"layer\"] pairs");
    // A scratch table holding the engine's names plus the project's, so a pair may mix both kinds
    // without an Engine at hand. It is filled from settings.layers, which must be complete by now.
    Layers named;
    for (const auto& [index, name] : settings.layers)
        named.setName(index, name);
    for (size_t i = 0; i < pairs.size(); ++i) {
        const std::string where = path + ":/ignoreLayerCollisions/" + std::to_string(i);
        const auto& p = pairs[i];
        if (!p.is_array() || p.size() != 2 || !p[0].is_string() || !p[1].is_string())
            throw DataError(where, "expected two layer names, got " + describeJson(p));
        int ends[2];
        for (size_t k = 0; k < 2; ++k) {
            ends[k] = named.index(p[k].get<std::string>());
            if (ends[k] < 0)
                throw DataError(where + "/" + std::to_string(k), "no layer is named \"" + p[k].get<std::string>() + "\"");
        }
        settings.ignoredLayerPairs.emplace_back(ends[0], ends[1]);
    }
}

ProjectSettings ProjectSettings::load(const std::string& path) {
    nlohmann::json doc = SceneLoader::readJson(path);
    if (!doc.is_object())
        throw DataError(path + ":", "expected an object {\"layers\": {...}}");
    ProjectSettings settings;
    // Unknown keys are refused so that a misspelt one is reported and not silently ignored;
    // "comment" is let through for notes.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "layers" && it.key() != "ignoreLayerCollisions" && it.key() != "comment")
            throw DataError(path + ":/" + it.key(),
                            "unknown key \"" + it.key() + "\" (known: layers, ignoreLayerCollisions)");
    // Without project layers the pairs can still name the engine's own.
    if (!doc.contains("layers")) {
        readIgnoredPairs(doc, path, settings);
        return settings;
    }
    const auto& layers = doc["layers"];
    if (!layers.is_object())
        throw DataError(path + ":/layers", "expected an object of \"number\": \"name\"");
    std::set<std::string> names;
    for (auto it = layers.begin(); it != layers.end(); ++it) {
        std::string where = path + ":/layers/" + it.key();
        int index = -1;
        try {
            size_t used = 0;
            index = std::stoi(it.key(), &used);
            // stoi stops at the first character it cannot use: "9x" gives 9 with used at 1, not 2,
            // so it is turned down. Text with no number, or one too large for an int, throws
            // instead; both ways end at -1, which the range check below reports.
            if (used != it.key().size())
                index = -1;
        } catch (const std::exception&) {
            index = -1;
        }
        if (index < kFirstProjectLayer || index >= Layers::kCount)
            throw DataError(where, "layer numbers are " + std::to_string(kFirstProjectLayer) + " to " +
                                       std::to_string(Layers::kCount - 1) + ", got \"" + it.key() + "\"");
        if (!it.value().is_string() || it.value().get<std::string>().empty())
            throw DataError(where, "expected a layer name, got " + describeJson(it.value()));
        std::string name = it.value().get<std::string>();
        static const Layers engineLayers;
        if (int own = engineLayers.index(name); own >= 0)
            throw DataError(where, "\"" + name + "\" is the engine's layer " + std::to_string(own));
        // Names must be unique because pairs are looked up by name; insert() reports false for one
        // already seen.
        if (!names.insert(name).second)
            throw DataError(where, "layer name \"" + name + "\" is used twice");
        settings.layers[index] = name;
    }
    readIgnoredPairs(doc, path, settings);
    return settings;
}

void ProjectSettings::apply(Engine& engine) const {
    for (const auto& [index, name] : layers)
        engine.layers().setName(index, name);
    for (const auto& [a, b] : ignoredLayerPairs)
        engine.layers().setCollides(a, b, false);
}

} // namespace tw
