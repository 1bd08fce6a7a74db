#pragma once
#include <optional>

#include "platform/physics/RaycastHit.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "weapons/WeaponSupport.h"

namespace tw {
class ParticleSystem;
class TypeRegistry;
} // namespace tw

/// The machine gun's barrels: while a touch rests on the fire button (the collider tagged "FireButton"
/// struck by a ray from the HUD camera) the spin level rises by the frame time up to SpinUpTime, else it
/// falls at the same rate; the barrels turn by level / SpinUpTime x MaxSpinRate x frame time degrees a
/// frame about their own z axis. Shells and muzzle flash start at full spin and stop at the first frame
/// without the button. It follows the button alone, whatever the weapon mode.
class MiniGunRotation : public tw::Behaviour {
public:
    tw::ObjectRef Barrels;              // the rotating barrel cluster
    tw::Ref<tw::ParticleSystem> FxShells; // ejected shells
    tw::Ref<tw::ParticleSystem> FxMuzzle; // muzzle flash
    float MaxSpinRate = 1500.0f;        // degrees per second at full spin
    float SpinUpTime = 2.0f;            // seconds from rest to full spin
    tw::Ref<tw::Camera> HudCamera;      // the control layer's camera

    void update() override;

    float spinUpLevel() const { return SpinUpTimer; }
    /// The turn applied in the last frame, degrees.
    float lastTurn() const { return theta; }
    bool effectsPlaying() const { return playing; }

    static void registerType(tw::TypeRegistry& registry);

private:
    float SpinUpTimer = 0.0f; // 0..SpinUpTime
    bool Firing = false;      // the fire button is held in this frame
    bool playing = false;     // the effects run
    float theta = 0.0f;       // degrees turned in this frame
    std::optional<tw::RaycastHit> hit;
    tw::Ray ray;
    WeaponSupport::WarnOnce warn_;
};
