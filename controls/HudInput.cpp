/*
 * Turns this frame's presses into screen points and casts them through a camera to find what they
 * hit. pressedTag chains the steps: pressPoint takes the front of pressPoints, hit casts the ray,
 * and the collider's object supplies the tag. Nothing is kept between calls, so a caller must ask
 * in the frame the press begins.
 */
#include "controls/HudInput.h"

#include "platform/input/Input.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

std::vector<glm::vec2> HudInput::pressPoints(const tw::Input& input) {
    std::vector<glm::vec2> points;
    if (input.touchPlatform()) {
        for (const tw::Touch& t : input.touches())
            if (t.phase == tw::TouchPhase::Began)
                points.push_back(t.position);
    } else if (input.mouseButtonDown(0)) {
        points.push_back(input.mousePosition());
    }
    return points;
}

std::optional<glm::vec2> HudInput::pressPoint(const tw::Input& input) {
    std::vector<glm::vec2> points = pressPoints(input);
    if (points.empty())
        return std::nullopt;
    // Points keep the order of the touch list, so of two touches beginning in one frame the first
    // listed wins.
    return points.front();
}

std::optional<tw::RaycastHit> HudInput::hit(const tw::Camera* camera, glm::vec2 screen, float maxDistance) {
    if (!camera)
        return std::nullopt;
    return tw::Physics::raycast(camera->screenPointToRay(screen), maxDistance);
}

std::string_view HudInput::pressedTag(const tw::Input& input, const tw::Camera* camera) {
    std::optional<glm::vec2> p = camera ? pressPoint(input) : std::nullopt;
    if (!p)
        return {};
    std::optional<tw::RaycastHit> h = hit(camera, *p);
    if (!h)
        return {};
    return h->gameObject().tag();
}

tw::Camera* HudInput::hudCamera(const tw::Scene& scene) {
    tw::GameObject* o = scene.findOneWithTag("HUDCamera");
    return o ? o->getComponent<tw::Camera>() : nullptr;
}
