#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <random>
#include <tuple>

#include "platform/core/Log.h"
#include "platform/render/sprites/SpritePainter.h"
#include "platform/render/sprites/TextureLibrary.h"
#include "support/EngineFixture.h"

namespace tw::test {
namespace {

TEST(TextureLibraryTest, ContentSpritesAreNotShadowedByTheBuiltInTextures) {
    TextureLibrary lib;
    lib.setSpriteFolder(contentPath("sprites"));
    // content/sprites/white.json is an 8x8 sprite; the renderer's own one-pixel white must not hide it.
    Texture sprite = lib.get("white");
    EXPECT_EQ(sprite.width, 8);
    EXPECT_EQ(sprite.height, 8);
    EXPECT_NE(sprite.id, lib.white().id);
    EXPECT_EQ(lib.white().width, 1);
}

TEST(TextureLibraryTest, ReleasedPixelsLeaveTheSizeAndComeBackWithANewImage) {
    TextureLibrary lib;
    Texture t = lib.add("art", Image::blank(4, 2));
    const unsigned version = lib.entry(t.id)->version;
    lib.releasePixels(t.id);
    lib.releasePixels(0);  // no such entry: nothing happens
    lib.releasePixels(99); // nor here
    const TextureLibrary::Entry* e = lib.entry(t.id);
    EXPECT_TRUE(e->image.pixels.empty());
    EXPECT_FALSE(e->image.empty()) << "still 4x2 for layout and 9-slicing";
    EXPECT_EQ(e->version, version) << "the uploaded copy stays current";
    EXPECT_EQ(e->seeThrough.x1, 4) << "where it shows what lies behind is still known";
    EXPECT_EQ(e->seeThrough.y1, 2);
    EXPECT_EQ(lib.get("art"), t);

    lib.add("art", Image::blank(4, 2));
    EXPECT_EQ(lib.entry(t.id)->image.pixels.size(), 4u * 2u * 4u);
    EXPECT_GT(lib.entry(t.id)->version, version);
}

TEST(TextureLibraryTest, CoverageImagesKeepOneByteAPixelUntilReplacedInFullColour) {
    TextureLibrary lib;
    Texture t = lib.addCoverage("glyphs", 4, 2, std::vector<uint8_t>(8, 200));
    EXPECT_EQ(t.width, 4);
    EXPECT_TRUE(lib.entry(t.id)->coverage);
    EXPECT_EQ(lib.entry(t.id)->image.pixels.size(), 8u);
    // The same name in full colour is an ordinary image again.
    EXPECT_EQ(lib.add("glyphs", Image::blank(4, 2)), t);
    EXPECT_FALSE(lib.entry(t.id)->coverage);
    EXPECT_EQ(lib.entry(t.id)->image.pixels.size(), 32u);
}

TEST(TextureLibraryTest, CachedSpritesAreReadInBandsThatAddUpToThePaintedImageAndItsFirstMipLevel) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("tidewatch-bands-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir / "recipes");
    // Three bands of 108 rows or fewer at this width; the hole crosses the first band's lower edge.
    const nlohmann::json recipe = nlohmann::json::parse(R"({"size": [300, 260], "shapes": [
        {"type": "rect", "box": [0, 0, 300, 260], "gradient": {"type": "linear", "from": [0, 0], "to": [300, 260],
         "stops": [[0, "#204080"], [1, "#f0c020"]]}},
        {"type": "circle", "center": [100.5, 108], "radius": 20, "color": [0, 0, 0, 0], "blend": "replace"}]})");
    std::ofstream(dir / "recipes" / "art.json") << recipe.dump();
    const Image painted = paint(parseSpriteRecipe(recipe, "art.json"));

    TextureLibrary lib;
    lib.setSpriteCacheFolder((dir / "cache").string());
    lib.setSpriteFolder((dir / "recipes").string());
    const Texture t = lib.get("art"); // paints into the cache, then takes the sprite from there
    const TextureLibrary::Entry* e = lib.entry(t.id);
    ASSERT_TRUE(e->inSpriteCache);
    EXPECT_TRUE(e->image.pixels.empty()) << "never whole in memory";
    EXPECT_EQ(t.width, 300);
    EXPECT_EQ(t.height, 260);
    const PixelBox hole = seeThroughBox(painted);
    EXPECT_EQ(std::tie(e->seeThrough.x0, e->seeThrough.y0, e->seeThrough.x1, e->seeThrough.y1),
              std::tie(hole.x0, hole.y0, hole.x1, hole.y1));

