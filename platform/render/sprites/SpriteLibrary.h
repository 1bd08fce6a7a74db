#pragma once
#include "platform/render/sprites/Image.h"
#include "platform/render/sprites/SpritePainter.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tw {

/// A painted sprite with the metadata its recipe carried.
struct Sprite {
    std::string name;
    Image image;
    SpriteMeta meta;
    bool placeholder = false; // painted as the magenta/black checker because its recipe was bad or missing
};

/// Every sprite of the game by name, painted from content/sprites/<name>.json at start-up. Bad data never
/// stops the game: a recipe that cannot be read or parsed logs one error line (file and JSON pointer) and
/// its name gets the placeholder checker.
///
/// Painted images are kept in a cache folder between runs, one file per recipe hash ("<hash>.rgba"), because
/// an unoptimised build takes most of a second to paint them all; an optimised one takes about 60 ms. A
/// missing, short or foreign cache file is simply painted again. A cached sprite's pixels are read when the
/// sprite is first looked up, so a scene holds only the sprites it draws; a sprite painted at start-up lets
/// go of its pixels once they are in the cache and is read back the same way. Old entries are never read again
/// once their recipe changes; deleting the folder at any time is safe (a sprite whose file went away is
/// painted when it is looked up).
class SpriteLibrary {
public:
    SpriteLibrary();

    /// $XDG_CACHE_HOME/tidewatch/sprites, else $HOME/.cache/tidewatch/sprites; empty when neither is set.
    static std::string defaultCacheFolder();
    /// Where loadFolder keeps painted images; an empty path turns the cache off.
    void setCacheFolder(std::string folder) { cacheFolder_ = std::move(folder); }
    const std::string& cacheFolder() const { return cacheFolder_; }

    /// Paints every *.json in `folder` (in name order); the file name without ".json" is the sprite's name.
    /// Returns how many recipes were painted without error. A missing folder logs an error and adds nothing.
    int loadFolder(const std::string& folder);
    /// Reads (and paints, when the cache lacks it) the one recipe `folder`/`name`.json just as loadFolder
    /// would, with the same error line and placeholder for a bad one. False when the recipe is bad.
    bool loadOne(const std::string& folder, const std::string& name);

    /// Paints one recipe under `name`, replacing any sprite of that name. False (placeholder stored, error
    /// logged) when the recipe is bad.
    bool add(const std::string& name, const nlohmann::json& recipe, const std::string& fileForErrors);

    bool contains(const std::string& name) const { return sprites_.count(name) > 0; }
    /// The sprite as it stands, its pixels not read from the cache when they are still only there; null
    /// when no recipe of that name was loaded.
    const Sprite* peek(const std::string& name) const;
    /// True when the sprite's pixels are in the cache and not in memory.
    bool pixelsOnlyInCache(const std::string& name) const { return unread_.count(name) > 0; }
    /// Reads such a sprite's cached pixels a band of whole rows at a time, at most `bandBytes` a band (an
    /// even number of rows, two at least, the last band whatever remains), handing each band and the row it
    /// starts at to `take`; the sprite keeps its pixels in the cache only. False when it has none there,
    /// or when its file has changed or gone since the start (then `take` may have had some bands).
    bool readCachedBands(const std::string& name, std::size_t bandBytes,
                         const std::function<void(const Image& band, int firstRow)>& take) const;
    /// The sprite, or nullptr when no recipe of that name was loaded.
    const Sprite* find(const std::string& name) const;
    /// The sprite, or the placeholder when unknown (one warning per unknown name), so callers always have
    /// something to draw.
    const Sprite& get(const std::string& name) const;
    /// Hands the sprite's pixels over (its name, size, meta and placeholder mark stay, the pixels do not):
    /// the texture library keeps the one copy a drawn sprite needs. An empty image when unknown.
    Image takeImage(const std::string& name);
    std::vector<std::string> names() const;
    std::size_t size() const { return sprites_.size(); }
    /// Bytes of sprite pixels in memory now; sprites not yet looked up (or handed over) add nothing.
    std::size_t pixelBytesHeld() const;

    /// The stand-in image: 32 x 32 pixels of 8-pixel magenta and black squares.
    static Image placeholderImage();

private:
    void storePlaceholder(const std::string& name);
    /// A recipe's image: only its size when the cache holds its pixels, else painted (and cached).
    Image build(const SpriteRecipe& recipe) const;
    void store(const std::string& name, const SpriteRecipe& recipe, Image image);
    /// Reads the sprite's pixels from the cache if they are still there (painting them if that fails).
    void readPixels(const std::string& name, Sprite& sprite) const;

    std::string cacheFolder_;
    // Mutable: a cached sprite's pixels are read on first use, which a lookup may be.
    mutable std::map<std::string, Sprite> sprites_;
    mutable std::map<std::string, SpriteRecipe> unread_; // sprites whose pixels are still only in the cache
    Sprite placeholder_{"placeholder", placeholderImage(), SpriteMeta{}, true};
    mutable std::set<std::string> warnedMissing_;
};

} // namespace tw
