/*
 * Lets the pointer drag an object along x. update casts a ray in the button's down frame to decide
 * whether this object is taken, then moves it while the button stays down. press records the grab
 * in screen and world space; every drag step uses that record and then renews it.
 */
#include "controls/Scroller.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

void Scroller::press(tw::Camera& camera) {
    const glm::vec2 m = engine().input().mousePosition();
    scanPos = transform().position();
    screenPoint = camera.worldToScreenPoint(scanPos);
    offset = scanPos - camera.screenToWorldPoint({m.x, m.y, screenPoint.z});
}

void Scroller::update() {
    tw::Camera* camera = cam.get();
    if (!camera)
        return;
    const tw::Input& in = engine().input();
    if (in.mouseButtonDown(0)) {
        std::optional<tw::RaycastHit> hit = tw::Physics::raycast(camera->screenPointToRay(in.mousePosition()));
        if (hit && &hit->gameObject() == &gameObject()) {
            held_ = true;
            press(*camera);
        }
    }
    if (!in.mouseButton(0)) {
        held_ = false;
        return;
    }
    if (!held_)
        return;
    const glm::vec2 m = in.mousePosition();
    glm::vec3 w = camera->screenToWorldPoint({m.x, m.y, screenPoint.z});
    glm::vec3 p = transform().position();
    // With w.x at 30 and offset.x at 0.5, the sum 30.5 is held at 29.4.
    p.x = std::clamp(w.x + offset.x, kMinX, kMaxX);
    transform().setPosition(p);
    // Retaking the offset from the clamped position lets the object leave a limit as soon as the
    // pointer reverses.
    press(*camera);
}

void Scroller::registerType(tw::TypeRegistry& registry) {
    registry.add<Scroller>("Scroller").field("cam", &Scroller::cam);
}
