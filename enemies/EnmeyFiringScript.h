#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
}
class Timer;

/// An enemy fighter's missile launcher. While StartFiring is up (the chase raises it inside its firing
/// band) it launches one `missile` every 5 s of game time from its own position and rotation; the new
/// missile's colliders ignore the launcher's own. The 5 s timer runs on while firing is off, so the first
/// missile after the flag goes up may leave at once.
class EnmeyFiringScript : public tw::Behaviour {
public:
    tw::ObjectRef prefab_timer; // template holding a Timer
    tw::ObjectRef missile;      // the enemy missile template
    bool StartFiring = false;

    static constexpr float kFireInterval = 5.0f; // seconds between launches

    void start() override;
    void update() override;
    Timer* CreateTimer(float delay_);

    tw::GameObject* lastMissile() const { return EnemyMissile.get(); }

    static void registerType(tw::TypeRegistry& registry);

private:
    tw::Ref<Timer> EnemyFireTimer;
    tw::ObjectRef EnemyMissile; // the most recently launched missile
    bool warned_ = false;
};
