#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/Bounds.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"

namespace tw {

/// Draws a sprite as a flat picture in the object's xy plane, facing -z (towards a camera looking along
/// +z), alpha-blended. Its size in world units is the shown pixel rectangle divided by the pixels per
/// unit, scaled by the transform. Sprites draw after solid geometry, by `sortingOrder` and then back to
/// front.
class SpriteRenderer : public Behaviour {
public:
    SpriteRef sprite;
    glm::vec4 rect{0.0f};          // shown part of the image: x, y, width, height in pixels from its top-left;
                                   // a zero width or height shows the whole image
    glm::vec2 pivot{-1.0f, -1.0f}; // fraction of the shown part at the object's origin, (0, 0) its
                                   // bottom-left; negative: the sprite's own pivot
    float pixelsPerUnit = 0.0f;    // 0: the sprite's own
    Color color = Color::white();
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;

    void onEnable() override;
    void onDisable() override;
    static const std::vector<SpriteRenderer*>& all(const Scene& scene);

    /// The shown pixel rectangle (x, y, width, height, top-left origin), clamped to the image.
    glm::vec4 pixelRect() const;
    glm::vec2 effectivePivot() const;
    float effectivePixelsPerUnit() const;
    /// The four corners in world space: bottom-left, bottom-right, top-right, top-left (as seen from -z).
    std::array<glm::vec3, 4> worldCorners() const;
    Bounds bounds() const;
};

} // namespace tw
