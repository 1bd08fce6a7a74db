/*
 * Turns finger movement into a pan target, and eases the shown pan towards it every frame. The
 * target, the smoothed pan and its velocity persist between updates, which is why the motion goes
 * on after the finger lifts.
 */
#include "screens/LevelsBackgroundSmoothMovement.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

namespace {

// A critically damped spring toward `target` reached in about `smoothTime`, with the velocity kept between
// calls (the usual closed-form approximation), without overshoot.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below from meeting a zero or negative time.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float k = omega * dt;
    // Approximates exp(-k) without calling it: smoothTime 0.3 and dt 0.02 give k of about 0.133
    // and e of about 0.875.
    const float e = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    // Never past the target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = dt > 0.0f ? (result - target) / dt : 0.0f;
    }
    return result;
}

} // namespace

void LevelsBackgroundSmoothMovement::awake() {
    // The smoothing uses scaled time, so a scale of 0 left by a halted mission would freeze the
    // pan.
    engine().time().setTimeScale(1.0f);
}

void LevelsBackgroundSmoothMovement::update() {
    const tw::Input& input = engine().input();
    if (input.touchCount() > 0)
        x = std::clamp(x + input.touch(0).deltaPosition.x, kMinPan, kMaxPan);
    xSmooth = smoothDamp(xSmooth, x, xVelocity, smoothTime, engine().time().deltaTime());
    glm::vec3 p = transform().localPosition();
    // At the far end, a pan of -270 with speed 0.5 puts the object at x = -135.
    p.x = xSmooth * speed;
    transform().setLocalPosition(p);
}

void LevelsBackgroundSmoothMovement::registerType(tw::TypeRegistry& registry) {
    using L = LevelsBackgroundSmoothMovement;
    registry.add<L>("LevelsBackgroundSmoothMovement")
        .field("speed", &L::speed)
        .field("smoothTime", &L::smoothTime);
}
