/*
 * Keeps an object at its distance from a point of an orthographic view while the screen changes
 * shape. onEnable places it, and lateUpdate does so again when the screen size differs from the
 * one last stored. Each placement applies only the change since the previous one, so movement by
 * other code in between is carried along.
 */
#include "platform/render/gui/ScreenAnchor.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace tw {
namespace {

// -1, 0 or +1 along x and y for each anchor, in the order TextAnchor lists them.
glm::vec2 side(TextAnchor a) {
    // Index 2 gives (1, 1), the upper right; index 7 gives (0, -1), the middle of the bottom edge.
    const int i = int(a);
    return {float(i % 3 - 1), float(1 - i / 3)};
}

} // namespace

float ScreenAnchor::fitFactor(float aspect) const {
    if (referenceAspect <= 0.0f || aspect <= 0.0f)
        return 1.0f;
    // Covering takes precedence over shrinking. With a 16:9 reference, a 21:9 screen gives 1.3125
    // here, and a 4:3 screen gives 0.75 when shrinking.
    if (coverScreen)
        return std::max(1.0f, aspect / referenceAspect);
    return shrinkToFit ? std::min(1.0f, aspect / referenceAspect) : 1.0f;
}

Camera* ScreenAnchor::view() {
    if (Camera* c = camera.get())
        return c;
    for (Camera* c : Camera::allCameras(engine().scene()))
        if (c->orthographic && c->seesLayer(gameObject().layer()))
            return c;
    return nullptr;
}

void ScreenAnchor::onEnable() {
    place();
}

void ScreenAnchor::lateUpdate() {
    const ScreenInfo& s = engine().screen();
    if (s.width != width_ || s.height != height_)
        place();
}

void ScreenAnchor::place() {
    Camera* cam = view();
    // Returning before the size is stored lets lateUpdate try again on later frames until a camera
    // turns up.
    if (!cam || !cam->orthographic) {
        if (!placed_)
            Log::debug("ScreenAnchor on \"" + gameObject().name() + "\": no orthographic camera sees it; it stays put");
        return;
    }
    width_ = engine().screen().width;
    height_ = engine().screen().height;

    Transform& t = transform();
    const Transform& eye = cam->transform();
    const glm::vec2 s = side(anchor);
    const float halfHeight = cam->orthographicSize;
    // The anchor point on a screen of `aspect`, in the parent's space at the object's own depth.
    auto anchorFor = [&](float aspect) {
        const float depth = glm::dot(t.position() - eye.position(), eye.forward());
        const glm::vec3 world = eye.transformPoint({s.x * halfHeight * aspect, s.y * halfHeight, depth});
        const glm::vec3 local = t.parent() ? t.parent()->inverseTransformPoint(world) : world;
        return glm::vec2(local);
    };
    if (!placed_) {
        // Authored for the reference screen: that is where the object's distance from its anchor is read.
        anchorAt_ = anchorFor(referenceAspect);
        factor_ = 1.0f;
        placed_ = true;
    }
    const float aspect = cam->aspect();
    const glm::vec2 now = anchorFor(aspect);
    const float factor = fitFactor(aspect);
    // The scale already carries the last factor, so only the quotient is applied: going from 0.75
    // back to 1 multiplies by 1.333 and restores the size.
    const float ratio = factor / factor_;

    glm::vec3 p = t.localPosition();
    const glm::vec2 xy = now + (glm::vec2(p) - anchorAt_) * ratio;
    t.setLocalPosition({xy.x, xy.y, p.z});
    if (ratio != 1.0f) {
        const glm::vec3 sc = t.localScale();
        t.setLocalScale({sc.x * ratio, sc.y * ratio, sc.z});
    }
    anchorAt_ = now;
    factor_ = factor;
}

} // namespace tw
