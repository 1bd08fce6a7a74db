#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "platform/core/Color.h"

namespace tw {
namespace {

// The one text form of a colour in every data file (scene fields, sprite recipes): channel bytes in hex,
// either case, alpha 1 unless given; anything else is refused so the reader can name the place.
TEST(ColorTest, FromHexReadsSixOrEightDigitsAndRefusesEverythingElse) {
    struct Case {
        std::string_view text;
        std::optional<Color> expected;
    };
    const Case cases[] = {
        {"#ff8000", Color{1.0f, 128 / 255.0f, 0.0f, 1.0f}},
        {"#FF8000", Color{1.0f, 128 / 255.0f, 0.0f, 1.0f}},
        {"#0a0B0c40", Color{10 / 255.0f, 11 / 255.0f, 12 / 255.0f, 64 / 255.0f}},
        {"#00000000", Color::clear()},
        {"#fff", std::nullopt},
        {"#ff80000", std::nullopt},
        {"#ff8000000", std::nullopt},
        {"ff800000", std::nullopt},
        {"#ff80g0", std::nullopt},
        {"#ff8000 ", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Color::fromHex(c.text), c.expected) << '"' << c.text << '"';
}

} // namespace
} // namespace tw
