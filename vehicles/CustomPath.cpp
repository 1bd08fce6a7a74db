/*
 * Takes the markers' world positions once in start, then moves the object along them in update,
 * scaled by the frame time.
 */
#include "vehicles/CustomPath.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/spline/Spline.h"

void CustomPath::start() {
    // Cleared first, so positions loaded into the registered field or left from an earlier start
    // are not mixed with the markers. Without a path object the list stays empty.
    paths.clear();
    tw::GameObject* parent = pathObject.get();
    if (!parent) {
        tw::Log::warning("CustomPath on \"" + gameObject().name() + "\": no path object; it stays where it is");
        return;
    }
    for (tw::Transform* child : parent->transform().children()) {
        glm::vec3 p = child->position();
        paths.push_back(p);
        tw::Log::debug("CustomPath \"" + gameObject().name() + "\" point " + std::to_string(paths.size() - 1) + ": (" +
                       std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")");
    }
}

void CustomPath::update() {
    glm::vec3 next = tw::moveOnPath(paths, transform().position(), t, kMaxSpeed, kSmoothness, tw::Ease::linear, false,
                                    false, engine().time().deltaTime());
    transform().setPosition(next);
}
