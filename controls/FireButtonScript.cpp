/*
 * Launches missiles while the fire control is touched. update looks for a touch on the control,
 * applies the launch interval and calls launch, which copies the template at the vehicle.
 */
#include "controls/FireButtonScript.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"

void FireButtonScript::update() {
    tw::Camera* hud = HUDCamera.get();
    if (!hud || engine().time().timeScale() <= 0.0f)
        return;
    bool pressed = false;
    for (const tw::Touch& touch : engine().input().touches()) {
        std::optional<tw::RaycastHit> hit = tw::Physics::raycast(hud->screenPointToRay(touch.position));
        if (hit && hit->gameObject().compareTag("FireButton")) {
            pressed = true;
            // One touch on the control is enough; stopping here makes several fingers count as
            // one.
            break;
        }
    }
    if (!pressed)
        return;
    const double now = engine().time().time();
    // A negative lastLaunch_ lets the first press fire at once. After a launch at 10.0 with an
    // interval of 0.5, the next comes in the first frame at 10.5 or later, even if the finger was
    // lifted and pressed again in between.
    if (lastLaunch_ >= 0.0 && now - lastLaunch_ < double(launchInterval))
        return;
    lastLaunch_ = now;
    launch();
}

void FireButtonScript::launch() {
    tw::GameObject* tmpl = missile.get();
    tw::GameObject* vehicle = PlayerObject.get();
    if (!tmpl || !vehicle) {
        if (!warned_)
            tw::Log::warning("\"" + gameObject().name() + "\": no missile or PlayerObject: nothing is launched");
        warned_ = true;
        return;
    }
    // The offset turns with the vehicle, while the missile's heading comes from this object.
    const glm::vec3 at = vehicle->transform().transformPoint(kLaunchOffset);
    tw::GameObject* copy = engine().scene().instantiate(*tmpl, at, transform().rotation());
    tw::Collider* own = gameObject().getComponent<tw::Collider>();
    tw::Collider* its = copy->getComponent<tw::Collider>();
    if (own && its)
        tw::Physics::ignoreCollision(*its, *own);
    launched_.reset(copy);
}

void FireButtonScript::registerType(tw::TypeRegistry& registry) {
    using F = FireButtonScript;
    registry.add<F>("FireButtonScript")
        .field("HUDCamera", &F::HUDCamera)
        .field("missile", &F::missile)
        .field("PlayerObject", &F::PlayerObject)
        .field("launchInterval", &F::launchInterval)
        .message("FireButtonClick", &F::FireButtonClick);
}
