/*
 * Turns this frame's press into a screen point and then into a physics ray, giving nullopt at the
 * first step that has no result.
 */
#include "screens/ScreenTap.h"

#include "platform/physics/Physics.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"

std::optional<glm::vec2> ScreenTap::pressPoint() {
    const tw::Input& in = tw::Engine::current().input();
    if (in.touchPlatform()) {
        // The first touch in the Began phase wins, so two fingers landing together count as one
        // press.
        for (const tw::Touch& t : in.touches())
            if (t.phase == tw::TouchPhase::Began)
                return t.position;
        return std::nullopt;
    }
    if (in.mouseButtonDown(0))
        return in.mousePosition();
    return std::nullopt;
}

std::optional<tw::RaycastHit> ScreenTap::pressHit(const tw::Camera* camera) {
    if (!camera)
        return std::nullopt;
    std::optional<glm::vec2> p = pressPoint();
    if (!p)
        return std::nullopt;
    return tw::Physics::raycast(camera->screenPointToRay(*p));
}
