/*
 * Converts points and rays between world, viewport and screen space, and finds the scene's enabled
 * cameras. The screen functions only rescale by pixelRect() and leave the projection to their
 * viewport counterparts. World to viewport goes through the view and projection matrices, while
 * the way back is worked out directly from the field of view or orthographic size, so a change to
 * one direction must be matched in the other.
 */
#include "platform/scene/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

namespace tw {
void Camera::onEnable() { gameObject().scene().addEnabled(*this); }

void Camera::onDisable() { gameObject().scene().removeEnabled(*this); }

// Sorts a copy of the scene's list; the stable sort keeps cameras of equal depth in list order, so
// their drawing order does not flicker.
std::vector<Camera*> Camera::allCameras(const Scene& scene) {
    std::vector<Camera*> out = scene.enabled<Camera>();
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

Camera* Camera::main() { return main(Engine::current()); }

// Among several tagged cameras the lowest object id wins, whatever the order in the list. Null
// when no enabled camera has the tag.
Camera* Camera::main(Engine& engine) {
    Camera* best = nullptr;
    for (Camera* c : engine.scene().enabled<Camera>())
        if (c->gameObject().compareTag("MainCamera") && (!best || c->gameObject().id() < best->gameObject().id()))
            best = c;
    return best;
}

glm::vec4 Camera::pixelRect() const {
    const ScreenInfo& s = engine().screen();
    return {rect.x * float(s.width), rect.y * float(s.height), rect.z * float(s.width), rect.w * float(s.height)};
}

float Camera::aspect() const {
    glm::vec4 r = pixelRect();
    // A viewport without height counts as square, which avoids a division by zero.
    return r.w > 0 ? r.z / r.w : 1.0f;
}

glm::mat4 Camera::viewMatrix() const {
    // World to camera: the inverse of the camera's pose, scale ignored.
    glm::mat4 pose = glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix() const {
    // Left-handed: the camera looks along +z, depth maps to [-1, 1].
    if (orthographic) {
        float h = orthographicSize, w = orthographicSize * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::worldToViewportPoint(const glm::vec3& world) const {
    glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = projectionMatrix() * view;
    // In perspective, clip.w is the distance along the forward axis, so a point in the camera's
    // own plane has no projection and is reported at the viewport's centre.
    if (std::abs(clip.w) < 1e-12f)
        return {0.5f, 0.5f, view.z};
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    // Maps -1..1 to 0..1, so 0.5 becomes 0.75. z is the view distance, not the projected depth; it
    // is negative behind the camera, where a perspective x and y come out mirrored, so callers
    // should check its sign.
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 v = worldToViewportPoint(world);
    glm::vec4 r = pixelRect();
    return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

glm::vec3 Camera::viewportToWorldPoint(const glm::vec3& viewport) const {
    // A point at distance z along the camera's forward through the viewport point.
    glm::vec2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
    glm::vec3 local;
    if (orthographic) {
        local = {ndc.x * orthographicSize * aspect(), ndc.y * orthographicSize, viewport.z};
    } else {
        // t is half the view height at distance 1: 60 degrees gives about 0.577, so at z = 10 the
        // top edge lies about 5.77 units above the centre.
        float t = std::tan(glm::radians(fieldOfView) * 0.5f);
        local = {ndc.x * t * aspect() * viewport.z, ndc.y * t * viewport.z, viewport.z};
    }
    return transform().position() + transform().rotation() * local;
}

glm::vec3 Camera::screenToWorldPoint(const glm::vec3& screen) const {
    glm::vec4 r = pixelRect();
    // An empty viewport yields 0 on that axis instead of dividing by zero.
    glm::vec3 v{r.z > 0 ? (screen.x - r.x) / r.z : 0.0f, r.w > 0 ? (screen.y - r.y) / r.w : 0.0f, screen.z};
    return viewportToWorldPoint(v);
}

Ray Camera::viewportPointToRay(const glm::vec2& viewport) const {
    glm::vec2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
    glm::quat q = transform().rotation();
    Ray ray;
    if (orthographic) {
        // Orthographic rays are parallel: the viewport point moves the origin across the near
        // plane and the direction stays the camera's forward.
        glm::vec3 local{ndc.x * orthographicSize * aspect(), ndc.y * orthographicSize, nearClipPlane};
        ray.origin = transform().position() + q * local;
        ray.direction = q * glm::vec3(0, 0, 1);
    } else {
        float t = std::tan(glm::radians(fieldOfView) * 0.5f);
        glm::vec3 dir = glm::normalize(glm::vec3(ndc.x * t * aspect(), ndc.y * t, 1.0f));
        ray.direction = q * dir;
        // The near plane is measured along the forward axis, not along the slanted ray. With dir.z
        // = 0.8 and a near plane of 0.3 the origin moves 0.375 along the ray, which is 0.3
        // forward.
        ray.origin = transform().position() + ray.direction * (nearClipPlane / dir.z);
    }
    return ray;
}

Ray Camera::screenPointToRay(const glm::vec2& screen) const {
    glm::vec4 r = pixelRect();
    return viewportPointToRay({r.z > 0 ? (screen.x - r.x) / r.z : 0.0f, r.w > 0 ? (screen.y - r.y) / r.w : 0.0f});
}

void registerSceneTypes(TypeRegistry& registry) {
    registry.add<Camera>("Camera")
        .field("fieldOfView", &Camera::fieldOfView)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("depth", &Camera::depth)
        .field("cullingMask", &Camera::cullingMask)
        .field("rect", &Camera::rect)
        .field("clearFlags", &Camera::clearFlags)
        .field("backgroundColor", &Camera::backgroundColor);
}

} // namespace tw
