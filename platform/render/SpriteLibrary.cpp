#include "platform/render/SpriteLibrary.h"

#include "platform/core/DataError.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace tw {

namespace fs = std::filesystem;

int SpriteLibrary::loadFolder(const std::string& folder) {
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json")
            files.push_back(it->path());
    if (ec) {
        Log::error("Cannot read the sprite folder " + folder + ": " + ec.message());
        return 0;
    }
    std::sort(files.begin(), files.end());

    int painted = 0;
    for (const fs::path& path : files) {
        const std::string file = path.string();
        const std::string name = path.stem().string();
        std::ifstream in(path);
        if (!in.is_open()) {
            Log::error(file + ": cannot open the file; sprite \"" + name + "\" uses the placeholder");
            storePlaceholder(name);
            continue;
        }
        const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
        if (json.is_discarded()) {
            Log::error(file + ": not valid JSON; sprite \"" + name + "\" uses the placeholder");
            storePlaceholder(name);
        } else if (add(name, json, file)) {
            ++painted;
        }
    }
    return painted;
}

bool SpriteLibrary::add(const std::string& name, const nlohmann::json& recipe, const std::string& fileForErrors) {
    try {
        SpriteRecipe parsed = parseSpriteRecipe(recipe, fileForErrors);
        sprites_[name] = Sprite{name, paint(parsed), parsed.meta, false};
        return true;
    } catch (const DataError& e) {
        Log::error(std::string(e.what()) + "; sprite \"" + name + "\" uses the placeholder");
        storePlaceholder(name);
        return false;
    }
}

const Sprite* SpriteLibrary::find(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

const Sprite& SpriteLibrary::get(const std::string& name) const {
    if (const Sprite* sprite = find(name))
        return *sprite;
    if (warnedMissing_.insert(name).second)
        Log::warning("No sprite named \"" + name + "\"; drawing the placeholder");
    return placeholder_;
}

std::vector<std::string> SpriteLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, sprite] : sprites_)
        out.push_back(name);
    return out;
}

Image SpriteLibrary::placeholderImage() {
    constexpr int kSize = 32, kCell = 8; // pixels
    Image image = Image::blank(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const bool magenta = ((x / kCell) + (y / kCell)) % 2 == 0;
            uint8_t* p = image.at(x, y);
            p[0] = magenta ? 255 : 0;
            p[1] = 0;
            p[2] = magenta ? 255 : 0;
            p[3] = 255;
        }
    return image;
}

void SpriteLibrary::storePlaceholder(const std::string& name) {
    sprites_[name] = Sprite{name, placeholderImage(), SpriteMeta{}, true};
}

} // namespace tw
