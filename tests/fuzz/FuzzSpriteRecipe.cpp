// Sprite recipes on arbitrary bytes: parsing ends in a recipe or a DataError; small recipes are painted.
#include "FuzzInput.h"

#include "platform/core/DataError.h"
#include "platform/core/JsonParse.h"
#include "platform/render/sprites/SpritePainter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const tw::SpriteRecipe recipe = tw::parseSpriteRecipe(tw::parseJson(tw::fuzz::text(data, size), "f.json"), "f.json");
        // Painting cost grows with the canvas; the fuzzer explores the shapes on small ones.
        if (recipe.width * recipe.height <= 128 * 128)
            tw::paint(recipe);
    } catch (const tw::DataError&) {
    }
    return 0;
}
