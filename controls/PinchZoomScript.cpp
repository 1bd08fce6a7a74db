/*
 * Compares the distance between two moving fingers with the distance one movement earlier and
 * steps the main camera's field of view by its sign. The tuning values are set in awake() and not
 * registered as fields.
 */
#include "controls/PinchZoomScript.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"

void PinchZoomScript::awake() {
    speed = 1.0f;
    varianceInDistances = 1.0f;
    minPinchSpeed = 1.5f;
}

void PinchZoomScript::update() {
    const tw::Input& input = engine().input();
    if (input.touchCount() != 2)
        return;
    const tw::Touch& t0 = input.touch(0);
    const tw::Touch& t1 = input.touch(1);
    if (t0.phase != tw::TouchPhase::Moved || t1.phase != tw::TouchPhase::Moved)
        return;
    tw::Camera* camera = tw::Camera::main(engine());
    if (!camera)
        return;

    curDist = glm::vec3(t0.position - t1.position, 0.0f);
    // Taking each finger's last movement back gives the earlier gap: x 300 and 100, moved by 5 and
    // -5, were 190 apart and are now 200, so touchDelta is 10 and the view narrows.
    prevDist = glm::vec3((t0.position - t0.deltaPosition) - (t1.position - t1.deltaPosition), 0.0f);
    touchDelta = glm::length(curDist) - glm::length(prevDist);
    speedTouch0 = glm::length(t0.deltaPosition) / t0.deltaTime;
    speedTouch1 = glm::length(t1.deltaPosition) / t1.deltaTime;
    const bool bothFast = speedTouch0 > minPinchSpeed && speedTouch1 > minPinchSpeed;

    // With varianceInDistances at 1 this means touchDelta <= 0, so an unchanged gap widens as
    // well. The limit is tested before the step: 69.5 still goes to 70.5.
    if (camera->fieldOfView < kWidenBelow && touchDelta + varianceInDistances <= 1.0f && bothFast)
        camera->fieldOfView = std::clamp(camera->fieldOfView + speed, kMinFieldOfView, kMaxFieldOfView);
    if (camera->fieldOfView > kNarrowAbove && touchDelta + varianceInDistances > 1.0f && bothFast)
        camera->fieldOfView = std::clamp(camera->fieldOfView - speed, kMinFieldOfView, kMaxFieldOfView);
}

void PinchZoomScript::registerType(tw::TypeRegistry& registry) {
    registry.add<PinchZoomScript>("PinchZoomScript");
}
