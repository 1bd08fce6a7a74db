// Sound recipes on arbitrary bytes: parsing ends in a recipe or a DataError; short sounds are synthesised.
#include "FuzzInput.h"

#include "platform/audio/SoundSynth.h"
#include "platform/core/DataError.h"
#include "platform/core/JsonParse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const tw::SoundRecipe recipe = tw::parseSoundRecipe(tw::parseJson(tw::fuzz::text(data, size), "f.json"), "f.json");
        if (recipe.duration <= 0.25f) // synthesis cost grows with the length; the recipe logic is the same
            tw::synthesize(recipe);
    } catch (const tw::DataError&) {
    }
    return 0;
}
