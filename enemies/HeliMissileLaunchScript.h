#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
}
class Timer;

/// The missile helicopter's launcher: a 5 s timer made at start from `prefab_timer` runs from then on;
/// each frame with `isfireActive` (set by HeliFiringScript) in which the timer reports an elapsed interval,
/// one `missile` leaves from `SpawnPosition` with the helicopter's rotation. The timer keeps running while
/// firing is off, so the first missile after the submarine comes into reach leaves at once or up to 5 s
/// later.
class HeliMissileLaunchScript : public tw::Behaviour {
public:
    tw::ObjectRef prefab_timer;  // template holding a Timer
    tw::ObjectRef SpawnPosition; // launch point
    tw::ObjectRef missile;       // missile template
    bool isfireActive = false;

    static constexpr float kFireInterval = 5.0f; // seconds

    void start() override;
    void update() override;
    /// Launches one missile.
    void FireOneShot();
    /// A new instance of `prefab_timer` at the world origin with the interval `delay_`.
    Timer* CreateTimer(float delay_);

    static void registerType(tw::TypeRegistry& registry);

private:
    tw::Ref<Timer> SniperFireTimer;
    bool warned_ = false;
};
