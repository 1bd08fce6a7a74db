#pragma once
#include <array>
#include <glm/glm.hpp>

namespace tw {

/// How many texels of its image one screen pixel of a flat quad spans, as the sampler works it out to pick
/// a mip level: the longer of the texel steps for a pixel's step across and a pixel's step down. Corners go
/// round the quad in order, in pixels; uv in 0..1 of an image `texels` across. Only a parallelogram in both
/// (a HUD image, a glyph, turned or not) maps pixels to texels the same way everywhere; for anything else,
/// or a quad with no area, the answer is infinity.
float texelsPerPixel(const std::array<glm::vec2, 4>& pixels, const std::array<glm::vec2, 4>& uv, glm::vec2 texels);

/// At no more than a texel a pixel the sampler magnifies, and the mip levels are never read: the image
/// samples the same from its first level alone, which a software rasteriser filters for much less.
constexpr float kMostTexelsMagnified = 1.0f;

} // namespace tw
