/*
 * Keeps materials in a map by name, filled with built-ins at construction and with parsed JSON
 * recipes on demand. check() and get() share the same path, parse() and then add(), but differ on
 * failure: check() lets the DataError out and stores nothing, while get() logs it and stores a
 * magenta material under that name. Names already in the map win over files in the folder, so a
 * recipe is not read again once its name is there.
 */
#include "platform/render/mesh/MaterialLibrary.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/ContentName.h"
#include "platform/core/DataError.h"
#include "platform/core/JsonParse.h"
#include "platform/core/Log.h"
#include "platform/render/JsonObjectReader.h"

namespace tw {

namespace {

Material named(std::string name, Color color, Shading shading) {
    Material m;
    m.name = std::move(name);
    m.color = color;
    m.shading = shading;
    return m;
}

} // namespace

MaterialLibrary::MaterialLibrary() {
    add(named("default", Color::white(), Shading::Lit));
    add(named("unlit", Color::white(), Shading::Unlit));
    Material water = named("water", {0.10f, 0.38f, 0.55f, 1.0f}, Shading::Water);
    water.specular = 0.6f;
    add(water);
    Material glass = named("glass", {0.7f, 0.85f, 0.95f, 0.35f}, Shading::Lit);
    glass.transparent = true;
    glass.specular = 0.8f;
    add(glass);
}

bool MaterialLibrary::exists(const std::string& name) const {
    if (materials_.count(name))
        return true;
    // The error_code overload reports a file system failure as false instead of throwing.
    std::error_code ec;
    return !folder_.empty() && isConfinedName(name) &&
           std::filesystem::is_regular_file(folder_ + "/" + name + ".json", ec);
}

const Material& MaterialLibrary::add(Material material) {
    // A replaced material keeps its id, and a new name takes the next number (the four built-ins
    // get 1 to 4). Replacing destroys the old Material, so a reference to it must not be used
    // afterwards; adding other names leaves it valid, as each material has its own allocation.
    auto& slot = materials_[material.name];
    material.id = slot ? slot->id : nextId_++;
    slot = std::make_unique<Material>(std::move(material));
    return *slot;
}

Material MaterialLibrary::parse(const nlohmann::json& recipe, const std::string& name, const std::string& file) {
    JsonObjectReader r(recipe, file, "");
    r.allowKeys({"color", "texture", "shading", "emission", "transparent", "doubleSided", "specular", "waves"});
    Material m;
    m.name = name;
    m.color = r.color("color", m.color);
    m.texture = r.string("texture", "");
    // The chosen index is cast straight to the enum, so this list must stay in the order of
    // Shading: "unlit" is index 1 and Shading::Unlit.
    m.shading = Shading(r.choice("shading", {"lit", "unlit", "water"}, 0));
    m.emission = r.color("emission", m.emission);
    m.transparent = r.boolean("transparent", false);
    m.doubleSided = r.boolean("doubleSided", false);
    // The default depends on the shading, which must therefore be read first.
    m.specular = r.number("specular", m.shading == Shading::Water ? 0.6f : 0.0f);
    if (r.has("waves")) {
        JsonObjectReader w = r.child("waves");
        w.allowKeys({"height", "length", "speed", "crestColor", "shallowColor"});
        m.waveHeight = w.number("height", m.waveHeight);
        m.waveLength = w.number("length", m.waveLength);
        if (m.waveLength <= 0.0f)
            w.fail("length", "expected a positive wavelength");
        m.waveSpeed = w.number("speed", m.waveSpeed);
        m.crestColor = w.color("crestColor", m.crestColor);
        m.shallowColor = w.color("shallowColor", m.shallowColor);
    }
    return m;
}

void MaterialLibrary::check(const std::string& name) {
    // A name that is neither loaded nor in the folder returns quietly here; it is get() that warns
    // about it.
    if (materials_.count(name.empty() ? "default" : name) || !exists(name))
        return;
    const std::string file = folder_ + "/" + name + ".json";
    add(parse(readJsonFile(file), name, file));
}

const Material& MaterialLibrary::get(const std::string& name) {
    auto it = materials_.find(name.empty() ? "default" : name);
    if (it != materials_.end())
        return *it->second;
    const std::string file = folder_ + "/" + name + ".json";
    std::error_code ec;
    if (!folder_.empty() && isConfinedName(name) && std::filesystem::is_regular_file(file, ec)) {
        try {
            return add(parse(readJsonFile(file), name, file));
        } catch (const DataError& e) {
            Log::error(e.what());
        }
    } else {
        Log::warning("no material named \"" + name + "\"; drawing it magenta");
    }
    return add(named(name, {1.0f, 0.0f, 1.0f, 1.0f}, Shading::Unlit));
}

} // namespace tw
