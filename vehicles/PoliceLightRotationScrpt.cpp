/*
 * Turns a beacon each frame and sets its light's intensity from gradient noise. The noise is built
 * in layers: hash picks a direction for a lattice point, gradient measures an offset against it,
 * and noise blends the four corners of a cell. awake() draws the x coordinate once and the running
 * time serves as y, so the brightness changes smoothly.
 */
#include "vehicles/PoliceLightRotationScrpt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/Random.h"
#include "platform/render/Light.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

namespace {

// A fixed hash of a lattice point, so the noise is the same on every run and machine.
uint32_t hash(int32_t x, int32_t y) {
    // Unsigned arithmetic wraps, so negative coordinates and overflowing products are well
    // defined.
    uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

float gradient(int32_t ix, int32_t iy, float dx, float dy) {
    // Eight directions around the circle.
    static constexpr float kDirs[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1},
                                          {0.7071f, 0.7071f}, {-0.7071f, 0.7071f}, {0.7071f, -0.7071f}, {-0.7071f, -0.7071f}};
    const float* g = kDirs[hash(ix, iy) & 7u];
    return g[0] * dx + g[1] * dy;
}

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1 with zero slope at both ends, so neighbouring cells join
// without a visible kink.
float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

} // namespace

float PoliceLightRotationScrpt::noise(float x, float y) {
    const float fx = std::floor(x), fy = std::floor(y);
    // Floor, not a plain cast, keeps offsets in 0..1 below zero too: x = -0.3 gives cell -1 and dx
    // 0.7.
    const int32_t ix = int32_t(fx), iy = int32_t(fy);
    const float dx = x - fx, dy = y - fy;
    const float u = fade(dx), v = fade(dy);
    const float a = gradient(ix, iy, dx, dy) + u * (gradient(ix + 1, iy, dx - 1, dy) - gradient(ix, iy, dx, dy));
    const float b = gradient(ix, iy + 1, dx, dy - 1) +
                    u * (gradient(ix + 1, iy + 1, dx - 1, dy - 1) - gradient(ix, iy + 1, dx, dy - 1));
    const float n = a + v * (b - a); // within about -0.71..0.71
    // An n of 0.7071 gives 1 and -0.7071 gives 0; the clamp catches rounding.
    return std::clamp(0.5f + n * 0.7071f, 0.0f, 1.0f);
}

void PoliceLightRotationScrpt::awake() { random = tw::Random::global().range(0.0f, 65535.0f); }

void PoliceLightRotationScrpt::update() {
    transform().rotate(glm::vec3(0, 1, 0), 1.5f, tw::Space::Self);
    tw::GameObject* o = PointLight.get();
    tw::Light* light = o ? o->getComponent<tw::Light>() : nullptr;
    if (!light)
        return;
    const float n = noise(random, float(engine().time().time()));
    light->intensity = kMaxIntensity * std::clamp(n, 0.0f, 1.0f);
}

void PoliceLightRotationScrpt::registerType(tw::TypeRegistry& registry) {
    registry.add<PoliceLightRotationScrpt>("PoliceLightRotationScrpt")
        .field("PointLight", &PoliceLightRotationScrpt::PointLight);
}
