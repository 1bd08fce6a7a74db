/*
 * Sums keys, stick and mouse drag into a target tilt, eases the stored tilt towards it and writes
 * the result to the input, until both are level.
 */
#include "platform/input/TiltInput.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "platform/input/Input.h"

namespace tw {

namespace {

// Nothing is rescaled past the dead zone: 0.14 gives 0, 0.15 gives 0.15.
float stickAxis(float v) {
    return std::abs(v) < TiltInput::kStickDeadZone ? 0.0f : std::clamp(v, -1.0f, 1.0f);
}

} // namespace

void TiltInput::update(Input& in, float dt) {
    const glm::vec2 stick(in.deviceAxis("Horizontal"), in.deviceAxis("Vertical"));
    glm::vec2 target{0.0f};
    target.x = (in.key("right") ? kKeyTilt : 0.0f) - (in.key("left") ? kKeyTilt : 0.0f);
    target.y = (in.key("up") ? kKeyTilt : 0.0f) - (in.key("down") ? kKeyTilt : 0.0f);
    target += glm::vec2(stickAxis(stick.x), stickAxis(stick.y)) * kStickTilt;
    target += mouse_.update(in);
    target = glm::clamp(target, glm::vec2(-kMaxTilt), glm::vec2(kMaxTilt));
    if (target == glm::vec2(0.0f) && std::abs(tilt_.x) < 1e-3f && std::abs(tilt_.y) < 1e-3f)
        return;
    // The exponential makes the easing independent of frame rate: at dt = 1/60, k is about 0.125,
    // and two half steps cover the same distance. A negative dt counts as 0 and moves nothing.
    const float k = 1.0f - std::exp(-kRate * std::max(dt, 0.0f));
    tilt_.x += (target.x - tilt_.x) * k;
    tilt_.y += (target.y - tilt_.y) * k;
    // Settled back at level: report exactly level, so the rule above hands the tilt over from here on.
    if (target == glm::vec2(0.0f) && std::abs(tilt_.x) < 1e-3f && std::abs(tilt_.y) < 1e-3f)
        tilt_.x = tilt_.y = 0.0f;
    // x = 0.6, y = 0 gives z = -0.8. With both at 0.9 the remainder is negative, so it is held at
    // 0 to keep the root real.
    tilt_.z = -std::sqrt(std::max(0.0f, 1.0f - tilt_.x * tilt_.x - tilt_.y * tilt_.y));
    in.setAcceleration(tilt_);
}

} // namespace tw
