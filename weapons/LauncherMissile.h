#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "weapons/WeaponSupport.h"

class Timer;
namespace tw {
class ParticleSystem;
class TypeRegistry;
} // namespace tw

/// The ignition of a missile sitting on a launch rail. Until StartIgnition the smoke is hidden and the
/// missile stays on the rail. StartIgnition (once; later calls do nothing) takes the missile off its
/// parent where it stands, shows the smoke blowing hard (start speed -15) and starts the ignition delay;
/// `timerDuration` seconds of game time later the smoke settles (-1) and the missile's object is sent
/// "SetMoveEnable"(true), which whatever flies the missile may answer.
///
/// The ignition timer is a copy of the scene object "Timer" (its component "Timer"), not of a template
/// field.
class LauncherMissile : public tw::Behaviour {
public:
    tw::ObjectRef Smoke;         // the exhaust smoke, with a particle system
    float timerDuration = 1.0f;  // ignition delay, seconds of game time

    static constexpr float kIgnitionSmokeSpeed = -15.0f;
    static constexpr float kFlightSmokeSpeed = -1.0f;

    void start() override;
    void update() override;
    void StartIgnition();

    bool launched() const { return isMissileLaunched; }

    static void registerType(tw::TypeRegistry& registry);

private:
    tw::Ref<tw::ParticleSystem> smokeParticles;
    tw::Ref<Timer> ignitionTimer;
    bool isMissileLaunched = false;
    WeaponSupport::WarnOnce warn_;
};
