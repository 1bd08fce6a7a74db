/*
 * Turns one held button into spin and effects within update(): the touches set Firing, Firing
 * moves SpinUpTimer up or down, and that timer decides both the turn and the start of the effects.
 * The playing flag limits play() and stop() to the frames in which the state changes.
 */
#include "weapons/MiniGunRotation.h"

#include <algorithm>

#include "platform/physics/Physics.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"

void MiniGunRotation::update() {
    const float dt = engine().time().deltaTime();
    // std::clamp needs an upper bound no lower than its lower one, so a negative SpinUpTime is
    // raised to 0 here.
    const float limit = std::max(SpinUpTime, 0.0f);

    Firing = false;
    if (tw::Camera* hud = HudCamera.get()) {
        // The loop has no early exit: one touch on the button is enough, and a later miss does not
        // clear Firing. ray and hit end up describing the last touch, not necessarily the one on
        // the button.
        for (const tw::Touch& touch : engine().input().touches()) {
            ray = hud->screenPointToRay(touch.position);
            hit = tw::Physics::raycast(ray);
            if (hit && hit->gameObject().compareTag("FireButton"))
                Firing = true;
        }
    } else {
        warn_(gameObject(), "no HudCamera: the barrels never spin");
    }

    if (Firing) {
        SpinUpTimer = std::clamp(SpinUpTimer + dt, 0.0f, limit);
        if (SpinUpTimer >= SpinUpTime && !playing) {
            playing = true;
            if (tw::ParticleSystem* p = FxShells.get())
                p->play();
            if (tw::ParticleSystem* p = FxMuzzle.get())
                p->play();
        }
    } else {
        // On release the effects stop at once, while the barrels run down gradually.
        SpinUpTimer = std::clamp(SpinUpTimer - dt, 0.0f, limit);
        if (playing) {
            playing = false;
            if (tw::ParticleSystem* p = FxShells.get())
                p->stop();
            if (tw::ParticleSystem* p = FxMuzzle.get())
                p->stop();
        }
    }

    // Without a spin-up time the barrels are at full spin while the button is held.
    const float level = SpinUpTime > 0.0f ? SpinUpTimer / SpinUpTime : (Firing ? 1.0f : 0.0f);
    // Halfway up, 1 s of 2 s, at 1500 degrees per second and a 0.02 s frame, the turn is 0.5 x
    // 1500 x 0.02 = 15 degrees.
    theta = level * MaxSpinRate * dt;
    if (tw::GameObject* barrels = Barrels.get())
        barrels->transform().rotate(glm::vec3(0, 0, 1), theta, tw::Space::Self);
    else
        warn_(gameObject(), "no Barrels to turn");
}

void MiniGunRotation::registerType(tw::TypeRegistry& registry) {
    using M = MiniGunRotation;
    registry.add<M>("MiniGunRotation")
        .field("Barrels", &M::Barrels)
        .field("FxShells", &M::FxShells)
        .field("FxMuzzle", &M::FxMuzzle)
        .field("MaxSpinRate", &M::MaxSpinRate)
        .field("SpinUpTime", &M::SpinUpTime)
        .field("HudCamera", &M::HudCamera);
}
