/*
 * Turns this frame's press into a ray hit: pressPoint finds where the press began, and pressHit
 * casts from the camera through that point.
 */
#include "screens/ScreenTap.h"

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"

std::optional<glm::vec2> ScreenTap::pressPoint(const tw::Input& in) {
    if (in.touchPlatform()) {
        for (const tw::Touch& t : in.touches())
            if (t.phase == tw::TouchPhase::Began)
                return t.position;
        // A touch platform stops here without trying the mouse. If several fingers land in one
        // frame, the first in the list wins.
        return std::nullopt;
    }
    if (in.mouseButtonDown(0))
        return in.mousePosition();
    return std::nullopt;
}

std::optional<tw::RaycastHit> ScreenTap::pressHit(const tw::Camera* camera) {
    if (!camera)
        return std::nullopt;
    // The camera's own engine: its input and its world, whichever engine is running.
    tw::Engine& engine = camera->engine();
    std::optional<glm::vec2> p = pressPoint(engine.input());
    tw::PhysicsWorld* world = tw::PhysicsWorld::of(engine);
    if (!p || !world)
        return std::nullopt;
    const tw::Ray ray = camera->screenPointToRay(*p);
    // The ray has no distance limit but tests only the default raycast layers, so colliders
    // outside them are passed over.
    return world->raycast(ray.origin, ray.direction, tw::Physics::kInfinity, tw::Physics::kDefaultRaycastLayers);
}
