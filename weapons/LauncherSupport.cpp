/*
 * Holds stateless helpers for launchers: lockOn() turns the aiming ray's first hit into a target
 * through hasTag(), and launch() makes the missile and gives it that target. A null from lockOn()
 * can go straight into launch(), which then makes a missile without a target.
 */
#include "weapons/LauncherSupport.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Scene.h"
#include "weapons/MissileTrajectory.h"
#include "weapons/WeaponSupport.h"

namespace LauncherSupport {

// An empty tag list matches nothing.
bool hasTag(const tw::GameObject& object, std::span<const std::string_view> tags) {
    for (std::string_view tag : tags)
        if (object.compareTag(tag))
            return true;
    return false;
}

tw::GameObject* lockOn(const tw::Camera* aim, std::span<const std::string_view> tags) {
    if (!aim)
        return nullptr;
    std::optional<tw::RaycastHit> hit = tw::Physics::raycast(WeaponSupport::screenCentreRay(*aim));
    // Only the nearest hit is judged, so an untagged object in front of a tagged one prevents the
    // lock.
    if (!hit || !hasTag(hit->gameObject(), tags))
        return nullptr;
    return &hit->gameObject();
}

tw::GameObject* launch(tw::GameObject& launcher, const tw::ObjectRef& missile, const glm::vec3& position,
                       const glm::quat& rotation, tw::GameObject* target) {
    tw::GameObject* tmpl = missile.get();
    if (!tmpl)
        return nullptr;
    tw::GameObject* copy = launcher.scene().instantiate(*tmpl, position, rotation);
    tw::Collider* own = launcher.getComponent<tw::Collider>();
    tw::Collider* its = copy->getComponent<tw::Collider>();
    if (own && its)
        tw::Physics::ignoreCollision(*its, *own);
    // The reset also runs for a null target, so one set on the template does not carry over to the
    // copy.
    if (MissileTrajectory* flight = copy->getComponent<MissileTrajectory>())
        flight->Target.reset(target);
    return copy;
}

} // namespace LauncherSupport
