#pragma once
#include <glm/vec4.hpp>

#include <optional>
#include <string_view>

namespace tw {

/// Linear RGBA, each channel 0..1.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    glm::vec4 vec() const { return {r, g, b, a}; }
    bool operator==(const Color&) const = default;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    /// The colour written "#rrggbb" or "#rrggbbaa" (hex digits in either case; alpha 1 when left out), the
    /// one text form every data file uses; nothing for any other text.
    static std::optional<Color> fromHex(std::string_view text);
};

} // namespace tw
