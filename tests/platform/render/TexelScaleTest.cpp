#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/render/gl/TexelScale.h"

namespace tw::test {
namespace {

using Corners = std::array<glm::vec2, 4>;

// Corners round a rectangle from its top-left.
Corners box(glm::vec2 at, glm::vec2 size) {
    return {at, at + glm::vec2(size.x, 0.0f), at + size, at + glm::vec2(0.0f, size.y)};
}

const Corners kWhole = box({0.0f, 0.0f}, {1.0f, 1.0f});

// The sampler's own measure (the longer texel step of a pixel's step across or down) decides between the
// first level alone and the mip chain; a quad taken as magnified while any direction of it is minified
// would lose its filtering.
TEST(TexelScaleTest, TexelsPerPixelIsTheSamplersScaleOverTheQuad) {
    const float kTurn = std::sqrt(0.5f) * 50.0f; // a 50-pixel square turned 45 degrees
    struct Case {
        std::string what;
        Corners pixels;
        Corners uv;
        glm::vec2 texels;
        float expected;
    };
    const Case cases[] = {
        {"drawn at twice its size", box({10, 20}, {128, 64}), kWhole, {64, 32}, 0.5f},
        {"drawn at its own size", box({3, 7}, {64, 32}), kWhole, {64, 32}, 1.0f},
        {"drawn at half its size", box({0, 0}, {32, 16}), kWhole, {64, 32}, 2.0f},
        {"stretched across, squeezed down", box({0, 0}, {640, 16}), kWhole, {64, 32}, 2.0f},
        {"a glyph's corner of an atlas at its size", box({5, 5}, {256, 128}), box({0.5f, 0.25f}, {0.25f, 0.25f}),
         {1024, 512}, 1.0f},
        {"mirrored", box({0, 0}, {128, 64}), {glm::vec2(1, 0), glm::vec2(0, 0), glm::vec2(0, 1), glm::vec2(1, 1)},
         {64, 32}, 0.5f},
        {"turned 45 degrees, half size",
         {glm::vec2(0, 0), glm::vec2(kTurn, kTurn), glm::vec2(0, 2 * kTurn), glm::vec2(-kTurn, kTurn)}, kWhole,
         {100, 100}, 2.0f},
        // Neither edge is squeezed, yet a step down the screen crosses 1.41 texels.
        {"sheared", {glm::vec2(0, 0), glm::vec2(10, 0), glm::vec2(20, 10), glm::vec2(10, 10)}, kWhole, {10, 10},
         std::sqrt(2.0f)},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(texelsPerPixel(c.pixels, c.uv, c.texels), c.expected, 1e-4f) << c.what;
}

TEST(TexelScaleTest, QuadsWithoutOneScaleAreNeverMagnified) {
    const Corners trapezoid{glm::vec2(0, 0), glm::vec2(100, 0), glm::vec2(80, 50), glm::vec2(20, 50)};
    EXPECT_TRUE(std::isinf(texelsPerPixel(trapezoid, kWhole, {8, 8})));
    const Corners bentUv{glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(0.5f, 1), glm::vec2(0, 1)};
    EXPECT_TRUE(std::isinf(texelsPerPixel(box({0, 0}, {100, 100}), bentUv, {8, 8})));
    const Corners line{glm::vec2(0, 0), glm::vec2(100, 0), glm::vec2(100, 0), glm::vec2(0, 0)};
    EXPECT_TRUE(std::isinf(texelsPerPixel(line, kWhole, {8, 8})));
    EXPECT_GT(texelsPerPixel(box({0, 0}, {100, 100}), kWhole, {100.5f, 100}), kMostTexelsMagnified);
}

} // namespace
} // namespace tw::test
