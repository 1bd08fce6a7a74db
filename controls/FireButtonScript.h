#pragma once
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class Camera;
class TypeRegistry;
} // namespace tw

/// A missile spawner on the fire control: while a touch's ray from the HUD camera strikes the collider
/// tagged "FireButton", missiles leave from (0, -4, 10) in `PlayerObject`'s local space with this object's
/// rotation, each kept clear of this object's collider.
///
/// A held finger launches at once and then one missile per `launchInterval` seconds of game time (not one
/// per frame: at 60 frames a second that would be 60 missiles, each a body living for its missile's
/// lifetime, and the rate would follow the frame rate). Several fingers on the control share the rate.
/// Nothing is launched while the game stands still (time scale 0).
class FireButtonScript : public tw::Behaviour {
public:
    tw::Ref<tw::Camera> HUDCamera;
    tw::ObjectRef missile;        // missile template
    tw::ObjectRef PlayerObject;   // the launching vehicle
    float launchInterval = 0.5f;  // seconds of game time between missiles of a held finger

    static constexpr glm::vec3 kLaunchOffset{0.0f, -4.0f, 10.0f}; // in PlayerObject's local space

    void update() override;
    /// Bound to the control's click; does nothing (the frame step reads the touches).
    void FireButtonClick() {}

    tw::GameObject* lastLaunched() const { return launched_.get(); }

    static void registerType(tw::TypeRegistry& registry);

private:
    void launch();

    double lastLaunch_ = -1.0; // game time of the last launch; below 0 before the first
    tw::ObjectRef launched_;
    bool warned_ = false;
};
