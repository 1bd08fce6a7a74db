/*
 * Turns a drag with the button held into a tilt measured from the anchor, the mouse position at
 * the press.
 */
#include "platform/input/MouseTilt.h"

#include <glm/common.hpp>

#include "platform/input/Input.h"

namespace tw {

glm::vec2 MouseTilt::update(const Input& in) {
    if (!in.mouseButton(kButton)) {
        held_ = false;
        return glm::vec2(0.0f);
    }
    // A release and new press between two updates leaves held_ true, so the press itself also
    // resets the anchor.
    if (!held_ || in.mouseButtonDown(kButton)) {
        held_ = true;
        anchor_ = in.mousePosition();
    }
    // 100 pixels give 100 / 200 * 0.9 = 0.45; 300 would give 1.35 and are clamped to 0.9.
    const glm::vec2 travel = (in.mousePosition() - anchor_) / kFullTiltPixels * kMaxTilt;
    return glm::clamp(travel, glm::vec2(-kMaxTilt), glm::vec2(kMaxTilt));
}

} // namespace tw
