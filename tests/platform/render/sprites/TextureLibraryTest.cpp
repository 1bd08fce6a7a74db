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

} // namespace
} // namespace tw::test
