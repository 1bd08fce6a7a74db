/*
 * Parses hex colour text into float channels, giving nothing at all if the length, the leading #
 * or any digit is wrong.
 */
#include "platform/core/Color.h"

#include <cstddef>

namespace tw {

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

std::optional<Color> Color::fromHex(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    // Seven characters give i = 0..2 and leave alpha at 1; nine give i = 0..3. The pair "80"
    // becomes 128 / 255, about 0.502.
    for (std::size_t i = 0; 2 * i + 2 < text.size(); ++i) {
        const int high = hexDigit(text[1 + 2 * i]), low = hexDigit(text[2 + 2 * i]);
        if (high < 0 || low < 0)
            return std::nullopt;
        channels[i] = float(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

} // namespace tw
