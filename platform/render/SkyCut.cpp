#include "platform/render/SkyCut.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/render/mesh/Mesh.h"
#include "platform/render/RenderQueue.h"

namespace tw::SkyCut {
namespace {

// Safety on the slope: rays are tested at cell corners in floats, and the rasteriser's own clipping at the
// near and far planes and its sampling of pixel centres are not the exact planes of the reckoning.
constexpr float kSlopeMargin = 1.25f;
constexpr float kSlopeSlack = 0.002f;

} // namespace

float coverSlope(const CameraView& view, float nearPlane, float farPlane, const Mesh& sheet, const glm::mat4& model,
                 float waveHeight) {
    if (view.orthographic || !sheet.sheet)
        return 0.0f;
    // Level: the sheet's own x and z stay in the world's x-z plane and its y stays upright, unmirrored (a
    // sheet turned over shows the eye above it its back faces, which are not drawn).
    constexpr float kLevel = 1e-4f;
    const glm::vec3 x(model[0]), y(model[1]), z(model[2]);
    if (std::abs(x.y) > kLevel * glm::length(x) || std::abs(z.y) > kLevel * glm::length(z) ||
        glm::length(glm::vec2(y.x, y.z)) > kLevel * std::abs(y.y) || !(y.y > 0.0f) ||
        !(glm::determinant(glm::mat3(model)) > 0.0f))
        return 0.0f;
    const Bounds& b = sheet.bounds();
    const glm::vec3 lo = b.center - b.extents, hi = b.center + b.extents;
    // The corners of the sheet's square in the world's x-z, in order round it.
    std::array<glm::vec2, 4> c;
    const glm::vec2 local[4] = {{lo.x, lo.z}, {hi.x, lo.z}, {hi.x, hi.z}, {lo.x, hi.z}};
    for (size_t i = 0; i < 4; ++i) {
        const glm::vec4 w = model * glm::vec4(local[i].x, b.center.y, local[i].y, 1.0f);
        c[i] = {w.x, w.z};
    }
    // The eye's distance across to the nearest edge, inside all four (either winding).
    const glm::vec2 eye(view.eye.x, view.eye.z);
    float inside = std::numeric_limits<float>::infinity();
    float turn = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 a = c[size_t(i)], e = c[size_t((i + 1) % 4)] - a;
        const float len = glm::length(e);
        if (len <= 0.0f)
            return 0.0f;
        const float side = (e.x * (eye.y - a.y) - e.y * (eye.x - a.x)) / len;
        if (turn == 0.0f)
            turn = side >= 0.0f ? 1.0f : -1.0f;
        inside = std::min(inside, side * turn);
    }
    if (!(inside > 0.0f))
        return 0.0f;
    // The sheet's heights in the world, waves and all.
    const float level = (model * glm::vec4(b.center, 1.0f)).y;
    const float rise = std::abs(y.y) * b.extents.y + std::abs(waveHeight);
    const float above = view.eye.y - (level + rise);    // to the highest the sheet reaches
    const float toLowest = view.eye.y - (level - rise); // to the lowest
    // Every point of the sheet lies at least `above` from the eye, and a ray in the view is at most the
    // corner's angle off the forward: its depth along the view is then past the near plane.
    const float tanX = 1.0f / std::abs(view.projection[0][0]), tanY = 1.0f / std::abs(view.projection[1][1]);
    if (!(above > 0.0f) || above < kSlopeMargin * nearPlane * std::sqrt(1.0f + tanX * tanX + tanY * tanY) ||
        toLowest >= farPlane)
        return 0.0f;
    // A ray falling `s` has gone below the lowest point of the sheet (so, the sheet being whole, it has met
    // it) after toLowest / s across: inside the edges while that is within `inside`, and nearer than the
    // far plane while toLowest * sqrt(1 + s^2) / s is.
    const float ratio = farPlane / toLowest;
    const float slope = std::max(toLowest / inside, 1.0f / std::sqrt(ratio * ratio - 1.0f));
    return slope * kSlopeMargin + kSlopeSlack;
}

void bands(const CameraView& view, float slope, std::vector<glm::vec4>& out) {
    out.clear();
    if (!(slope > 0.0f) || view.orthographic) {
        out.push_back({-1.0f, -1.0f, 1.0f, 1.0f});
        return;
    }
    // The ray through a point of the screen, from the near plane to the far one: it runs affinely over the
    // screen, so the rays of a cell are those between its corners' (positive sums of them). The rays that
    // fall at least `slope` form a convex cone round straight down: a cell whose four corners lie in it
    // lies in it whole.
    const glm::mat4 inverse = glm::inverse(view.viewProjection);
    auto steep = [&](float x, float y) {
        const glm::vec4 f = inverse * glm::vec4(x, y, 1.0f, 1.0f), n = inverse * glm::vec4(x, y, -1.0f, 1.0f);
        const glm::vec3 d = glm::vec3(f) / f.w - glm::vec3(n) / n.w;
        return d.y <= -slope * glm::length(glm::vec2(d.x, d.z));
    };
    std::array<bool, size_t(kColumns + 1)> below{}, above{};
    auto ndc = [](int i, int n) { return i == n ? 1.0f : -1.0f + 2.0f * float(i) / float(n); };
    for (int i = 0; i <= kColumns; ++i)
        below[size_t(i)] = steep(ndc(i, kColumns), -1.0f);
    for (int r = 0; r < kRows; ++r) {
        const float y0 = ndc(r, kRows), y1 = ndc(r + 1, kRows);
        for (int i = 0; i <= kColumns; ++i)
            above[size_t(i)] = steep(ndc(i, kColumns), y1);
        int first = kColumns, last = -1;
        for (int i = 0; i < kColumns; ++i) {
            const bool covered = below[size_t(i)] && below[size_t(i + 1)] && above[size_t(i)] && above[size_t(i + 1)];
            if (!covered) {
                first = std::min(first, i);
                last = i;
            }
        }
        below = above;
        if (last < 0)
            continue;
        const float x0 = ndc(first, kColumns), x1 = ndc(last + 1, kColumns);
        // A row that spans as the one under it joins it: fewer triangles for the driver to set up.
        if (!out.empty() && out.back().x == x0 && out.back().z == x1 && out.back().w == y0)
            out.back().w = y1;
        else
            out.push_back({x0, y0, x1, y1});
    }
}

} // namespace tw::SkyCut
