/*
 * Turns finger movement into target angles and eases a weapon toward them. update adds the
 * movement of each accepted touch to rotx and roty, passes both through smoothDamp and writes the
 * result to the weapon's local angles. The velocities persist between frames, so each axis keeps
 * its own.
 */
#include "controls/SmoothRotationScript.h"

#include <algorithm>

#include "core/Constants.h"
#include "platform/core/Log.h"
#include "platform/render/gui/UIElement.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"

void SmoothRotationScript::awake() {
    w = float(engine().screen().width);
    h = float(engine().screen().height);
}

// e approximates exp(-omega * dt) by a rational function. For value 0, target 10, velocity 0,
// smoothTime 0.3 and dt 0.02, e is about 0.875 and the step returns about 0.08, leaving velocity
// near 7.8.
float SmoothRotationScript::smoothDamp(float value, float target, float& velocity, float smoothTime, float dt) {
    const float omega = 2.0f / std::max(0.0001f, smoothTime);
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float c = value - target;
    const float t = (velocity + omega * c) * dt;
    velocity = (velocity - omega * t) * e;
    float out = target + (c + t) * e;
    // A step that passes the target, from below or above, lands on it and stops instead of
    // swinging back.
    if ((target - value > 0.0f) == (out > target)) {
        out = target;
        velocity = 0.0f;
    }
    return out;
}

void SmoothRotationScript::update() {
    const tw::Input& input = engine().input();
    if (input.touchCount() == 0 || Constants::isGamePaused || Constants::IsLevelCompleted || Constants::isGameOver)
        return;
    if (input.touchCount() == 1) {
        tw::GameObject* selected = tw::UIElement::selected();
        if (selected && selected->name() == "Slider")
            return;
    }
    const float s = Constants::isGameZoom ? speed_zoomed : speed;
    for (const tw::Touch& touch : input.touches()) {
        if (touch.position.x <= w * 0.25f)
            continue; // the left quarter belongs to the steering control
        rotx -= touch.deltaPosition.x * s;
        // The target itself is clamped, so dragging past a limit stores no excess: from 28, a
        // movement of -50 pixels at 0.18 gives 37, held at 30.
        roty = std::clamp(roty - touch.deltaPosition.y * s, minRotY, maxRoty);
    }
    const float dt = engine().time().deltaTime();
    xSmooth = smoothDamp(xSmooth, rotx, xVelocity, smoothTime, dt);
    ySmooth = smoothDamp(ySmooth, roty, yVelocity, smoothTime, dt);
    if (tw::GameObject* gun = MissileGun.get()) {
        gun->transform().setLocalEulerAngles({pitchSign() * ySmooth, -xSmooth, 0.0f});
    } else if (!warned_) {
        warned_ = true;
        tw::Log::warning("\"" + gameObject().name() + "\": no MissileGun to turn");
    }
}

void SmoothRotationScript::registerType(tw::TypeRegistry& registry) {
    describe(registry.add<SmoothRotationScript>("SmoothRotationScript"));
}
