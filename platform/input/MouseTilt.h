#pragma once
#include <glm/vec2.hpp>

namespace tw {

class Input;

/// The desktop's mouse stand-in for tilting the device: while the right mouse button is held, moving the
/// mouse away from where it was pressed tilts the device that way, in proportion to the distance, the
/// same way an arrow key does (right is +x, up the screen is +y), up to a full tilt at kFullTiltPixels.
/// Letting go of the button levels it again.
class MouseTilt {
public:
    static constexpr int kButton = 1;                 // the right button, in the drivers' numbering
    static constexpr float kFullTiltPixels = 200.0f;  // mouse travel for the largest tilt
    static constexpr float kMaxTilt = 0.9f;           // g of tilt at or beyond kFullTiltPixels

    /// The tilt (x, y in units of g) the mouse asks for in this frame; zero while the button is up.
    /// Call once per frame after the input's beginFrame().
    glm::vec2 update(const Input& in);

private:
    bool held_ = false;
    glm::vec2 anchor_{0.0f};
};

} // namespace tw