    // Every band is whole rows, an even number of them, within the size; together they are the image, and
    // their halves the image's half. A second read (a new GL context uploading again) gives the same.
    const Image half = halfSize(painted);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        Image joined = Image::blank(300, 260), joinedHalf = Image::blank(150, 130);
        int next = 0, bands = 0;
        ASSERT_TRUE(lib.readBands(t.id, [&](const Image& band, int firstRow) {
            EXPECT_EQ(firstRow, next);
            EXPECT_EQ(band.height % 2, 0);
            EXPECT_LE(band.pixels.size(), TextureLibrary::kBandBytes);
            std::copy(band.pixels.begin(), band.pixels.end(), joined.pixels.begin() + std::ptrdiff_t(firstRow) * 300 * 4);
            const Image h = halfSize(band);
            std::copy(h.pixels.begin(), h.pixels.end(), joinedHalf.pixels.begin() + std::ptrdiff_t(firstRow / 2) * 150 * 4);
            next = firstRow + band.height;
            ++bands;
        }));
        EXPECT_EQ(next, 260);
        EXPECT_EQ(bands, 3);
        EXPECT_TRUE(joined.pixels == painted.pixels);
        EXPECT_TRUE(joinedHalf.pixels == half.pixels);
    }

    // A cache file cut short since: no bands, and the pixels come back whole, painted again.
    for (const auto& file : fs::directory_iterator(dir / "cache"))
        fs::resize_file(file.path(), 1000);
    EXPECT_FALSE(lib.readBands(t.id, [](const Image&, int) {}));
    lib.bringPixelsBack(t.id);
    EXPECT_FALSE(e->inSpriteCache);
    EXPECT_TRUE(e->image.pixels == painted.pixels);
    EXPECT_FALSE(lib.readBands(t.id, [](const Image&, int) {})) << "held in memory now, not banded";

    // An image added under a name reads no bands.
    EXPECT_FALSE(lib.readBands(lib.add("plain", Image::blank(2, 2)).id, [](const Image&, int) {}));
    fs::remove_all(dir);
}

// Asking whether sprites exist reads the folder's file names only; a bad recipe is still reported, with
// its file, once a sprite is used, and gets the placeholder.
TEST(TextureLibraryTest, ExistenceComesFromFileNamesAndBadRecipesSpeakUpWhenUsed) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("tidewatch-names-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir / "recipes");
    std::ofstream(dir / "recipes" / "good.json") << R"({"size": [2, 2], "shapes": []})";
    std::ofstream(dir / "recipes" / "bad.json") << R"({"size": "big"})";
    std::ofstream(dir / "recipes" / "notes.txt") << "not a recipe";

    std::vector<std::string> errors;
    const int sink = Log::addSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error)
            errors.emplace_back(line);
    });
    TextureLibrary lib;
    lib.setSpriteCacheFolder("");
    lib.setSpriteFolder((dir / "recipes").string());
    for (auto [name, expected] : {std::pair{"good", true}, {"bad", true}, {"notes", false}, {"none", false}})
        EXPECT_EQ(lib.exists(name), expected) << name;
    EXPECT_TRUE(errors.empty()) << "nothing painted, nothing parsed yet";

    EXPECT_EQ(lib.get("good").width, 2);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("bad.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("/size"), std::string::npos) << errors[0];
    EXPECT_TRUE(lib.entry(lib.get("bad").id)->placeholder);
    EXPECT_TRUE(lib.exists("bad")) << "the same answers once painted";
    EXPECT_FALSE(lib.exists("none"));

    // One by one, a good sprite reads its own recipe only; the bad one speaks up when it is used.
    errors.clear();
    TextureLibrary single;
    single.setSpriteCacheFolder("");
    single.setSpriteFolder((dir / "recipes").string());
    single.setSpritesOneByOne(true);
    EXPECT_EQ(single.get("good").width, 2);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(single.entry(single.get("bad").id)->placeholder);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("bad.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("/size"), std::string::npos) << errors[0];
    EXPECT_TRUE(single.entry(single.get("none").id)->missing);
    EXPECT_EQ(errors.size(), 1u);
    Log::removeSink(sink);
    fs::remove_all(dir);
}

} // namespace
} // namespace tw::test
