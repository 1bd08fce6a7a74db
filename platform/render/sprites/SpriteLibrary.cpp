#include "platform/render/sprites/SpriteLibrary.h"

#include "platform/core/DataError.h"
#include "platform/core/JsonParse.h"
#include "platform/core/Log.h"
#include "platform/core/RecipeFolder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include <unistd.h>

namespace tw {

namespace fs = std::filesystem;

namespace {

// Painting takes 20 bytes a pixel (the float canvas and the finished image), and the largest sprites are
// a million pixels and more: eight of those at once would double the memory a first start needs. This many
// pixels under way at a time keeps every thread busy on the small ones.
constexpr double kPixelsPaintingAtOnce = 1.5e6;
constexpr RecipeFolder kSpriteRecipes{"sprite", "uses the placeholder", kPixelsPaintingAtOnce};

// Cache file: this header, then width * height * 4 bytes of pixels. The name carries the recipe's hash.
constexpr char kCacheMagic[4] = {'T', 'W', 'S', 'P'};
constexpr uint32_t kCacheVersion = 1;
struct CacheHeader {
    char magic[4];
    uint32_t version, width, height;
};

std::string cacheFile(const std::string& folder, uint64_t hash) {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.rgba", static_cast<unsigned long long>(hash));
    return folder + "/" + name;
}

/// Reads a cache file's header: true when it is ours, of this version, and sized as `recipe` paints.
bool headerFits(std::istream& in, const SpriteRecipe& recipe) {
    CacheHeader header{};
    return in.read(reinterpret_cast<char*>(&header), sizeof header) && std::memcmp(header.magic, kCacheMagic, 4) == 0 &&
           header.version == kCacheVersion && header.width == uint32_t(recipe.width) &&
           header.height == uint32_t(recipe.height);
}

/// The cached image of `recipe`, or an empty image when there is none that fits.
Image readCached(const std::string& folder, const SpriteRecipe& recipe) {
    std::ifstream in(cacheFile(folder, recipe.hash), std::ios::binary);
    if (!headerFits(in, recipe))
        return {};
    Image image = Image::blank(recipe.width, recipe.height);
    if (!in.read(reinterpret_cast<char*>(image.pixels.data()), std::streamsize(image.pixels.size())) ||
        in.peek() != std::char_traits<char>::eof())
        return {};
    return image;
}

/// True when the cache holds a file for `recipe` with the right header and length, without reading its
/// pixels: a scene draws a few of the sprites, and the rest stay on disk until asked for.
bool cachedFits(const std::string& folder, const SpriteRecipe& recipe) {
    const std::string file = cacheFile(folder, recipe.hash);
    std::ifstream in(file, std::ios::binary);
    if (!headerFits(in, recipe))
        return false;
    std::error_code ec;
    const auto bytes = fs::file_size(file, ec);
    return !ec && bytes == sizeof(CacheHeader) + std::size_t(recipe.width) * std::size_t(recipe.height) * 4;
}

/// Best effort: a cache that cannot be written only costs painting again next time. True when the file is in
/// place.
bool writeCached(const std::string& folder, uint64_t hash, const Image& image) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string target = cacheFile(folder, hash);
    // Written aside and renamed, so a second game starting at the same moment never reads half a file.
    // Two identical recipes share a hash, so the name tells threads apart as well as processes.
    const std::string temporary = target + ".tmp" + std::to_string(::getpid()) + "-" +
                                  std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        CacheHeader header{{}, kCacheVersion, uint32_t(image.width), uint32_t(image.height)};
        std::memcpy(header.magic, kCacheMagic, 4);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(image.pixels.data()), std::streamsize(image.pixels.size()));
        if (!out) {
            Log::debug("Cannot write the sprite cache file " + temporary);
            fs::remove(temporary, ec);
            return false;
        }
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        Log::debug("Cannot write the sprite cache file " + target + ": " + ec.message());
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

} // namespace

SpriteLibrary::SpriteLibrary() : cacheFolder_(defaultCacheFolder()) {}

std::string SpriteLibrary::defaultCacheFolder() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && *xdg)
        return std::string(xdg) + "/tidewatch/sprites";
    const char* home = std::getenv("HOME");
    if (home && *home)
        return std::string(home) + "/.cache/tidewatch/sprites";
    return {};
}

int SpriteLibrary::loadFolder(const std::string& folder) {
    return kSpriteRecipes.load(
        folder, parseSpriteRecipe,
        [](const SpriteRecipe& recipe) { return std::size_t(recipe.width) * std::size_t(recipe.height); },
        [this](const SpriteRecipe& recipe) { return build(recipe); },
        [&](const std::string& name, const SpriteRecipe& recipe, Image image) { store(name, recipe, std::move(image)); },
        [&](const std::string& name) { storePlaceholder(name); });
}

