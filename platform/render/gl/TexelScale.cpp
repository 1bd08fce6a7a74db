#include "platform/render/gl/TexelScale.h"

#include <cmath>
#include <limits>

namespace tw {
namespace {

// Off a parallelogram by less than this (pixels, or texels) still counts as one: corners rounded to floats.
constexpr float kSlack = 0.01f;

bool parallelogram(const std::array<glm::vec2, 4>& c, float slack) {
    const glm::vec2 off = c[0] + c[2] - c[1] - c[3];
    return std::abs(off.x) <= slack && std::abs(off.y) <= slack;
}

} // namespace

float texelsPerPixel(const std::array<glm::vec2, 4>& pixels, const std::array<glm::vec2, 4>& uv, glm::vec2 texels) {
    constexpr float kNone = std::numeric_limits<float>::infinity();
    std::array<glm::vec2, 4> t;
    for (size_t i = 0; i < 4; ++i)
        t[i] = uv[i] * texels;
    if (!parallelogram(pixels, kSlack) || !parallelogram(t, kSlack))
        return kNone;
    // The map from a step on screen to a step in the image: the quad's two edges from its first corner,
    // in texels, over the same edges in pixels.
    const glm::mat2 screen(pixels[1] - pixels[0], pixels[3] - pixels[0]);
    const float area = glm::determinant(screen);
    if (!(std::abs(area) > 1e-6f))
        return kNone;
    const glm::mat2 image(t[1] - t[0], t[3] - t[0]);
    const glm::mat2 step = image * glm::inverse(screen);
    return std::max(glm::length(step[0]), glm::length(step[1]));
}

} // namespace tw
