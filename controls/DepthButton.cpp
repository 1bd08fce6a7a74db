/*
 * Moves the submarine vertically while its button is held. update casts a ray through each touch
 * and, off touch platforms, also polls a key; each match calls stepOnce, which takes the limit and
 * the direction from the derived class. The key works even when start found no camera.
 */
#include "controls/DepthButton.h"

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

void DepthButton::start() {
    tw::GameObject* o = cameraObject.get();
    camera_.reset(o ? o->getComponent<tw::Camera>() : nullptr);
}

void DepthButton::stepOnce() {
    tw::GameObject* sub = Submarine.get();
    if (!sub) {
        if (!warned_)
            tw::Log::warning("\"" + gameObject().name() + "\": no Submarine to move");
        warned_ = true;
        return;
    }
    glm::vec3 p = sub->transform().position();
    // The limit is tested before the step, so the last step may pass it: with a floor of 23, 23.05
    // sinks to 22.95 and stops there.
    if (!allows(p.y))
        return;
    p.y += kStep * direction();
    sub->transform().setPosition(p);
}

void DepthButton::update() {
    const tw::Input& in = engine().input();
    if (tw::Camera* cam = camera_.get()) {
        for (const tw::Touch& t : in.touches()) {
            std::optional<tw::RaycastHit> hit = tw::Physics::raycast(cam->screenPointToRay(t.position));
            if (hit && hit->gameObject().compareTag(buttonTag()))
                stepOnce();
        }
    } else if (!warned_) {
        warned_ = true;
        tw::Log::warning("\"" + gameObject().name() + "\": no camera on cameraObject; the button cannot be pressed");
    }
    if (!in.touchPlatform() && in.key(keyName()))
        stepOnce();
}