bool SpriteLibrary::loadOne(const std::string& folder, const std::string& name) {
    const std::string file = (fs::path(folder) / (name + ".json")).string();
    std::optional<SpriteRecipe> recipe;
    try {
        recipe = parseSpriteRecipe(readJsonFile(file), file);
    } catch (const DataError& e) {
        Log::error(std::string(e.what()) + kSpriteRecipes.fallbackNote(name));
        storePlaceholder(name);
        return false;
    }
    store(name, *recipe, build(*recipe));
    return true;
}

Image SpriteLibrary::build(const SpriteRecipe& recipe) const {
    // A cached sprite is only sized here (no pixels); find() reads it when it is first asked for.
    if (!cacheFolder_.empty() && cachedFits(cacheFolder_, recipe))
        return Image{recipe.width, recipe.height, {}};
    Image image = paint(recipe);
    // Once the cache holds it, a first run keeps no more in memory than a later one: the pixels are
    // read back when the sprite is first asked for. Holding every painted sprite until then would
    // put the whole set in memory at once.
    if (!cacheFolder_.empty() && writeCached(cacheFolder_, recipe.hash, image))
        return Image{recipe.width, recipe.height, {}};
    return image;
}

void SpriteLibrary::store(const std::string& name, const SpriteRecipe& recipe, Image image) {
    if (image.pixels.empty())
        unread_[name] = recipe;
    else
        unread_.erase(name);
    sprites_[name] = Sprite{name, std::move(image), recipe.meta, false};
}

void SpriteLibrary::readPixels(const std::string& name, Sprite& sprite) const {
    auto it = unread_.find(name);
    if (it == unread_.end())
        return;
    const SpriteRecipe recipe = std::move(it->second);
    unread_.erase(it);
    Image image = readCached(cacheFolder_, recipe);
    if (image.empty()) {
        // The file changed or went away since the start: paint it after all.
        image = paint(recipe);
        writeCached(cacheFolder_, recipe.hash, image);
    }
    sprite.image = std::move(image);
}

bool SpriteLibrary::add(const std::string& name, const nlohmann::json& recipe, const std::string& fileForErrors) {
    try {
        SpriteRecipe parsed = parseSpriteRecipe(recipe, fileForErrors);
        unread_.erase(name);
        sprites_[name] = Sprite{name, paint(parsed), parsed.meta, false};
        return true;
    } catch (const DataError& e) {
        Log::error(std::string(e.what()) + kSpriteRecipes.fallbackNote(name));
        storePlaceholder(name);
        return false;
    }
}

const Sprite* SpriteLibrary::find(const std::string& name) const {
    auto it = sprites_.find(name);
    if (it == sprites_.end())
        return nullptr;
    readPixels(name, it->second);
    return &it->second;
}

const Sprite* SpriteLibrary::peek(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

bool SpriteLibrary::readCachedBands(const std::string& name, std::size_t bandBytes,
                                    const std::function<void(const Image& band, int firstRow)>& take) const {
    auto it = unread_.find(name);
    if (it == unread_.end())
        return false;
    const SpriteRecipe& recipe = it->second;
    // Whole length first: a file cut short would otherwise be found out only after some bands went out.
    if (!cachedFits(cacheFolder_, recipe))
        return false;
    std::ifstream in(cacheFile(cacheFolder_, recipe.hash), std::ios::binary);
    if (!headerFits(in, recipe))
        return false;
    const std::size_t rowBytes = std::size_t(recipe.width) * 4;
    const int bandRows = std::max(2, int(bandBytes / rowBytes) & ~1);
    Image band{recipe.width, 0, {}};
    for (int first = 0; first < recipe.height; first += bandRows) {
        band.height = std::min(bandRows, recipe.height - first);
        band.pixels.resize(std::size_t(band.height) * rowBytes);
        if (!in.read(reinterpret_cast<char*>(band.pixels.data()), std::streamsize(band.pixels.size())))
            return false;
        take(band, first);
    }
    return true;
}

Image SpriteLibrary::takeImage(const std::string& name) {
    auto it = sprites_.find(name);
    if (it == sprites_.end())
        return {};
    readPixels(name, it->second);
    Image& image = it->second.image;
    Image taken{image.width, image.height, std::move(image.pixels)};
    image.pixels = {};
    return taken;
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

std::size_t SpriteLibrary::pixelBytesHeld() const {
    std::size_t bytes = 0;
    for (const auto& [name, sprite] : sprites_)
        bytes += sprite.image.pixels.size();
    return bytes;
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
    unread_.erase(name);
    sprites_[name] = Sprite{name, placeholderImage(), SpriteMeta{}, true};
}

} // namespace tw
