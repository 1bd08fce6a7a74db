#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/render/sprites/Image.h"
#include "platform/render/sprites/SpriteLibrary.h"
#include "platform/render/sprites/Texture.h"

namespace tw {

/// Every image the renderer can draw, by id (what draw lists carry) and by name. Sprites come from the
/// sprite library, painted from content/sprites the first time any sprite is asked for; "builtin/white" is one
/// white pixel for flat colours. The GPU side uploads an entry when its version changes.
class TextureLibrary {
public:
    struct Entry {
        std::string name;
        Image image;
        SpriteMeta meta;          // pivot, pixels per unit, 9-slice border (sprites only)
        unsigned version = 1;     // raised whenever the image is replaced
        bool placeholder = false; // the magenta checker stands in for a missing or bad image
        bool missing = false;     // no image of that name exists; the entry only remembers the miss
        bool coverage = false;    // one byte a pixel, the alpha of a white image (font atlases)
        PixelBox seeThrough{};    // where the image is not fully opaque (kept when the pixels are released)
        bool inSpriteCache = false; // no pixels here: a sprite whose pixels are read from the sprite cache
                                    // a band at a time whenever they are needed (readBands)
    };

    /// The most a band of rows read from the sprite cache holds.
    static constexpr std::size_t kBandBytes = 128 * 1024;

    TextureLibrary();

    /// Where sprite recipes live (content/sprites); painted lazily, all at once.
    void setSpriteFolder(std::string folder) {
        spriteFolder_ = std::move(folder);
        recipeNamesListed_ = false;
    }
    /// Where the sprite library keeps painted sprites (its default unless set before the first sprite).
    void setSpriteCacheFolder(std::string folder) { sprites_.setCacheFolder(std::move(folder)); }
    /// Reads each sprite's recipe when that sprite is first asked for, instead of the whole folder at the
    /// first: for a run that draws nothing and looks at a few sprites' sizes. Bad recipes then speak up
    /// only when their sprites are used. sprites() still loads the whole folder.
    void setSpritesOneByOne(bool on) { oneByOne_ = on; }
    /// The sprite library behind the sprite textures (painted on first use).
    SpriteLibrary& sprites();

    /// True when `name` is a built-in, an added image, or a sprite recipe. Before the sprites are painted
    /// this reads only the folder's file names: a bad recipe is reported when its sprites are first used.
    bool exists(const std::string& name);
    /// The texture of that name; the placeholder (one warning per name) when unknown; invalid for "".
    Texture get(const std::string& name);
    /// Adds or replaces a named image (fonts, generated art, tests).
    Texture add(const std::string& name, Image image, SpriteMeta meta = {});
    /// Adds or replaces a named white image given as one byte of alpha a pixel (width * height bytes): drawn
    /// as the same image in full colour would be, in a quarter of the memory.
    Texture addCoverage(const std::string& name, int width, int height, std::vector<uint8_t> alpha);
    Texture white() const { return white_; }
    /// The entry behind an id, or null.
    const Entry* entry(int id) const;
    /// Frees the pixels of an entry the GPU holds now; its size, meta and version stay. Replacing the
    /// image brings pixels back.
    void releasePixels(int id);
    /// An inSpriteCache entry's pixels, a band of whole rows at a time (SpriteLibrary::readCachedBands):
    /// false for any other entry, or when the cache no longer holds the sprite as it was.
    bool readBands(int id, const std::function<void(const Image& band, int firstRow)>& take) const;
    /// Gives an inSpriteCache entry its pixels in memory after all (read whole, or painted again when the
    /// cache lost them), for when reading bands failed; other entries stay as they are.
    void bringPixelsBack(int id);
    int count() const { return int(entries_.size()); }

private:
    void ensureSprites();
    /// The sprite names the folder's recipe files give ("<name>.json"), listed once.
    const std::set<std::string>& recipeNames();

    std::string spriteFolder_;
    SpriteLibrary sprites_;
    bool spritesLoaded_ = false;
    bool oneByOne_ = false;
    std::set<std::string> recipeNames_;
    bool recipeNamesListed_ = false;
    std::vector<Entry> entries_; // id - 1
    std::map<std::string, int> byName_;
    Texture white_;
    Texture placeholder_;
};

} // namespace tw
