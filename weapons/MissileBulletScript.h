#pragma once
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
}

/// A projectile that bursts when it enters the trigger volume of an object tagged "Enemy": normal game
/// speed again (time scale 1), "Play_Blast_Sound" to "SoundManager" and "OnBlastCamera" to
/// "GameController", the blast placed at the entered object's position with the projectile's rotation
/// (left in place), and the projectile removed. The entered object stays. Any other volume: nothing.
///
/// With `reportsDestroyed` (off by default) the burst also sends "ObjectDestroyed" to "Broadcaster", so
/// a level controller that counts destroyed objects counts the strike on the base.
class MissileBulletScript : public tw::Behaviour {
public:
    tw::ObjectRef DestroyBlast;    // the blast effect
    bool reportsDestroyed = false; // the burst counts as a destroyed object

    void onTriggerEnter(tw::Collider& other) override;

    const glm::vec3& lastExplosion() const { return explosionPos; }

    static void registerType(tw::TypeRegistry& registry);

private:
    glm::vec3 explosionPos{0.0f}; // where the last blast was placed
};
