/*
 * Works out a sprite's shown pixels, size and place from the component's own fields, falling back
 * to the texture's meta and then to fixed defaults. The pixel rectangle, pivot and pixels per unit
 * feed worldCorners(), whose corners feed bounds(). Nothing is cached here, so a changed field
 * shows at the next call, at the price of looking the texture up by name again.
 */
#include "platform/render/sprites/SpriteRenderer.h"

#include <algorithm>

#include "platform/render/RenderService.h"
#include "platform/scene/Transform.h"
#include "platform/scene/Scene.h"

namespace tw {
void SpriteRenderer::onEnable() { gameObject().scene().addEnabled(*this); }

void SpriteRenderer::onDisable() { gameObject().scene().removeEnabled(*this); }

const std::vector<SpriteRenderer*>& SpriteRenderer::all(const Scene& scene) { return scene.enabled<SpriteRenderer>(); }

glm::vec4 SpriteRenderer::pixelRect() const {
    if (sprite.empty())
        return {0, 0, 0, 0};
    Texture t = RenderService::of(engine()).textures().get(sprite.name);
    const float w = float(t.width), h = float(t.height);
    if (rect.z <= 0 || rect.w <= 0)
        return {0, 0, w, h};
    float x0 = std::clamp(rect.x, 0.0f, w), y0 = std::clamp(rect.y, 0.0f, h);
    // Both edges are clamped before subtracting: on a 64 pixel wide image, x 48 with width 32 ends
    // at 64 and leaves 16.
    float x1 = std::clamp(rect.x + rect.z, 0.0f, w), y1 = std::clamp(rect.y + rect.w, 0.0f, h);
    return {x0, y0, x1 - x0, y1 - y0};
}

glm::vec2 SpriteRenderer::effectivePivot() const {
    // One negative component is enough to drop both and use the sprite's pivot.
    if (pivot.x >= 0 && pivot.y >= 0)
        return pivot;
    if (sprite.empty())
        return {0.5f, 0.5f};
    auto& textures = RenderService::of(engine()).textures();
    const auto* e = textures.entry(textures.get(sprite.name).id);
    return e ? e->meta.pivot : glm::vec2(0.5f);
}

float SpriteRenderer::effectivePixelsPerUnit() const {
    if (pixelsPerUnit > 0)
        return pixelsPerUnit;
    if (!sprite.empty()) {
        auto& textures = RenderService::of(engine()).textures();
        const auto* e = textures.entry(textures.get(sprite.name).id);
        if (e && e->meta.pixelsPerUnit > 0)
            return e->meta.pixelsPerUnit;
    }
    return 100.0f;
}

std::array<glm::vec3, 4> SpriteRenderer::worldCorners() const {
    glm::vec4 r = pixelRect();
    float ppu = effectivePixelsPerUnit();
    glm::vec2 size(r.z / ppu, r.w / ppu);
    // Shifts the quad so the pivot lands on the local origin: size (2, 1) with pivot (0.5, 0)
    // spans (-1, 0) to (1, 1).
    glm::vec2 lo = -effectivePivot() * size, hi = lo + size;
    const glm::mat4& m = transform().localToWorldMatrix();
    auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    return {at(lo.x, lo.y), at(hi.x, lo.y), at(hi.x, hi.y), at(lo.x, hi.y)};
}

Bounds SpriteRenderer::bounds() const {
    auto c = worldCorners();
    // Starts at a corner, not at the world origin, which would otherwise be pulled into the box.
    Bounds b{c[0], glm::vec3(0.0f)};
    for (const auto& p : c)
        b.encapsulate(p);
    return b;
}

} // namespace tw
