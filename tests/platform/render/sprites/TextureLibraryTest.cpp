#include <gtest/gtest.h>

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

} // namespace
} // namespace tw::test
