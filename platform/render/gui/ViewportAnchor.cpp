/*
 * Fits a camera rect laid out for the reference aspect to the current screen, pinned to an anchor
 * point. place() starts from the rect saved on its first run, and lateUpdate() runs it again once
 * the stored screen size no longer matches. rectFor() does the arithmetic and changes no state.
 */
#include "platform/render/gui/ViewportAnchor.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace tw {

glm::vec4 ViewportAnchor::rectFor(const glm::vec4& authored, float aspect) const {
    if (referenceAspect <= 0.0f || aspect <= 0.0f)
        return authored;
    // Everything in screen heights, so that a viewport keeps its pixel shape on any width. The anchor's
    // share along each axis: 0 at the left or bottom, 0.5 in the middle, 1 at the right or top.
    const int i = int(anchor);
    // Index 8 gives 8 % 3 = 2 and 2 - 8 / 3 = 0, so the share is (1, 0), the lower right.
    const glm::vec2 share{float(i % 3) * 0.5f, float(2 - i / 3) * 0.5f};
    const glm::vec2 size{authored.z * referenceAspect, authored.w};
    const glm::vec2 corner = glm::vec2(authored.x * referenceAspect, authored.y) + share * size;
    const glm::vec2 offset = corner - share * glm::vec2(referenceAspect, 1.0f);

    // With a 16:9 reference, a 4:3 screen gives 0.75, applied to both the size and the distance
    // from the anchor.
    const float factor = shrinkToFit ? std::min(1.0f, aspect / referenceAspect) : 1.0f;
    const glm::vec2 sizeNow = size * factor;
    const glm::vec2 cornerNow = share * glm::vec2(aspect, 1.0f) + offset * factor;
    const glm::vec2 origin = cornerNow - share * sizeNow;
    return {origin.x / aspect, origin.y, sizeNow.x / aspect, sizeNow.y};
}

void ViewportAnchor::onEnable() {
    place();
}

void ViewportAnchor::lateUpdate() {
    const ScreenInfo& s = engine().screen();
    if (s.width != width_ || s.height != height_)
        place();
}

void ViewportAnchor::place() {
    Camera* cam = gameObject().getComponent<Camera>();
    if (!cam) {
        if (!placed_)
            Log::debug("ViewportAnchor on \"" + gameObject().name() + "\": no camera on the object; nothing to place");
        placed_ = true;
        return;
    }
    // Saved once, because reading the rect back after a placement would scale an already scaled
    // one.
    if (!placed_) {
        authored_ = cam->rect;
        placed_ = true;
    }
    width_ = engine().screen().width;
    height_ = engine().screen().height;
    // A zero height would divide by zero, so the rect stays as it is until the size changes.
    if (width_ <= 0 || height_ <= 0)
        return;
    cam->rect = rectFor(authored_, float(width_) / float(height_));
}

} // namespace tw
