#pragma once
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "weapons/WeaponSupport.h"

namespace tw {
class TypeRegistry;
}

/// The visible head-shot bullet of the sniper rifle. It flies straight to `endPoint` (set by the rifle at
/// launch) at 90 units per second and rests there; its model spins 15 degrees a frame about its forward
/// axis. It has no lifetime of its own: only its impact ends it.
///
/// Impact, by the tag of the object it touches: an "IslandEnemy" (NavmeshAgentScript) or "BoatEnemy"
/// (BoatEnemyAIscript) not yet marked dead is marked dead by head shot, told "InitailaizeDeath" and removed
/// 2 s later (an enemy boat's path follower is switched back on first, so the boat sails on); then, killed
/// now or not, blood shows, the slow-motion kill view starts and the bullet is gone. Any other tag: nothing.
///
/// The template needs a solid collider and a rigid body without gravity so that it registers contacts
/// (the soldiers' root colliders are a character controller or a static capsule).
class SniperBulletScript : public tw::Behaviour {
public:
    glm::vec3 endPoint{0.0f};   // where the bullet flies; zero until the rifle sets it (it does not move then)
    tw::ObjectRef BulletModel;  // the visible mesh, spun while flying
    tw::ObjectRef BloodSplat;   // blood effect at the impact

    static constexpr float kSpinDegreesPerFrame = -15.0f; // about the model's own z, per frame

    void update() override;
    void onCollisionEnter(const tw::Collision& collision) override;

    float speed() const { return speed_; }

    static void registerType(tw::TypeRegistry& registry);

private:
    void impactEffects(const tw::Collision& collision);

    float speed_ = 90.0f; // units per second
    WeaponSupport::WarnOnce warn_;
};
