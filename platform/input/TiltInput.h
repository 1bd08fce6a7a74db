#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/input/MouseTilt.h"

namespace tw {

class Input;

/// The desktop's stand-in for tilting the device, so that a game reads one tilt whatever the machine:
/// the arrow keys (right is +x, up is +y), a game controller's left stick (the input's device axes
/// "Horizontal" and "Vertical") and the right-button mouse drag (MouseTilt) add up to the tilt asked for, held to kMaxTilt on each axis, and the reported tilt follows
/// it smoothly, as a phone in the hand does. The reading keeps the length of one g (z takes the rest,
/// pointing away from the screen as a phone lying face up reports it).
///
/// With nothing held and the tilt already level, the input's tilt is left as it is, so another source
/// (a phone's own sensor, an automation script, an autoplay) can set it.
class TiltInput {
public:
    static constexpr float kKeyTilt = 0.5f;        // g an arrow key asks for
    static constexpr float kStickTilt = 0.7f;      // g at full stick
    static constexpr float kStickDeadZone = 0.15f; // of the stick's travel: counts as rest
    static constexpr float kMaxTilt = 0.9f;        // g, each axis, whatever is held together
    static constexpr float kRate = 8.0f;           // 1/s: how fast the reading follows what is asked

    /// One frame of `dt` seconds. Call once a frame, after the frame's input events and before the
    /// engine's frame; writes the input's acceleration unless at rest.
    void update(Input& in, float dt);

    /// The tilt the stand-in last reported (g).
    const glm::vec3& tilt() const { return tilt_; }

private:
    glm::vec3 tilt_{0.0f, 0.0f, -1.0f};
    MouseTilt mouse_;
};

} // namespace tw
