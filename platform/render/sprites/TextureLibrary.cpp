#include "platform/render/sprites/TextureLibrary.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <filesystem>

namespace tw {

TextureLibrary::TextureLibrary() {
    Image white = Image::blank(1, 1);
    white.pixels = {255, 255, 255, 255};
    // Under a name no sprite file can have, so content/sprites/white.json is not shadowed.
    white_ = add("builtin/white", std::move(white));
    placeholder_ = add("builtin/placeholder", SpriteLibrary::placeholderImage());
    entries_[size_t(placeholder_.id - 1)].placeholder = true;
}

SpriteLibrary& TextureLibrary::sprites() {
    ensureSprites();
    return sprites_;
}

void TextureLibrary::ensureSprites() {
    if (spritesLoaded_)
        return;
    spritesLoaded_ = true;
    if (!spriteFolder_.empty())
        sprites_.loadFolder(spriteFolder_);
}

bool TextureLibrary::exists(const std::string& name) {
    if (auto it = byName_.find(name); it != byName_.end())
        return !entries_[size_t(it->second - 1)].missing;
    // Asking whether a sprite exists paints none: a headless run that never draws one never paints them.
    if (!spritesLoaded_)
        return recipeNames().count(name) > 0;
    return sprites_.contains(name);
}

const std::set<std::string>& TextureLibrary::recipeNames() {
    if (recipeNamesListed_)
        return recipeNames_;
    recipeNamesListed_ = true;
    recipeNames_.clear();
    if (spriteFolder_.empty())
        return recipeNames_;
    // The same files the sprite library paints: every *.json directly in the folder, named by its stem.
    // A folder that cannot be read lists nothing here; the painting says so in the log.
    std::error_code ec;
    for (std::filesystem::directory_iterator it(spriteFolder_, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json")
            recipeNames_.insert(it->path().stem().string());
    return recipeNames_;
}

Texture TextureLibrary::add(const std::string& name, Image image, SpriteMeta meta) {
    auto it = byName_.find(name);
    if (it != byName_.end()) {
        Entry& e = entries_[size_t(it->second - 1)];
        e.image = std::move(image);
        e.meta = meta;
        e.coverage = false;
        e.inSpriteCache = false;
        e.seeThrough = seeThroughBox(e.image);
        ++e.version;
        return {it->second, e.image.width, e.image.height};
    }
    entries_.push_back(Entry{name, std::move(image), meta});
    entries_.back().seeThrough = seeThroughBox(entries_.back().image);
    const int id = int(entries_.size());
    byName_[name] = id;
    const Entry& e = entries_.back();
    return {id, e.image.width, e.image.height};
}

Texture TextureLibrary::addCoverage(const std::string& name, int width, int height, std::vector<uint8_t> alpha) {
    Texture t = add(name, Image{width, height, std::move(alpha)});
    entries_[size_t(t.id - 1)].coverage = true;
    return t;
}

void TextureLibrary::releasePixels(int id) {
    if (id < 1 || id > int(entries_.size()))
        return;
    std::vector<uint8_t>().swap(entries_[size_t(id - 1)].image.pixels); // clear() would keep the capacity
}

bool TextureLibrary::readBands(int id, const std::function<void(const Image& band, int firstRow)>& take) const {
    const Entry* e = entry(id);
    return e && e->inSpriteCache && sprites_.readCachedBands(e->name, kBandBytes, take);
}

void TextureLibrary::bringPixelsBack(int id) {
    if (id < 1 || id > int(entries_.size()) || !entries_[size_t(id - 1)].inSpriteCache)
        return;
    Entry& e = entries_[size_t(id - 1)];
    e.image = sprites_.takeImage(e.name);
    e.inSpriteCache = false;
    e.seeThrough = seeThroughBox(e.image);
}

Texture TextureLibrary::get(const std::string& name) {
    if (name.empty())
        return {};
    auto it = byName_.find(name);
    if (it != byName_.end()) {
        const Entry& e = entries_[size_t(it->second - 1)];
        return {it->second, e.image.width, e.image.height};
    }
    if (oneByOne_ && !spritesLoaded_) {
        if (!sprites_.contains(name) && recipeNames().count(name) > 0)
            sprites_.loadOne(spriteFolder_, name);
    } else {
        ensureSprites();
    }
    if (sprites_.pixelsOnlyInCache(name)) {
        // The pixels stay in the cache: the GPU upload reads them a band at a time, so a large sprite is
        // never in memory whole beside the driver's copy. Only where it lets the background show through
        // is needed before then.
        PixelBox box{};
        const bool read = sprites_.readCachedBands(name, kBandBytes, [&](const Image& band, int firstRow) {
            const PixelBox b = seeThroughBox(band);
            if (b.empty())
                return;
            box = box.empty() ? PixelBox{b.x0, b.y0 + firstRow, b.x1, b.y1 + firstRow}
                              : PixelBox{std::min(box.x0, b.x0), std::min(box.y0, b.y0 + firstRow),
                                         std::max(box.x1, b.x1), std::max(box.y1, b.y1 + firstRow)};
        });
        const Sprite* s = sprites_.peek(name);
        if (read && s) {
            Texture t = add(name, Image{s->image.width, s->image.height, {}}, s->meta);
            Entry& e = entries_[size_t(t.id - 1)];
            e.seeThrough = box;
            e.inSpriteCache = true;
            return t;
        }
    }
    if (const Sprite* s = sprites_.find(name)) {
        // The texture keeps the pixels; a second copy in the sprite library would only double the memory.
        const SpriteMeta meta = s->meta;
        const bool placeholder = s->placeholder;
        Texture t = add(name, sprites_.takeImage(name), meta);
        entries_[size_t(t.id - 1)].placeholder = placeholder;
        return t;
    }
    Log::warning("no texture or sprite named \"" + name + "\"; drawing the placeholder");
    // Remember the miss under the name so the warning comes once.
    Texture t = add(name, SpriteLibrary::placeholderImage());
    entries_[size_t(t.id - 1)].placeholder = true;
    entries_[size_t(t.id - 1)].missing = true;
    return t;
}

const TextureLibrary::Entry* TextureLibrary::entry(int id) const {
    if (id <= 0 || id > int(entries_.size()))
        return nullptr;
    return &entries_[size_t(id - 1)];
}

} // namespace tw
